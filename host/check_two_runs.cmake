# Runs EXE twice on one writable folder DIR (emptied first), as one device started twice: the
# first run with FIRST_ARGS, the second with SECOND_ARGS (;-lists). Each run's output must match
# every |-separated regex of FIRST_LINES / SECOND_LINES and none of FIRST_REJECT /
# SECOND_REJECT; the exit statuses are not checked here (check_run.cmake covers them).
include(${CMAKE_CURRENT_LIST_DIR}/check_lines.cmake)
file(REMOVE_RECURSE "${DIR}")
set(failed FALSE)
foreach(run FIRST SECOND)
  execute_process(COMMAND ${EXE} --data-dir ${DIR} ${${run}_ARGS}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  set(all_${run} "${out}${err}")
  check_lines("${all_${run}}" "${${run}_LINES}" "${${run}_REJECT}" "${run} run, ")
endforeach()
file(REMOVE_RECURSE "${DIR}")
if(failed)
  message("---- first run ----\n${all_FIRST}\n---- second run ----\n${all_SECOND}")
  message(FATAL_ERROR "the two cafe-host runs did not go as expected")
endif()
