# Writes the site's service worker, service_worker.js in the site folder, from the one
# beside this script: with the list of the site's files, each with its SHA-256, and the
# site's version, a hash of the list and of the worker's code. The build runs it once
# every file of the site is built; it runs on any site folder by itself:
#   cmake -Dsite=FOLDER -P web/service_worker_files.cmake
# The list holds what the pages and their workers fetch: every .html, .css, .js, .wasm
# and .tsv file and the samples of examples/ (not the licences, which nothing fetches).
cmake_minimum_required(VERSION 3.25)
if(NOT IS_DIRECTORY "${site}")
  message(FATAL_ERROR "No site folder: cmake -Dsite=FOLDER -P service_worker_files.cmake")
endif()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${site}" "${site}/*.html"
     "${site}/*.css" "${site}/*.js" "${site}/*.wasm" "${site}/*.tsv" "${site}/examples/*")
list(REMOVE_ITEM files service_worker.js)
list(SORT files)
set(listing "")
foreach(file IN LISTS files)
  # Written into the worker's code between quotes: a name of other characters is no file
  # of this site.
  if(NOT file MATCHES "^[A-Za-z0-9_./-]+$")
    message(FATAL_ERROR "${site}/${file}: not a name the site's files have")
  endif()
  file(SHA256 "${site}/${file}" sha256)
  string(APPEND listing "  '${file}': '${sha256}',\n")
endforeach()

set(template_file "${CMAKE_CURRENT_LIST_DIR}/service_worker.js")
file(READ "${template_file}" template)
string(SHA256 version "${listing}${template}")
set(version_line "const site_version = '';")
set(files_line "const site_files = {};")
foreach(line IN ITEMS "${version_line}" "${files_line}")
  string(FIND "${template}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${template_file} has no line ${line}")
  endif()
endforeach()
string(REPLACE "${version_line}" "const site_version = '${version}';" worker "${template}")
string(REPLACE "${files_line}" "const site_files = {\n${listing}};" worker "${worker}")

# Written only when it changed: the browser installs a new worker for any byte changed.
set(written "")
if(EXISTS "${site}/service_worker.js")
  file(READ "${site}/service_worker.js" written)
endif()
if(NOT written STREQUAL worker)
  file(WRITE "${site}/service_worker.js" "${worker}")
endif()
