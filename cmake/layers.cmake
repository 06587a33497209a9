# The library layers point one way. Checked when the build is configured,
# which is when the target graph changes: a cycle among the project's
# targets, or an X11 library reached from the forms runtime or from a form,
# stops the configuration with the path that breaks the rule; so does a
# toolkit library under the forms runtime's own logic, which its back ends
# (Qt, Win32) carry.

# Every target defined in a directory and below it.
function(tarv_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    tarv_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The targets one target links directly, its private ones included.
function(tarv_direct_links target out)
  set(links)
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(own ${target} LINK_LIBRARIES)
    if(own)
      list(APPEND links ${own})
    endif()
  endif()
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  if(interface)
    list(APPEND links ${interface})
  endif()
  list(TRANSFORM links REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1")
  list(REMOVE_DUPLICATES links)
  set(${out} ${links} PARENT_SCOPE)
endfunction()

# Depth-first walk of the project's targets; `path` is the chain from the
# start, so meeting a target already on it is a cycle.
function(tarv_walk target path)
  if(target IN_LIST path)
    list(APPEND path ${target})
    list(JOIN path " -> " chain)
    message(FATAL_ERROR "Library cycle: ${chain}")
  endif()
  get_property(done GLOBAL PROPERTY TARV_LAYERS_DONE)
  if(target IN_LIST done)
    return()
  endif()
  list(APPEND path ${target})
  tarv_direct_links(${target} links)
  foreach(link IN LISTS links)
    if(TARGET ${link} AND link MATCHES "^tarv")
      tarv_walk(${link} "${path}")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY TARV_LAYERS_DONE ${target})
endfunction()

# Every library a target reaches, its own targets' and the outside ones.
function(tarv_reached target out)
  set(reached)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    tarv_direct_links(${current} links)
    foreach(link IN LISTS links)
      if(NOT link IN_LIST reached)
        list(APPEND reached ${link})
        if(TARGET ${link})
          list(APPEND queue ${link})
        endif()
      endif()
    endforeach()
  endwhile()
  set(${out} ${reached} PARENT_SCOPE)
endfunction()

function(tarv_check_layers)
  tarv_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    tarv_walk(${target} "")
  endforeach()

  # The forms runtime, the forms on it and the fake-system test support
  # run without a display server: no X11 library below them.
  set(displayless tarv_platform_forms tarv_platform_forms_qt tarv_platform_forms_win32 tarv_shared tarv_app
                  tarv_saver tarv_password_dialogs tarv_preview tarv_test_support)
  foreach(target IN LISTS displayless)
    if(NOT TARGET ${target})
      continue()
    endif()
    tarv_reached(${target} reached)
    foreach(link IN LISTS reached)
      if(link MATCHES "^(X11::|PkgConfig::XSS$|tarv_platform_x11$)|X11|xcb")
        message(FATAL_ERROR "${target} links ${link}: the X11 system belongs to the program only")
      endif()
    endforeach()
  endforeach()

  # The forms runtime's logic names no toolkit: every back end links it,
  # it links none of them.
  if(TARGET tarv_platform_forms)
    tarv_reached(tarv_platform_forms reached)
    foreach(link IN LISTS reached)
      if(link MATCHES "^(Qt6::|tarv_platform_forms_)|user32|gdi32")
        message(FATAL_ERROR "tarv_platform_forms links ${link}: toolkits belong to the runtime's back ends")
      endif()
    endforeach()
  endif()
endfunction()
