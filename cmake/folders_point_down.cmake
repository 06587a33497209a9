# Fails when a folder of the program includes a header of a folder above
# it: the forms know nothing of start-up, and what they share knows no
# form, so every arrow between the folders runs down.
# Usage: cmake -DROOT=<source folder> -P folders_point_down.cmake

# Each folder, then the folders above it that it must not include.
set(rules
  "shared:app|saver|password|preview"
  "saver:app|preview"
  "password:app|saver|preview"
  "preview:app|saver|password"
  "platform:app|shared|saver|password|preview|assets")

include(${CMAKE_CURRENT_LIST_DIR}/include_scan.cmake)

set(offending)
foreach(rule IN LISTS rules)
  string(REPLACE ":" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 above)
  tarv_scan(${folder} "^[ \t]*#[ \t]*include[ \t]*\"(${above})/")
endforeach()

tarv_report("Headers of a folder above the one that includes them" "Every folder includes only the folders below it")
