# cmake -DWINE=<wine> -DKIND=<stereo|mono> -DBUILDS=<win32 tree>;<win64 tree> -P compare_widths.cmake
#
# Runs each width's dll_session_hash on that width's DLL of KIND and fails
# unless both print the same hashes. Both trees must be built.
foreach(build IN LISTS BUILDS)
  set(program "${build}/tests/windows/dll_session_hash.exe")
  set(dll "${build}/plugins/vst2/vantrel-${KIND}.dll")
  if(NOT EXISTS "${program}" OR NOT EXISTS "${dll}")
    message(FATAL_ERROR "${program} or ${dll} is missing: build both widths (scripts/build.sh win32 win64)")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env WINEDEBUG=-all ${WINE} "${program}" "Z:${dll}"
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  message("${dll}:\n${output}")
  if(NOT status EQUAL 0 OR output STREQUAL "")
    message(FATAL_ERROR "${program} failed (${status}): ${errors}")
  endif()
  list(APPEND outputs "${output}")
endforeach()
list(GET outputs 0 first)
foreach(output IN LISTS outputs)
  if(NOT output STREQUAL first)
    message(FATAL_ERROR "the widths' DLLs give different output for the same seeds")
  endif()
endforeach()
