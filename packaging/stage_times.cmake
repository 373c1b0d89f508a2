# Run by cpack after it installed what it packs and before it packs it: every staged file
# and folder takes the build's time stamp. An RPM keeps each file's own time, and rpmbuild
# only brings later times down to the stamp, so a file checked out or built before it
# would carry that moment into the package.
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
if(staged)
  execute_process(COMMAND touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" ${staged}
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
