# The Linux x86_64 plug-ins: vantrel-stereo.so and vantrel-mono.so, from the
# same objects as the DLLs. Included by the top-level CMakeLists.txt in native
# Linux builds, after the engine; needs position-independent code everywhere
# (CMAKE_POSITION_INDEPENDENT_CODE is set there).
#
# The editor kit's backend that the shared objects carry. Empty: the native
# build's vantrel_core already holds the headless backend (no editor window).
# The X11 backend's library goes on this line; VANTREL_SO_HAS_EDITOR_WINDOW
# then becomes true and the host tests expect the editor flag.
set(VANTREL_SO_GUI_BACKEND "")
if(VANTREL_SO_GUI_BACKEND)
  set(VANTREL_SO_HAS_EDITOR_WINDOW ON)
else()
  set(VANTREL_SO_HAS_EDITOR_WINDOW OFF)
endif()

# Sanitizer builds (scripts/sanitize.sh, fuzz) instrument every object; their
# shared objects need the sanitizer runtime of the loading program, so only
# our own test programs can load them, not the real hosts.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  set(VANTREL_SO_SANITIZED ON)
else()
  set(VANTREL_SO_SANITIZED OFF)
endif()

set(VANTREL_SO_KINDS stereo mono)
set(VANTREL_SO_DIR ${CMAKE_BINARY_DIR}/plugins/vst2)

# Nothing but the entry names leaves the library, whatever the static
# libraries declare.
foreach(lib vantrel_engine vantrel_vst2 vantrel_editor gui_kit gui_headless vst2 vantrel_variant_stereo vantrel_variant_mono)
  set_target_properties(${lib} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endforeach()

foreach(kind IN LISTS VANTREL_SO_KINDS)
  add_library(vantrel-${kind} SHARED
    ${CMAKE_CURRENT_LIST_DIR}/linux_entry.cpp
    $<TARGET_OBJECTS:vantrel_variant_${kind}>
  )
  target_link_libraries(vantrel-${kind} PRIVATE vantrel_vst2 ${VANTREL_SO_GUI_BACKEND})
  set_target_properties(vantrel-${kind} PROPERTIES
    PREFIX "" OUTPUT_NAME vantrel-${kind} SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${VANTREL_SO_DIR}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/vantrel.map)
  # The compiler's runtime is linked in, so the file loads on distributions
  # with an older libstdc++; every symbol must resolve at link time, except
  # in sanitizer builds, where the runtime comes from the loading program.
  target_link_options(vantrel-${kind} PRIVATE
    -static-libstdc++ -static-libgcc
    -Wl,--version-script=${CMAKE_CURRENT_LIST_DIR}/vantrel.map
    -Wl,--exclude-libs,ALL
    $<$<NOT:$<BOOL:${VANTREL_SO_SANITIZED}>>:-Wl,--no-undefined>)
endforeach()
