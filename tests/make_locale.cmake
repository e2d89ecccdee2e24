# Compiles de_DE.UTF-8 into ${OUT} with localedef. Its exit code 1 only reports warnings.
find_program(LOCALEDEF localedef REQUIRED)
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${LOCALEDEF} -i de_DE -f UTF-8 ${OUT}/de_DE.UTF-8
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(result GREATER 1 OR NOT EXISTS ${OUT}/de_DE.UTF-8/LC_NUMERIC)
    message(FATAL_ERROR "localedef could not build de_DE.UTF-8 (${result}): ${errors}")
endif()
