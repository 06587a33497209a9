# Run by CPack after it installed the project into its staging folder:
# lists every file under /etc there as a conffile of the package.
file(GLOB_RECURSE etcFiles LIST_DIRECTORIES false RELATIVE ${CPACK_TEMPORARY_INSTALL_DIRECTORY}
     ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/etc/*)
list(SORT etcFiles)
set(lines "")
foreach(file ${etcFiles})
  string(APPEND lines "/${file}\n")
endforeach()
file(WRITE ${TARV_CONFFILES} "${lines}")
