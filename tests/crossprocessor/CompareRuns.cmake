# Plays SCRIPT with the cross build's host (HOST through EMULATOR) and with this
# machine's (NATIVE_HOST), each with a writable folder of its own under OUT,
# and fails unless both end alike: the same exit status, output and trace (the
# run's own folder masked), the same files in the out and writable folders,
# and pictures that decode to the same pixels (SAME_PIXELS compares them;
# their bytes may differ). Both read the resource tree RESOURCES; ARGS: more
# host options. Run with cmake -P.

function(play side)
  set(run ${OUT}/${side})
  file(REMOVE_RECURSE ${run})
  file(MAKE_DIRECTORY ${run}/writable)
  execute_process(COMMAND ${ARGN} --resources ${RESOURCES} --writable ${run}/writable --out ${run}/out ${ARGS}
                          ${SCRIPT}
                  WORKING_DIRECTORY ${OUT} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${side}_status ${status} PARENT_SCOPE)
  string(REPLACE "${run}" "RUN" out "${out}${err}")
  set(${side}_output "${out}" PARENT_SCOPE)
endfunction()

play(arm64 ${EMULATOR} ${HOST})
play(native ${NATIVE_HOST})

set(failures)
if(NOT arm64_status STREQUAL native_status)
  list(APPEND failures "exit status ${arm64_status} on arm64, ${native_status} here")
endif()
if(NOT arm64_output STREQUAL native_output)
  list(APPEND failures "the output differs:\n--- arm64\n${arm64_output}\n--- here\n${native_output}")
endif()

# A text file with its run's folder masked.
function(masked_text path side result)
  file(READ ${path} text)
  string(REPLACE "${OUT}/${side}" "RUN" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE arm64_files RELATIVE ${OUT}/arm64 ${OUT}/arm64/*)
file(GLOB_RECURSE native_files RELATIVE ${OUT}/native ${OUT}/native/*)
if(NOT arm64_files STREQUAL native_files)
  list(APPEND failures "other files: arm64 wrote ${arm64_files}; here ${native_files}")
endif()
foreach(name ${arm64_files})
  set(a ${OUT}/arm64/${name})
  set(b ${OUT}/native/${name})
  if(NOT EXISTS ${b})
    continue()
  endif()
  file(SHA256 ${a} a_hash)
  file(SHA256 ${b} b_hash)
  if(a_hash STREQUAL b_hash)
    continue()
  endif()
  if(name MATCHES "\\.(png|jpg|jpeg)$")
    execute_process(COMMAND ${SAME_PIXELS} ${a} ${b} RESULT_VARIABLE same OUTPUT_VARIABLE why ERROR_VARIABLE why)
    if(same EQUAL 0)
      message("${name}: the same pixels in other bytes")
    else()
      list(APPEND failures "${name}: ${why}")
    endif()
    continue()
  endif()
  masked_text(${a} arm64 a_text)
  masked_text(${b} native b_text)
  if(NOT a_text STREQUAL b_text)
    list(APPEND failures "${name} differs (diff -r ${OUT}/arm64 ${OUT}/native)")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${SCRIPT} ends otherwise on arm64 than here:\n${text}")
endif()
