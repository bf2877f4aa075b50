# Fails when a file of engine/ includes anything of the platform, the product
# description, the editor, a format adaptor or Windows: the engine stands on the C++ library alone.
# Usage: cmake -DENGINE_DIR=<dir> -P check_engine_includes.cmake
file(GLOB sources ${ENGINE_DIR}/*.h ${ENGINE_DIR}/*.cpp)
set(bad "")
foreach(source IN LISTS sources)
  file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "[\"<](platform|product|editor|plugins|resources)/" OR line MATCHES "[\"<][Ww]in[a-zA-Z0-9_]*\\.h[\">]"
       OR line MATCHES "[\"<]windows\\.h[\">]")
      list(APPEND bad "${source}: ${line}")
    endif()
  endforeach()
endforeach()
list(LENGTH sources count)
if(count EQUAL 0)
  message(FATAL_ERROR "no engine sources under ${ENGINE_DIR}")
endif()
if(bad)
  string(REPLACE ";" "\n" bad "${bad}")
  message(FATAL_ERROR "engine/ includes outside itself:\n${bad}")
endif()
message(STATUS "${count} engine files include only engine/ and the C++ library")
