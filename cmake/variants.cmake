# The plug-in's build variants and the tests that run once per variant.
#
# vantrel_add_vst2_variant(<kind> MONO <0|1>)
#   The object library vantrel_variant_<kind> (the variant's identity over the
#   VST 2 adaptor) and, in the Windows builds, the DLL vantrel-<kind>. Adds
#   <kind> to the global property VANTREL_PLUGIN_KINDS.
#
# vantrel_add_variant_test(<name> SOURCES <files...> [LIBS <libraries...>])
#   One native test program and ctest test <name>_<kind> per variant, linked
#   with that variant; VANTREL_TEST_MONO is 1 in the mono variant's program.

set(VANTREL_VST2_DIR ${CMAKE_SOURCE_DIR}/plugins/vst2)

function(vantrel_add_vst2_variant kind)
  cmake_parse_arguments(ARG "" "MONO" "" ${ARGN})
  add_library(vantrel_variant_${kind} OBJECT ${VANTREL_VST2_DIR}/BuildVariant.cpp)
  target_compile_definitions(vantrel_variant_${kind} PRIVATE VANTREL_MONO=${ARG_MONO})
  target_link_libraries(vantrel_variant_${kind} PUBLIC vantrel_vst2)
  set_property(GLOBAL APPEND PROPERTY VANTREL_PLUGIN_KINDS ${kind})
  set_property(GLOBAL PROPERTY VANTREL_VARIANT_MONO_${kind} ${ARG_MONO})

  if(WIN32)
    add_library(vantrel-${kind} SHARED
      ${VANTREL_VST2_DIR}/dll_entry.cpp
      ${VANTREL_VST2_DIR}/vantrel.def
      $<TARGET_OBJECTS:vantrel_variant_${kind}>
    )
    if(TARGET vantrel_resources)
      target_sources(vantrel-${kind} PRIVATE $<TARGET_OBJECTS:vantrel_resources>)
    endif()
    set_target_properties(vantrel-${kind} PROPERTIES PREFIX "" OUTPUT_NAME vantrel-${kind})
    target_link_libraries(vantrel-${kind} PRIVATE vantrel_vst2)
  endif()
endfunction()

function(vantrel_add_variant_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  get_property(kinds GLOBAL PROPERTY VANTREL_PLUGIN_KINDS)
  foreach(kind IN LISTS kinds)
    get_property(mono GLOBAL PROPERTY VANTREL_VARIANT_MONO_${kind})
    add_executable(${name}_${kind} ${ARG_SOURCES})
    target_link_libraries(${name}_${kind} PRIVATE vantrel_variant_${kind} ${ARG_LIBS})
    target_compile_definitions(${name}_${kind} PRIVATE VANTREL_TEST_MONO=${mono})
    add_test(NAME ${name}_${kind} COMMAND ${name}_${kind})
  endforeach()
endfunction()
