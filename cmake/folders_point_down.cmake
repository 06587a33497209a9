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

set(offending)
foreach(rule IN LISTS rules)
  string(REPLACE ":" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 above)
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${above})/")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH name ${ROOT} ${file})
      list(APPEND offending "${name}: ${line}")
    endforeach()
  endforeach()
endforeach()

if(offending)
  list(JOIN offending "\n  " lines)
  message(FATAL_ERROR "Headers of a folder above the one that includes them:\n  ${lines}")
endif()
message(STATUS "Every folder includes only the folders below it")
