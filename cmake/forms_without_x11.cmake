# Fails when a file of the forms runtime includes an X11 header or one of
# the X11 system's, or when a form includes an X11 header: the window
# system is reached through the System seam only.
# Usage: cmake -DROOT=<source folder> -P forms_without_x11.cmake
set(x11_header "^[ \t]*#[ \t]*include[ \t]*[<\"](X11/|xcb/|X11$|Xlib)")
set(x11_system_header "^[ \t]*#[ \t]*include[ \t]*\"platform/x11/")

set(offending)
function(tarv_scan folder pattern)
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "${pattern}")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH name ${ROOT} ${file})
      list(APPEND offending "${name}: ${line}")
    endforeach()
  endforeach()
  set(offending ${offending} PARENT_SCOPE)
endfunction()

tarv_scan(platform/forms "${x11_header}")
tarv_scan(platform/forms "${x11_system_header}")
foreach(forms_folder app shared saver password preview)
  tarv_scan(${forms_folder} "${x11_header}")
endforeach()

if(offending)
  list(JOIN offending "\n  " lines)
  message(FATAL_ERROR "X11 headers where only the System seam belongs:\n  ${lines}")
endif()
message(STATUS "No X11 header in the forms runtime or the forms")
