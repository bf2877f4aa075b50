# cmake -DOBJDUMP=<objdump> -DDLL=<plug-in.dll> [-DEXPORT=<name>] -P check_dll_exports.cmake
#
# Reads the DLL's headers with objdump -p and fails unless
#  - it exports exactly the entries EXPORT, a sorted list of names ("main"
#    unless given), and
#  - every DLL it imports is a Windows system DLL (so no compiler runtime
#    such as libstdc++, libgcc or winpthread has to be shipped beside it).
cmake_minimum_required(VERSION 3.20)
if(NOT OBJDUMP OR NOT DLL)
  message(FATAL_ERROR "usage: cmake -DOBJDUMP=<objdump> -DDLL=<dll> [-DEXPORT=<name>] -P check_dll_exports.cmake")
endif()
if(NOT EXPORT)
  set(EXPORT main)
endif()

# Windows' own libraries that a plug-in may import; compared case-insensitively.
set(system_dlls
  kernel32.dll user32.dll gdi32.dll shell32.dll advapi32.dll comctl32.dll comdlg32.dll
  ole32.dll oleaut32.dll uxtheme.dll msimg32.dll shlwapi.dll winmm.dll version.dll
  imm32.dll ntdll.dll msvcrt.dll ucrtbase.dll)

execute_process(COMMAND ${OBJDUMP} -p ${DLL}
  OUTPUT_VARIABLE dump ERROR_VARIABLE dump_error RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${DLL} failed: ${dump_error}")
endif()
string(REPLACE "\r" "" dump "${dump}")
string(REPLACE ";" "\\;" dump "${dump}")
string(REPLACE "\n" ";" lines "${dump}")

set(failures "")
set(section "")
set(export_names "")
set(export_slots 0)
set(imports "")
foreach(line IN LISTS lines)
  if(line MATCHES "^Export Address Table")
    set(section addresses)
  elseif(line MATCHES "^\\[Ordinal/Name Pointer\\] Table")
    set(section names)
  elseif(line STREQUAL "")
    set(section "")
  elseif(section STREQUAL "addresses" AND line MATCHES "^[ \t]+\\[ *[0-9]+\\]")
    math(EXPR export_slots "${export_slots} + 1")
  elseif(section STREQUAL "names" AND line MATCHES "^[ \t]+\\[ *[0-9]+\\] (.+)$")
    list(APPEND export_names "${CMAKE_MATCH_1}")
  endif()
  if(line MATCHES "^[ \t]+DLL Name: (.+)$")
    list(APPEND imports "${CMAKE_MATCH_1}")
  endif()
endforeach()

list(JOIN export_names ", " export_text)
list(JOIN imports ", " import_text)
if(NOT export_names STREQUAL EXPORT)
  list(APPEND failures "exported names are [${export_text}], expected exactly [${EXPORT}]")
endif()
list(LENGTH EXPORT expected_slots)
if(NOT export_slots EQUAL expected_slots)
  list(APPEND failures "export address table has ${export_slots} entries, expected ${expected_slots}")
endif()
if(imports STREQUAL "")
  list(APPEND failures "no imports found: objdump output not understood")
endif()
foreach(import IN LISTS imports)
  string(TOLOWER "${import}" lower)
  if(NOT lower IN_LIST system_dlls)
    list(APPEND failures "imports ${import}, which is not a Windows system DLL")
  endif()
endforeach()

if(failures)
  string(REPLACE ";" "\n  " text "${failures}")
  message(FATAL_ERROR "${DLL}:\n  ${text}")
endif()
message(STATUS "${DLL}: exports [${export_text}], imports [${import_text}]")
