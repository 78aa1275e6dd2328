# Writes into the site's terminal.html, in place of its line "<!-- module preloads -->",
# a <link rel="modulepreload"> for every module that the page's module scripts import,
# at once or through others, so that the browser fetches them all as the page begins to
# load, not a level of imports after another. The build runs it once the site's pages
# and scripts are copied; it runs on any site folder by itself:
#   cmake -Dsite=FOLDER -P web/module_preloads.cmake
cmake_minimum_required(VERSION 3.25)
set(page "${site}/terminal.html")
if(NOT EXISTS "${page}")
  message(FATAL_ERROR "No terminal.html in ${site}: cmake -Dsite=FOLDER -P module_preloads.cmake")
endif()
file(READ "${page}" html)
set(marker "<!-- module preloads -->")
string(FIND "${html}" "${marker}" at)
if(at EQUAL -1)
  return()  # written already
endif()

# The page's module scripts, then each module they import (the line that ends an import
# statement: "... from './name.js';"), each once.
string(REGEX MATCHALL "<script type=\"module\"[^>]* src=\"[^\"]+\"" scripts "${html}")
set(entries "")
foreach(script IN LISTS scripts)
  string(REGEX REPLACE ".* src=\"([^\"]+)\"$" "\\1" entry "${script}")
  list(APPEND entries "${entry}")
endforeach()
set(pending ${entries})
set(seen "")
while(pending)
  list(POP_FRONT pending module)
  if(module IN_LIST seen)
    continue()
  endif()
  list(APPEND seen "${module}")
  if(NOT EXISTS "${site}/${module}")
    message(FATAL_ERROR "${module}, which the page imports, is not in the site")
  endif()
  file(STRINGS "${site}/${module}" imports REGEX " from '\\.\\.?/[^']+';$")
  get_filename_component(folder "${module}" DIRECTORY)
  foreach(line IN LISTS imports)
    string(REGEX REPLACE ".* from '([^']+)';$" "\\1" imported "${line}")
    cmake_path(SET path NORMALIZE "${folder}/${imported}")
    list(APPEND pending "${path}")
  endforeach()
endwhile()

list(REMOVE_ITEM seen ${entries})
list(SORT seen)
set(links "")
foreach(module IN LISTS seen)
  string(APPEND links "<link rel=\"modulepreload\" href=\"${module}\">\n")
endforeach()
string(REPLACE "${marker}\n" "${links}" html "${html}")
file(WRITE "${page}" "${html}")
