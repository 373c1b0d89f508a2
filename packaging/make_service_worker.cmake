# Writes the page's service worker from its template (web/sw.js) with the list of the
# page's files and the name of its cache: the version and a hash of those files, so that a
# change in any of them names a new cache, and makes a new sw.js that the browser takes for
# a new version of the page.
#
#   cmake -DTEMPLATE=web/sw.js -DWEB=FOLDER -DFILES=NAME,NAME,... -DVERSION=...
#         -DOUTPUT=FOLDER/sw.js -P make_service_worker.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" files "${FILES}")
set(digests "")
foreach(file IN LISTS files)
  file(SHA256 "${WEB}/${file}" digest)
  string(APPEND digests "${digest}  ${file}\n")
endforeach()
string(SHA256 hash "${digests}")
string(SUBSTRING "${hash}" 0 16 hash)
set(WEB_CACHE_NAME "${VERSION}-${hash}")
list(JOIN files "', '" WEB_FILES)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
