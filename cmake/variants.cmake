# The plug-in's build variants and the tests that run once per variant.
#
# vantrel_add_vst2_variant(<kind> MONO <0|1>)
#   The object library vantrel_variant_<kind> (the variant's identity over the
#   VST 2 adaptor) and the shipped plug-in vantrel-<kind>: the DLL in the
#   Windows builds, the shared object vantrel-<kind>.so (in
#   VANTREL_SO_DIR) in Linux builds. Each links the editor kit with its one
#   backend: gui_win32 in the DLL, gui_x11 in the .so. Adds <kind> to the
#   global property VANTREL_PLUGIN_KINDS.
#
# vantrel_link_gui_backend(<target> <backend>)
#   Links the editor kit and one backend library into a final program or
#   library, as one link group: the kit and its backend call each other.
#
# vantrel_add_variant_test(<name> SOURCES <files...> [LIBS <libraries...>])
#   One native test program and ctest test <name>_<kind> per variant, linked
#   with that variant and the editor on this build's test backend
#   (vantrel_gui); VANTREL_TEST_MONO is 1 in the mono variant's program.

set(VANTREL_VST2_DIR ${CMAKE_SOURCE_DIR}/plugins/vst2)

if(UNIX AND NOT APPLE)
  set(VANTREL_SO_DIR ${CMAKE_BINARY_DIR}/plugins/vst2)
  # Sanitizer builds (scripts/sanitize.sh, fuzz) instrument every object;
  # their shared objects need the sanitizer runtime of the loading program,
  # so only our own test programs can load them, not the real hosts.
  if(CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    set(VANTREL_SO_SANITIZED ON)
  else()
    set(VANTREL_SO_SANITIZED OFF)
  endif()
endif()

function(vantrel_link_gui_backend target backend)
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,gui_kit,${backend}>")
endfunction()

# The Linux shared object of one variant, from the same objects as the DLL.
# Nothing but the entry names leaves it, whatever the static libraries
# declare; the compiler's runtime is linked in, so the file loads on
# distributions with an older libstdc++. Every symbol must resolve at link
# time, except in sanitizer builds, where the runtime comes from the loading
# program.
function(vantrel_add_linux_plugin kind)
  foreach(lib vantrel_engine vantrel_product vantrel_vst2 vantrel_editor gui_kit gui_x11 vst2 vantrel_variant_${kind})
    set_target_properties(${lib} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  endforeach()
  add_library(vantrel-${kind} SHARED
    ${VANTREL_VST2_DIR}/linux_entry.cpp
    $<TARGET_OBJECTS:vantrel_variant_${kind}>
  )
  target_link_libraries(vantrel-${kind} PRIVATE vantrel_vst2)
  vantrel_link_gui_backend(vantrel-${kind} gui_x11)
  set_target_properties(vantrel-${kind} PROPERTIES
    PREFIX "" OUTPUT_NAME vantrel-${kind} SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${VANTREL_SO_DIR}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${VANTREL_VST2_DIR}/vantrel.map)
  target_link_options(vantrel-${kind} PRIVATE
    -static-libstdc++ -static-libgcc
    -Wl,--version-script=${VANTREL_VST2_DIR}/vantrel.map
    -Wl,--exclude-libs,ALL
    $<$<NOT:$<BOOL:${VANTREL_SO_SANITIZED}>>:-Wl,--no-undefined>)
endfunction()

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
    vantrel_link_gui_backend(vantrel-${kind} gui_win32)
  elseif(UNIX AND NOT APPLE)
    vantrel_add_linux_plugin(${kind})
  endif()
endfunction()

function(vantrel_add_variant_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  get_property(kinds GLOBAL PROPERTY VANTREL_PLUGIN_KINDS)
  foreach(kind IN LISTS kinds)
    get_property(mono GLOBAL PROPERTY VANTREL_VARIANT_MONO_${kind})
    add_executable(${name}_${kind} ${ARG_SOURCES})
    target_link_libraries(${name}_${kind} PRIVATE vantrel_variant_${kind} vantrel_gui ${ARG_LIBS})
    target_compile_definitions(${name}_${kind} PRIVATE VANTREL_TEST_MONO=${mono})
    add_test(NAME ${name}_${kind} COMMAND ${name}_${kind})
  endforeach()
endfunction()
