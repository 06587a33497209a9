# For the checks that scan the sources' include lines (cmake -P scripts).

# Appends "<file>: <line>" to `offending` for every line of a header or
# source below the folder that matches the pattern.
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

# Stops the check with the failure and every offending line, or says that
# all is well.
function(tarv_report failure success)
  if(offending)
    list(JOIN offending "\n  " lines)
    message(FATAL_ERROR "${failure}:\n  ${lines}")
  endif()
  message(STATUS "${success}")
endfunction()
