# cmake -DREADELF=<readelf> -DSO=<plug-in.so> [-DSANITIZED=ON] [-DEXPORTS=<names>] [-DSOURCE_DIR=<dir>]
#       -P check_so_exports.cmake
#
# Reads the shared object's dynamic section and symbols with readelf and
# fails unless
#  - the defined dynamic symbols are exactly EXPORTS (a sorted list;
#    VSTPluginMain and main unless given), and
#  - every library it needs is part of glibc or an X11 client library (so
#    no compiler runtime such as libstdc++ or libgcc_s has to be installed);
#    a sanitizer build's library may also need the sanitizer runtimes;
#  - with SOURCE_DIR, its constant data names no path in the source tree
#    (the bitmaps are compiled in; a sanitizer build's source locations are
#    left out of this check).
cmake_minimum_required(VERSION 3.20)
if(NOT READELF OR NOT SO)
  message(FATAL_ERROR "usage: cmake -DREADELF=<readelf> -DSO=<plug-in.so> -P check_so_exports.cmake")
endif()

if(NOT DEFINED EXPORTS)
  set(EXPORTS VSTPluginMain main)
endif()

set(allowed_libraries
  libc.so.6 libm.so.6 libdl.so.2 libpthread.so.0 librt.so.1 ld-linux-x86-64.so.2
  libX11.so.6 libXext.so.6)
if(SANITIZED)
  list(APPEND allowed_libraries libasan.so.8 libubsan.so.1 libtsan.so.2)
endif()

function(readelf_lines option out)
  execute_process(COMMAND ${READELF} --wide ${option} ${SO}
    OUTPUT_VARIABLE dump ERROR_VARIABLE dump_error RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${READELF} ${option} ${SO} failed: ${dump_error}")
  endif()
  string(REPLACE ";" "\\;" dump "${dump}")
  string(REPLACE "\n" ";" dump "${dump}")
  set(${out} "${dump}" PARENT_SCOPE)
endfunction()

set(failures "")
readelf_lines(--dynamic dynamic)
set(needed "")
foreach(line IN LISTS dynamic)
  if(line MATCHES "\\(NEEDED\\)[ \t]+Shared library: \\[(.+)\\]")
    list(APPEND needed "${CMAKE_MATCH_1}")
  endif()
endforeach()

# Symbol table lines: Num: Value Size Type Bind Vis Ndx Name[@version]
readelf_lines(--dyn-syms symbols)
set(defined "")
foreach(line IN LISTS symbols)
  if(line MATCHES "^ *[0-9]+: [0-9a-f]+ +[0-9]+ +[A-Z_]+ +([A-Z_]+) +[A-Z_]+ +([A-Z0-9_]+) +([^ @]+)")
    if(NOT CMAKE_MATCH_2 STREQUAL "UND" AND NOT CMAKE_MATCH_1 STREQUAL "LOCAL")
      list(APPEND defined "${CMAKE_MATCH_3}")
    endif()
  endif()
endforeach()

list(SORT defined)
list(JOIN defined ", " defined_text)
list(JOIN needed ", " needed_text)
list(JOIN EXPORTS ", " expected_text)
if(NOT defined STREQUAL "${EXPORTS}")
  list(APPEND failures "defined dynamic symbols are [${defined_text}], expected exactly [${expected_text}]")
endif()
if(needed STREQUAL "")
  list(APPEND failures "no NEEDED entries found: readelf output not understood")
endif()
foreach(library IN LISTS needed)
  if(NOT library IN_LIST allowed_libraries)
    list(APPEND failures "needs ${library}, which is neither glibc nor an X11 client library")
  endif()
endforeach()

if(SOURCE_DIR AND NOT SANITIZED)
  readelf_lines("--string-dump=.rodata" strings)
  foreach(line IN LISTS strings)
    string(FIND "${line}" "${SOURCE_DIR}/" at)
    if(NOT at EQUAL -1)
      list(APPEND failures "names a path in the source tree:${line}")
    endif()
  endforeach()
endif()

if(failures)
  string(REPLACE ";" "\n  " text "${failures}")
  message(FATAL_ERROR "${SO}:\n  ${text}")
endif()
message(STATUS "${SO}: exports [${defined_text}], needs [${needed_text}]")
