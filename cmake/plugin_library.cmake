# How a shipped plug-in library is linked, for every format.
#
# vantrel_add_plugin_library(<target>
#     SOURCES <files or $<TARGET_OBJECTS:...>...>
#     [LIBS <libraries...>]
#     [BACKEND <gui backend>]
#     [VERSION_SCRIPT <file.map>]   (Linux)
#     DEF_FILE <file.def>           (Windows)
#     RUNTIME STATIC|SYSTEM
#     [MODULE]
#     [OUTPUT_NAME <name>] [SUFFIX <suffix>] [OUTPUT_DIRECTORY <dir>])
#   The library <target> from SOURCES, linking LIBS and, with BACKEND, the
#   editor kit and that backend as one group (vantrel_link_gui_backend).
#   Only the names in the .def file (Windows) or the version script (Linux;
#   without one, the names its sources mark default-visible) leave it: its
#   own code is compiled with hidden visibility, and no symbol of a static
#   library or of a runtime linked in is exported. RUNTIME STATIC links the
#   C++ and GCC runtimes into the Linux file, so that it loads on
#   distributions with an older libstdc++, and hands the runtime's exception
#   reserve back when the file is unloaded; SYSTEM uses the system's. (The
#   Windows builds link every binary's runtime statically, CMakeLists.txt.)
#   A Windows file also gets the editor's bitmaps as resources and, with an
#   editor, the DllMain that hands its module handle to the kit
#   (plugins/common). Every symbol resolves at link time, except in
#   sanitizer builds (VANTREL_SO_SANITIZED). MODULE makes a loadable module
#   without a soname instead of a shared library. The file is named
#   OUTPUT_NAME (default <target>) with no prefix and SUFFIX (default the
#   platform's), in OUTPUT_DIRECTORY (default the calling folder's binary
#   folder).
#
# vantrel_link_gui_backend(<target> <backend>)
#   Links the editor kit and one backend library into a final program or
#   library, as one link group: the kit and its backend call each other.

set(VANTREL_PLUGIN_COMMON_DIR ${CMAKE_SOURCE_DIR}/plugins/common)

# Sanitizer builds (scripts/sanitize.sh, fuzz) instrument every object; their
# shared objects need the sanitizer runtime of the loading program, so only
# our own test programs can load them, not the real hosts.
if(UNIX AND NOT APPLE AND CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  set(VANTREL_SO_SANITIZED ON)
else()
  set(VANTREL_SO_SANITIZED OFF)
endif()

function(vantrel_link_gui_backend target backend)
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,gui_kit,${backend}>")
endfunction()

function(vantrel_add_plugin_library target)
  cmake_parse_arguments(ARG "MODULE" "BACKEND;VERSION_SCRIPT;DEF_FILE;RUNTIME;OUTPUT_NAME;SUFFIX;OUTPUT_DIRECTORY"
                        "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_RUNTIME MATCHES "^(STATIC|SYSTEM)$")
    message(FATAL_ERROR "vantrel_add_plugin_library(${target}): RUNTIME must be STATIC or SYSTEM")
  endif()
  if(ARG_MODULE)
    add_library(${target} MODULE ${ARG_SOURCES})
  else()
    add_library(${target} SHARED ${ARG_SOURCES})
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  if(ARG_BACKEND)
    vantrel_link_gui_backend(${target} ${ARG_BACKEND})
  endif()

  if(NOT ARG_OUTPUT_NAME)
    set(ARG_OUTPUT_NAME ${target})
  endif()
  if(NOT ARG_OUTPUT_DIRECTORY)
    set(ARG_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME ${ARG_OUTPUT_NAME}
    LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY} RUNTIME_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  if(DEFINED ARG_SUFFIX)
    set_target_properties(${target} PROPERTIES SUFFIX ${ARG_SUFFIX})
  endif()

  if(WIN32)
    if(NOT ARG_DEF_FILE)
      message(FATAL_ERROR "vantrel_add_plugin_library(${target}): DEF_FILE names the exports of a Windows file")
    endif()
    target_sources(${target} PRIVATE ${ARG_DEF_FILE} $<TARGET_OBJECTS:vantrel_resources>)
    if(ARG_BACKEND)
      target_sources(${target} PRIVATE ${VANTREL_PLUGIN_COMMON_DIR}/dll_main.cpp)
    endif()
  else()
    target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL)
    if(NOT VANTREL_SO_SANITIZED)
      target_link_options(${target} PRIVATE -Wl,--no-undefined)
    endif()
    if(ARG_VERSION_SCRIPT)
      target_link_options(${target} PRIVATE -Wl,--version-script=${ARG_VERSION_SCRIPT})
      set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${ARG_VERSION_SCRIPT})
    endif()
    if(ARG_RUNTIME STREQUAL "STATIC")
      target_sources(${target} PRIVATE ${VANTREL_PLUGIN_COMMON_DIR}/runtime_reserve.cpp)
      target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
    endif()
  endif()
endfunction()
