# Plays SCRIPT with HOST (and the options in the list ARGS) and checks that it exits with STATUS and that its
# output matches the regular expression MESSAGE. Run with cmake -P. EMULATOR, when set, runs HOST (a cross
# build's program).
execute_process(COMMAND ${EMULATOR} ${HOST} --out ${OUT} ${ARGS} ${SCRIPT}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}")
endif()
if(NOT "${out}${err}" MATCHES "${MESSAGE}")
  message(FATAL_ERROR "the output does not match: ${MESSAGE}")
endif()
