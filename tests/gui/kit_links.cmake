# Included by tests/gui: at the end of configuring (when every target
# exists) writes, for the editor kit, its backends and the editor, every
# target each one reaches through its link libraries and their link
# interfaces, as lines "<root> <target> <folder of the target's
# CMakeLists, relative to the source tree>" into <binary dir>/kit_links.txt,
# ("-" for a target from outside it, such as X11::X11), for
# check_kit_independence.cmake. Generator expressions are searched for
# target names whatever their condition, so a link that only some builds
# take counts too.

function(vantrel_write_kit_links output)
  set(lines "")
  foreach(root gui_kit gui_bmp gui_headless gui_win32 gui_x11 vantrel_editor vantrel_gui)
    if(NOT TARGET ${root})
      continue()
    endif()
    set(seen "")
    set(queue ${root})
    while(queue)
      list(POP_FRONT queue target)
      if(target IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${target})
      get_target_property(dir ${target} SOURCE_DIR)
      get_target_property(imported ${target} IMPORTED)
      if(imported OR NOT dir)
        set(dir "-")
      else()
        file(RELATIVE_PATH dir ${CMAKE_SOURCE_DIR} "${dir}")
      endif()
      string(APPEND lines "${root} ${target} ${dir}\n")
      set(links "")
      foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(value ${target} ${property})
        if(value)
          list(APPEND links ${value})
        endif()
      endforeach()
      string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*" names "${links}")
      foreach(name IN LISTS names)
        if(TARGET ${name})
          get_target_property(aliased ${name} ALIASED_TARGET)
          if(aliased)
            set(name ${aliased})
          endif()
          list(APPEND queue ${name})
        endif()
      endforeach()
    endwhile()
  endforeach()
  file(WRITE ${output} "${lines}")
endfunction()

cmake_language(EVAL CODE
  "cmake_language(DEFER DIRECTORY \"${CMAKE_SOURCE_DIR}\" CALL vantrel_write_kit_links \"${CMAKE_CURRENT_BINARY_DIR}/kit_links.txt\")")
