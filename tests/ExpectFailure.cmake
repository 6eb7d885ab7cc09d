# Plays SCRIPT with HOST (and the options in the list ARGS) and checks that it exits with STATUS and that its
# output matches the regular expression MESSAGE. Run with cmake -P.
execute_process(COMMAND ${HOST} --out ${OUT} ${ARGS} ${SCRIPT}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}")
endif()
if(NOT "${out}${err}" MATCHES "${MESSAGE}")
  message(FATAL_ERROR "the output does not match: ${MESSAGE}")
endif()
