# cmake -DCLANG_FORMAT=<clang-format> -DGIT=<git> -DSOURCE_DIR=<tree> -P check_format.cmake
#
# Fails, naming the files, when a tracked .cpp or .h file differs from what
# clang-format makes of it with the tree's .clang-format.
execute_process(COMMAND ${GIT} ls-files -- "*.cpp" "*.h"
  WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE files RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "git ls-files failed in ${SOURCE_DIR}")
endif()
string(REPLACE "\n" ";" files "${files}")
set(unformatted "")
foreach(file IN LISTS files)
  execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${file}
    WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    list(APPEND unformatted ${file})
  endif()
endforeach()
if(unformatted)
  string(REPLACE ";" "\n  " list "${unformatted}")
  message(FATAL_ERROR "not formatted by .clang-format (run clang-format -i on them):\n  ${list}")
endif()
