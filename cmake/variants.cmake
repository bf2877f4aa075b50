# The plug-in's build variants and the tests that run once per variant.
#
# vantrel_add_vst2_variant(<kind> MONO <0|1>)
#   The object library vantrel_variant_<kind> (the variant's identity over the
#   VST 2 adaptor) and the shipped plug-in vantrel-<kind> in plugins/vst2/ of
#   the build folder (vantrel_add_plugin_library): the DLL in the Windows
#   builds, the shared object vantrel-<kind>.so in Linux builds, with the
#   editor on gui_win32 or gui_x11. Adds <kind> to the global property
#   VANTREL_PLUGIN_KINDS.
#
# vantrel_add_variant_test(<name> SOURCES <files...> [LIBS <libraries...>] [NO_PLUGIN])
#   One native test program and ctest test <name>_<kind> per variant, linked
#   with that variant and the editor on this build's test backend
#   (vantrel_gui); VANTREL_TEST_MONO is 1 in the mono variant's program.
#   NO_PLUGIN links LIBS alone: the program takes only the variant's
#   channel count, not its plug-in.

set(VANTREL_VST2_DIR ${CMAKE_SOURCE_DIR}/plugins/vst2)

function(vantrel_add_vst2_variant kind)
  cmake_parse_arguments(ARG "" "MONO" "" ${ARGN})
  add_library(vantrel_variant_${kind} OBJECT ${VANTREL_VST2_DIR}/build_variant.cpp)
  target_compile_definitions(vantrel_variant_${kind} PRIVATE VANTREL_MONO=${ARG_MONO})
  target_link_libraries(vantrel_variant_${kind} PUBLIC vantrel_vst2)
  set_property(GLOBAL APPEND PROPERTY VANTREL_PLUGIN_KINDS ${kind})
  set_property(GLOBAL PROPERTY VANTREL_VARIANT_MONO_${kind} ${ARG_MONO})

  # Windows hosts find the entry through the .def file; Linux hosts through
  # the two names of linux_entry.cpp.
  if(WIN32)
    set(entry "")
    set(backend gui_win32)
  else()
    set(entry ${VANTREL_VST2_DIR}/linux_entry.cpp)
    set(backend gui_x11)
  endif()
  vantrel_add_plugin_library(vantrel-${kind}
    SOURCES ${entry} $<TARGET_OBJECTS:vantrel_variant_${kind}>
    LIBS vantrel_vst2
    BACKEND ${backend}
    VERSION_SCRIPT ${VANTREL_VST2_DIR}/vantrel.map
    DEF_FILE ${VANTREL_VST2_DIR}/vantrel.def
    RUNTIME STATIC
    OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/plugins/vst2)
endfunction()

function(vantrel_add_variant_test name)
  cmake_parse_arguments(ARG "NO_PLUGIN" "" "SOURCES;LIBS" ${ARGN})
  get_property(kinds GLOBAL PROPERTY VANTREL_PLUGIN_KINDS)
  foreach(kind IN LISTS kinds)
    get_property(mono GLOBAL PROPERTY VANTREL_VARIANT_MONO_${kind})
    add_executable(${name}_${kind} ${ARG_SOURCES})
    if(NOT ARG_NO_PLUGIN)
      target_link_libraries(${name}_${kind} PRIVATE vantrel_variant_${kind} vantrel_gui)
    endif()
    target_link_libraries(${name}_${kind} PRIVATE ${ARG_LIBS})
    target_compile_definitions(${name}_${kind} PRIVATE VANTREL_TEST_MONO=${mono})
    add_test(NAME ${name}_${kind} COMMAND ${name}_${kind})
  endforeach()
endfunction()
