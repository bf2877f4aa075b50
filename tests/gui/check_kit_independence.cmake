# Fails when the editor kit (platform/gui and its backends) or the editor
# (editor/) reaches a plug-in format: a link to a target of a format's folder
# (platform/<format>, plugins/<format>: the VST 2 interface target vst2, an
# adaptor) in the link closure that configuring wrote (kit_links.cmake), or
# an include of a format's headers (platform/<format>/, plugins/, lv2/).
# Usage: cmake -DLINKS=<kit_links.txt> -DSOURCE_DIR=<tree> -P check_kit_independence.cmake
cmake_minimum_required(VERSION 3.20)
set(bad "")

file(STRINGS ${LINKS} lines)
set(roots "")
foreach(line IN LISTS lines)
  string(REPLACE " " ";" fields "${line}")
  list(GET fields 0 root)
  list(GET fields 1 target)
  list(GET fields 2 dir)
  list(APPEND roots ${root})
  if(target STREQUAL "vst2" OR dir MATCHES "^plugins(/|$)" OR (dir MATCHES "^platform/" AND NOT dir MATCHES "^platform/gui(/|$)"))
    list(APPEND bad "${root} links ${target} (${dir})")
  endif()
endforeach()
if(NOT "gui_kit" IN_LIST roots OR NOT "vantrel_editor" IN_LIST roots)
  message(FATAL_ERROR "${LINKS} holds no link closure of gui_kit and vantrel_editor")
endif()

file(GLOB_RECURSE sources ${SOURCE_DIR}/platform/gui/*.h ${SOURCE_DIR}/platform/gui/*.cpp ${SOURCE_DIR}/editor/*.h
     ${SOURCE_DIR}/editor/*.cpp)
foreach(source IN LISTS sources)
  file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "[\"<](plugins|lv2)/" OR (line MATCHES "[\"<]platform/" AND NOT line MATCHES "[\"<]platform/gui/"))
      file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
      list(APPEND bad "${name}: ${line}")
    endif()
  endforeach()
endforeach()

if(bad)
  string(REPLACE ";" "\n" bad "${bad}")
  message(FATAL_ERROR "the editor kit or the editor reaches a plug-in format:\n${bad}")
endif()
list(REMOVE_DUPLICATES roots)
list(LENGTH sources count)
message(STATUS "${roots} link no format; ${count} kit and editor files include none")
