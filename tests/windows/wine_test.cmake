# vantrel_add_wine_test(<name> SOURCES <files...> [LIBS <libraries...>])
#
# Windows builds only. Builds a GoogleTest program for this width and
# registers one ctest test per shipped plug-in DLL of the same width, run
# under Wine (CMAKE_CROSSCOMPILING_EMULATOR). The program finds the DLL under
# test through the environment: VANTREL_DLL holds its Windows path (Z:\...)
# and VANTREL_DLL_KIND is "stereo" or "mono". ctest for a Windows build runs
# inside xvfb-run, so every test has a display.
get_property(VANTREL_PLUGIN_KINDS GLOBAL PROPERTY VANTREL_PLUGIN_KINDS)

function(vantrel_add_wine_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE gtest ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  foreach(kind IN LISTS VANTREL_PLUGIN_KINDS)
    add_dependencies(${name} vantrel-${kind})
    set(dll "$<TARGET_FILE:vantrel-${kind}>")
    add_test(NAME ${name}.${kind} COMMAND ${name})
    set_tests_properties(${name}.${kind} PROPERTIES
      ENVIRONMENT "WINEDEBUG=-all;VANTREL_DLL=Z:$<TARGET_FILE:vantrel-${kind}>;VANTREL_DLL_KIND=${kind}"
      TIMEOUT 300)
  endforeach()
endfunction()

# vantrel_add_dll_check(<name> COMMAND <args...> [ENVIRONMENT <env>]
#                       [PASS_REGULAR_EXPRESSION <regex>] [TIMEOUT <seconds>])
#
# One ctest test <name>.<kind> per shipped plug-in library of this build (a
# DLL, or natively a .so), running a command on it; in the arguments and the
# regex, @DLL@ stands for the library's path and @KIND@ for its kind.
function(vantrel_add_dll_check name)
  cmake_parse_arguments(ARG "" "ENVIRONMENT;PASS_REGULAR_EXPRESSION;TIMEOUT" "COMMAND" ${ARGN})
  foreach(kind IN LISTS VANTREL_PLUGIN_KINDS)
    set(command "")
    foreach(arg IN LISTS ARG_COMMAND)
      string(REPLACE "@DLL@" "$<TARGET_FILE:vantrel-${kind}>" arg "${arg}")
      string(REPLACE "@KIND@" "${kind}" arg "${arg}")
      list(APPEND command "${arg}")
    endforeach()
    add_test(NAME ${name}.${kind} COMMAND ${command})
    if(ARG_ENVIRONMENT)
      set_tests_properties(${name}.${kind} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
    endif()
    if(ARG_PASS_REGULAR_EXPRESSION)
      string(REPLACE "@KIND@" "${kind}" regex "${ARG_PASS_REGULAR_EXPRESSION}")
      set_tests_properties(${name}.${kind} PROPERTIES PASS_REGULAR_EXPRESSION "${regex}")
    endif()
    if(ARG_TIMEOUT)
      set_tests_properties(${name}.${kind} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
    endif()
  endforeach()
endfunction()

# vantrel_add_library_test(<name> SOURCES <files...> [LIBS <libraries...>] [DISPLAY])
#
# A test program of the shipped plug-in libraries, one source for both
# platforms: in the Windows builds it runs under Wine on each DLL
# (vantrel_add_wine_test); in Linux builds the same program is built natively
# and registered as <name>.<kind> on each shared object, VANTREL_DLL holding
# the .so's path. DISPLAY: the native test opens editor windows, so it runs
# in a virtual X display of its own (xvfb-run, as the X11 kit's window tests).
function(vantrel_add_library_test name)
  cmake_parse_arguments(ARG "DISPLAY" "" "SOURCES;LIBS" ${ARGN})
  if(WIN32)
    vantrel_add_wine_test(${name} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS})
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE gtest ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  set(command $<TARGET_FILE:${name}>)
  if(ARG_DISPLAY)
    find_program(XVFB_RUN xvfb-run REQUIRED)
    # -noreset: the server would otherwise restart, refusing connections,
    # whenever a test's last connection closes.
    set(command ${XVFB_RUN} -a -s "-screen 0 1024x768x24 -noreset" ${command})
  endif()
  foreach(kind IN LISTS VANTREL_PLUGIN_KINDS)
    add_dependencies(${name} vantrel-${kind})
    add_test(NAME ${name}.${kind} COMMAND ${command})
    set_tests_properties(${name}.${kind} PROPERTIES
      ENVIRONMENT "VANTREL_DLL=$<TARGET_FILE:vantrel-${kind}>;VANTREL_DLL_KIND=${kind}"
      TIMEOUT 300)
    if(ARG_DISPLAY)
      # xvfb-run -a picks a free display number; two picking at once can collide.
      set_tests_properties(${name}.${kind} PROPERTIES RESOURCE_LOCK vantrel_xvfb_start)
    endif()
  endforeach()
endfunction()
