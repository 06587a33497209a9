# Fails when a file of the forms runtime includes an X11 header or one of
# the X11 system's, or when a form includes an X11 header: the window
# system is reached through the platform's seams only.
# Usage: cmake -DROOT=<source folder> -P forms_without_x11.cmake
set(x11_header "^[ \t]*#[ \t]*include[ \t]*[<\"](X11/|xcb/|X11$|Xlib)")
set(x11_system_header "^[ \t]*#[ \t]*include[ \t]*\"platform/x11/")

include(${CMAKE_CURRENT_LIST_DIR}/include_scan.cmake)

set(offending)

tarv_scan(platform/forms "${x11_header}")
tarv_scan(platform/forms "${x11_system_header}")
foreach(forms_folder app shared saver password preview)
  tarv_scan(${forms_folder} "${x11_header}")
endforeach()

tarv_report("X11 headers where only the platform's seams belong" "No X11 header in the forms runtime or the forms")
