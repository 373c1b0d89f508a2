# Makes what ships of the user guide, the lines of README.md between
# "<!-- Anleitung: Anfang -->" and "<!-- Anleitung: Ende -->":
#
#   MAN_PAGE  the man page: the guide rendered to roff by lowdown (LOWDOWN) into the page's
#             template; the guide's sections (###) are the page's sections, in capitals,
#             and its subsections (####) the page's subsections. Its date is the month of
#             the build's time stamp (EPOCH, seconds since 1970). Made where MAN_PAGE is given.
#   LIESMICH  the guide's Markdown as it stands, under a title: it reads as plain text.
#   LIZENZ    the licence and the notices of the libraries inside tage.exe (NOTICES).
#   GUIDE     the guide's Markdown under a title: the README of the npm package.
#
# LIESMICH.txt and LIZENZ.txt are UTF-8 with a byte-order mark and CR LF line ends, as
# Windows editors expect. The titles and the man page's NAME line say what tage does with
# the project's one-line description (DESCRIPTION), begun in lower case after the name.
#
#   cmake -DREADME=... -DLICENSE=... -DNOTICES=... -DVERSION=... -DDESCRIPTION=...
#         -DLIESMICH=... -DLIZENZ=... -DGUIDE=...
#         [-DMAN_PAGE=... -DMAN_TEMPLATE=... -DLOWDOWN=... -DEPOCH=...]
#         -P make_guide_files.cmake
cmake_minimum_required(VERSION 3.25)

string(SUBSTRING "${DESCRIPTION}" 0 1 initial)
string(SUBSTRING "${DESCRIPTION}" 1 -1 rest)
string(TOLOWER "${initial}" initial)
set(summary "${initial}${rest}")
set(title "tage ${VERSION}: ${summary}")

file(READ "${README}" readme)
set(begin_marker "<!-- Anleitung: Anfang -->\n")
set(end_marker "<!-- Anleitung: Ende -->")
string(FIND "${readme}" "${begin_marker}" begin)
string(FIND "${readme}" "${end_marker}" end)
if(begin EQUAL -1 OR end EQUAL -1 OR end LESS begin)
  message(FATAL_ERROR "README.md has no guide between ${begin_marker} and ${end_marker}")
endif()
string(LENGTH "${begin_marker}" marker_length)
math(EXPR begin "${begin} + ${marker_length}")
math(EXPR length "${end} - ${begin}")
string(SUBSTRING "${readme}" ${begin} ${length} guide)

# The byte-order mark tells Notepad and older Windows tools that the text is UTF-8.
function(write_windows_text path text)
  string(REPLACE "\n" "\r\n" text "${text}")
  string(ASCII 239 187 191 byte_order_mark)
  file(WRITE "${path}" "${byte_order_mark}${text}")
endfunction()

string(STRIP "${guide}" guide_text)
write_windows_text("${LIESMICH}" "${title}\n\n${guide_text}\n\nLizenz: MIT, siehe LIZENZ.txt.\n")
file(READ "${LICENSE}" licence)
file(READ "${NOTICES}" notices)
write_windows_text("${LIZENZ}" "${licence}${notices}")
file(WRITE "${GUIDE}" "# ${title}\n\n${guide}")

if(NOT MAN_PAGE)
  return()
endif()
# lowdown makes a first-level heading a section (.SH) and a second-level one a subsection
# (.SS): the guide's headings move up two levels, a section's name in capitals.
set(markdown "\n${guide}")
string(REGEX MATCHALL "\n### [^\n]*" sections "${markdown}")
foreach(section IN LISTS sections)
  string(TOUPPER "${section}" capitals)
  string(REPLACE "${section}\n" "${capitals}\n" markdown "${markdown}")
endforeach()
string(REPLACE "\n### " "\n# " markdown "${markdown}")
string(REPLACE "\n#### " "\n## " markdown "${markdown}")
file(WRITE "${MAN_PAGE}.md" "${markdown}")
# The text as written: no typographic quotes or dashes, and no metadata block at its start.
execute_process(
  COMMAND "${LOWDOWN}" -Tman --out-no-smarty --parse-no-metadata "${MAN_PAGE}.md"
  OUTPUT_VARIABLE man
  COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE "${MAN_PAGE}.md")
# The guide's first paragraph follows BESCHREIBUNG directly.
string(REGEX REPLACE "^\\.PP\n" "" man "${man}")

# The date: the German month and year of the build's time stamp, in UTC.
set(ENV{SOURCE_DATE_EPOCH} "${EPOCH}")
string(TIMESTAMP month "%m" UTC)
string(TIMESTAMP year "%Y" UTC)
set(month_names Januar Februar März April Mai Juni Juli August September Oktober November
                Dezember)
math(EXPR month_index "${month} - 1")
list(GET month_names ${month_index} month_name)
file(READ "${MAN_TEMPLATE}" page)
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
string(REPLACE "\\" "\\e" man_summary "${summary}")
string(REPLACE "@SUMMARY@" "${man_summary}" page "${page}")
string(REPLACE "@DATE@" "${month_name} ${year}" page "${page}")
string(REPLACE "@GUIDE@\n" "${man}" page "${page}")
file(WRITE "${MAN_PAGE}" "${page}")
