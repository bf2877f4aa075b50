# cmake -DFILE=<vantrel.clap> -P check_so_exports.cmake
#
# Fails unless the Linux file defines exactly one dynamic symbol, clap_entry,
# and needs no library but glibc's and X11's (the C++ and GCC runtimes are
# linked in).
cmake_minimum_required(VERSION 3.20)
set(allowed libc.so.6 libm.so.6 ld-linux-x86-64.so.2 libX11.so.6 libXext.so.6)

execute_process(COMMAND nm -D --defined-only ${FILE} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm -D ${FILE} failed")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(names "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^[0-9a-f]* *[A-Za-z] " "" name "${line}")
  list(APPEND names "${name}")
endforeach()
if(NOT names STREQUAL "clap_entry")
  message(FATAL_ERROR "${FILE} defines [${names}], expected exactly [clap_entry]")
endif()

execute_process(COMMAND readelf -d ${FILE} OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" needed "${dynamic}")
set(libraries "")
foreach(entry IN LISTS needed)
  string(REGEX REPLACE "Shared library: \\[(.+)\\]" "\\1" library "${entry}")
  list(APPEND libraries ${library})
  if(NOT library IN_LIST allowed)
    message(FATAL_ERROR "${FILE} needs ${library}, which is neither glibc nor X11")
  endif()
endforeach()
message(STATUS "${FILE}: exports [${names}], needs [${libraries}]")
