# Fails when a form does not compile without Qt's and X11's include paths,
# when a header of the project that it includes names a Qt or X11 type, or
# when it includes a header of the forms runtime that is not the runtime's
# API: the forms speak only the runtime's own types, so that any window
# system can carry them, and reach none of its internals.
# Usage: cmake -DROOT=<source folder> -DCXX=<C++ compiler> -P forms_without_toolkit.cmake
cmake_minimum_required(VERSION 3.25)

file(GLOB sources ${ROOT}/saver/*.cpp ${ROOT}/preview/*.cpp ${ROOT}/shared/*.cpp)
list(APPEND sources ${ROOT}/password/pass.cpp ${ROOT}/password/passchg.cpp)

# A Qt class or namespace, an X11 or XCB type, as whole words.
set(toolkit_name "(^|[^A-Za-z0-9_])(Q[A-Z][A-Za-z0-9_]*|Qt|X[A-Z][A-Za-z0-9_]*|Display|Window|Atom|Drawable|xcb_[a-z_]+)([^A-Za-z0-9_]|$)")

# The forms runtime's API: the headers of platform/forms/ that forms use.
set(runtime_api colour.h command_button.h control_array.h font.h form.h geometry.h image.h label.h
                message_hook.h picture.h picture_box.h shape.h text_box.h timer.h windowed_control.h
                windowless_control.h)

set(problems)
set(headers)
foreach(source IN LISTS sources)
  file(RELATIVE_PATH name ${ROOT} ${source})
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I${ROOT} ${source}
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    string(REGEX MATCH "[^\n]*error[^\n]*" first "${errors}")
    list(APPEND problems "${name} does not compile without Qt and X11: ${first}")
    continue()
  endif()
  execute_process(COMMAND ${CXX} -std=c++20 -MM -I${ROOT} ${source} OUTPUT_VARIABLE rule)
  string(REPLACE "\\\n" " " rule "${rule}")
  separate_arguments(depends UNIX_COMMAND "${rule}")
  foreach(depend IN LISTS depends)
    if(depend MATCHES "\\.h$")
      get_filename_component(depend ${depend} ABSOLUTE BASE_DIR ${ROOT})
      list(APPEND headers ${depend})
    endif()
  endforeach()
endforeach()

list(REMOVE_DUPLICATES headers)
foreach(header IN LISTS headers)
  file(RELATIVE_PATH name ${ROOT} ${header})
  get_filename_component(folder ${name} DIRECTORY)
  get_filename_component(file ${name} NAME)
  if(folder STREQUAL "platform/forms" AND NOT file IN_LIST runtime_api)
    list(APPEND problems "${name}, which a form includes, is the runtime's own, not its API")
  endif()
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
    list(APPEND problems "${name}, which a form includes, names ${named}")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n  " lines)
  message(FATAL_ERROR "The forms reach a toolkit or the runtime's internals:\n  ${lines}")
endif()
list(LENGTH sources count)
list(LENGTH headers headerCount)
message(STATUS "${count} form sources compile without Qt and X11; their ${headerCount} headers name no toolkit type and no internal of the runtime")
