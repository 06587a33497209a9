# Fails when a form, or a source of the forms runtime's own logic (the
# files of platform/forms/ outside its back ends' folders), does not compile
# without Qt's and X11's include paths, when a header of the project that
# one of them includes names a Qt, Win32 or X11 type, or when a form
# includes a header of the forms runtime that is not the runtime's API, or
# the runtime's logic a header of one of its back ends: the forms speak only
# the runtime's own types, and the runtime's logic only its back end's
# interface (back_end.h), so that any window system can carry them.
# Usage: cmake -DROOT=<source folder> -DCXX=<C++ compiler> -P forms_without_toolkit.cmake
cmake_minimum_required(VERSION 3.25)

file(GLOB form_sources ${ROOT}/saver/*.cpp ${ROOT}/preview/*.cpp ${ROOT}/shared/*.cpp)
list(APPEND form_sources ${ROOT}/password/pass.cpp ${ROOT}/password/passchg.cpp)
file(GLOB runtime_sources ${ROOT}/platform/forms/*.cpp)

# A Qt class or namespace, an X11 or XCB type, a Win32 header's type, as
# whole words.
set(toolkit_name "(^|[^A-Za-z0-9_])(Q[A-Z][A-Za-z0-9_]*|Qt|X[A-Z][A-Za-z0-9_]*|Display|Window|Atom|Drawable|xcb_[a-z_]+|HINSTANCE|HBITMAP|HICON|LRESULT|WPARAM|LPARAM|WNDPROC)([^A-Za-z0-9_]|$)")

# The forms runtime's API: the headers of platform/forms/ that forms use.
set(runtime_api colour.h command_button.h control_array.h font.h form.h geometry.h image.h label.h
                message_hook.h picture.h picture_box.h shape.h text_box.h timer.h windowed_control.h
                windowless_control.h)

set(problems)
set(headers)

# Compiles one source without Qt and X11 and appends the headers it
# includes to `headers`, one list per kind of source.
function(tarv_check_source source what)
  file(RELATIVE_PATH name ${ROOT} ${source})
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I${ROOT} ${source}
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    string(REGEX MATCH "[^\n]*error[^\n]*" first "${errors}")
    list(APPEND problems "${name} does not compile without Qt and X11: ${first}")
    set(problems ${problems} PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND ${CXX} -std=c++20 -MM -I${ROOT} ${source} OUTPUT_VARIABLE rule)
  string(REPLACE "\\\n" " " rule "${rule}")
  separate_arguments(depends UNIX_COMMAND "${rule}")
  foreach(depend IN LISTS depends)
    if(depend MATCHES "\\.h$")
      get_filename_component(depend ${depend} ABSOLUTE BASE_DIR ${ROOT})
      list(APPEND ${what} ${depend})
    endif()
  endforeach()
  set(${what} ${${what}} PARENT_SCOPE)
endfunction()

set(form_headers)
foreach(source IN LISTS form_sources)
  tarv_check_source(${source} form_headers)
endforeach()
set(runtime_headers)
foreach(source IN LISTS runtime_sources)
  tarv_check_source(${source} runtime_headers)
endforeach()

list(REMOVE_DUPLICATES form_headers)
foreach(header IN LISTS form_headers)
  file(RELATIVE_PATH name ${ROOT} ${header})
  get_filename_component(folder ${name} DIRECTORY)
  get_filename_component(file ${name} NAME)
  if(folder MATCHES "^platform/forms" AND NOT (folder STREQUAL "platform/forms" AND file IN_LIST runtime_api))
    list(APPEND problems "${name}, which a form includes, is the runtime's own, not its API")
  endif()
endforeach()
foreach(header IN LISTS runtime_headers)
  file(RELATIVE_PATH name ${ROOT} ${header})
  if(name MATCHES "^platform/forms/.+/")
    list(APPEND problems "${name}, which the runtime's logic includes, belongs to a back end")
  endif()
endforeach()

set(headers ${form_headers} ${runtime_headers})
list(REMOVE_DUPLICATES headers)
foreach(header IN LISTS headers)
  file(RELATIVE_PATH name ${ROOT} ${header})
  file(READ ${header} text)
  # Comments and texts may speak of anything.
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  string(REGEX REPLACE "\"([^\"\\\\\n]|\\\\.)*\"" "" text "${text}")
  string(REPLACE ";" " " text "${text}")
  string(REGEX MATCHALL "${toolkit_name}" matches "${text}")
  set(names)
  foreach(match IN LISTS matches)
    string(REGEX REPLACE "${toolkit_name}" "\\2" found "${match}")
    list(APPEND names ${found})
  endforeach()
  if(names)
    list(REMOVE_DUPLICATES names)
    list(JOIN names ", " named)
    list(APPEND problems "${name}, which a form or the runtime's logic includes, names ${named}")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n  " lines)
  message(FATAL_ERROR "The forms or the runtime's logic reach a toolkit or what is not theirs:\n  ${lines}")
endif()
list(LENGTH form_sources count)
list(LENGTH runtime_sources runtimeCount)
list(LENGTH headers headerCount)
message(STATUS "${count} form sources and the runtime's ${runtimeCount} sources of logic compile without Qt and X11; their ${headerCount} headers name no toolkit type, and each includes only what is its own")
