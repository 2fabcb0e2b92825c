# Fails when one of PROGRAMS (a list of executables) needs a shared library
# whose name matches FORBIDDEN, as readelf lists the program's NEEDED entries.
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND ${READELF} -d ${program} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "readelf cannot read ${program}")
  endif()
  string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*" needed "${dynamic}")
  foreach(entry IN LISTS needed)
    if(entry MATCHES "${FORBIDDEN}")
      message(FATAL_ERROR "${program} needs a library it must not: ${entry}")
    endif()
  endforeach()
endforeach()
