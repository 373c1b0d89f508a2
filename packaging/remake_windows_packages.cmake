# Makes a build's Windows packages again around another tage.exe, one signed with
# Authenticode (packaging/publish.sh), from the build's own settings, so that they differ
# from the build's only by that tage.exe: the ZIP as CPack packs it (one folder, the
# build's time stamp for every time in it, in UTC), and the MSI by make_msi.cmake.
#
#   cmake -DSETTINGS=build/windows/windows_packages.cmake -DPROGRAM=tage.exe -DFOLDER=...
#         -P remake_windows_packages.cmake        (writes FOLDER/tage-VERSION-PACKAGE.zip
#                                                   and .msi)
cmake_minimum_required(VERSION 3.25)
include("${SETTINGS}")
set(name "tage-${VERSION}-${PACKAGE}")
set(stage "${FOLDER}/zip-stage")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}/${name}")
file(COPY_FILE "${LIESMICH}" "${stage}/${name}/LIESMICH.txt")
file(COPY_FILE "${LIZENZ}" "${stage}/${name}/LIZENZ.txt")
file(COPY_FILE "${PROGRAM}" "${stage}/${name}/tage.exe")
file(CHMOD "${stage}/${name}/tage.exe" FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(CHMOD "${stage}/${name}/LIESMICH.txt" "${stage}/${name}/LIZENZ.txt"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(ENV{SOURCE_DATE_EPOCH} "${EPOCH}")
set(ENV{TZ} UTC)
file(REMOVE "${FOLDER}/${name}.zip")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E tar cf "${FOLDER}/${name}.zip" --format=zip --
          "${name}/LIESMICH.txt" "${name}/LIZENZ.txt" "${name}/tage.exe"
  WORKING_DIRECTORY "${stage}" COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE "${stage}")
set(MSI "${FOLDER}/${name}.msi")
unset(STRIP)
include("${CMAKE_CURRENT_LIST_DIR}/make_msi.cmake")
