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
# The man page is for Linux: it leaves out the guide's sections on the other systems,
# which LIESMICH.txt and the npm package keep.
set(other_systems "Installation unter Windows" "Im Browser und mit Node.js")
set(markdown "\n${guide}")
foreach(section IN LISTS other_systems)
  string(FIND "${markdown}" "\n### ${section}\n" begin)
  if(begin EQUAL -1)
    message(FATAL_ERROR "The guide has no section \"${section}\" to leave out of the man page")
  endif()
  string(SUBSTRING "${markdown}" 0 ${begin} before)
  math(EXPR begin "${begin} + 1")
  string(SUBSTRING "${markdown}" ${begin} -1 after)
  string(FIND "${after}" "\n### " end)
  if(end EQUAL -1)
    set(after "")
  else()
    string(SUBSTRING "${after}" ${end} -1 after)
  endif()
  set(markdown "${before}${after}")
endforeach()
# lowdown makes a first-level heading a section (.SH) and a second-level one a subsection
# (.SS): the guide's headings move up two levels, a section's name in capitals.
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

# Inline code (\fC...\fR, lowdown's escapes keep any other \f out of it) never breaks
# across lines; code of more than one word, mostly the program's own lines, stands in
# German quotes, apart from the prose around it.
set(text "")
while(TRUE)
  string(FIND "${man}" "\\fC" begin)
  if(begin EQUAL -1)
    break()
  endif()
  string(SUBSTRING "${man}" 0 ${begin} before)
  math(EXPR begin "${begin} + 3")
  string(SUBSTRING "${man}" ${begin} -1 man)
  string(FIND "${man}" "\\fR" end)
  string(SUBSTRING "${man}" 0 ${end} code)
  math(EXPR end "${end} + 3")
  string(SUBSTRING "${man}" ${end} -1 man)
  if(code MATCHES " ")
    string(REPLACE " " "\\~" code "${code}")
    set(code "\\(Bq\\fC${code}\\fR\\(lq")
  else()
    set(code "\\fC${code}\\fR")
  endif()
  string(APPEND text "${before}${code}")
endwhile()
set(man "${text}${man}")
# A date in the prose (1. 3. 2020) never breaks either, also where the guide's own line
# breaks inside it.
string(REGEX REPLACE "([0-9]+\\.)[ \n]([0-9]+\\.)[ \n](-?[0-9]+)" "\\1\\\\~\\2\\\\~\\3" man
                     "${man}")
# An example whose lines are too wide for an 80-column terminal beside the indent of its
# section and its own (7 and 4 columns) starts at the left margin instead.
string(REGEX MATCHALL "\n\\.EX\n[^\n]*(\n[^.][^\n]*|\n)*\n\\.EE" examples "${man}")
foreach(example IN LISTS examples)
  string(REGEX MATCHALL "\n[^\n]*" lines "${example}")
  foreach(line IN LISTS lines)
    string(LENGTH "${line}" width)
    if(width GREATER 70)
      string(REPLACE "\n.EX\n" "\n.tage-EX-wide\n" wide "${example}")
      string(REPLACE "${example}" "${wide}" man "${man}")
      break()
    endif()
  endforeach()
endforeach()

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
