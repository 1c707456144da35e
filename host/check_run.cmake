# Runs EXE with ARGS (a ;-list) and checks its exit status and output: every |-separated regex of
# EXPECT_LINES must match somewhere, none of REJECT_LINES may. The status must be EXPECT_EXIT, or
# ALT_EXIT when the output matches ALT_WHEN.
include(${CMAKE_CURRENT_LIST_DIR}/check_lines.cmake)
execute_process(COMMAND ${EXE} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
set(all "${out}${err}")
if(DEFINED ALT_WHEN AND all MATCHES "${ALT_WHEN}")
  set(EXPECT_EXIT ${ALT_EXIT})
endif()
set(failed FALSE)
if(NOT "${code}" STREQUAL "${EXPECT_EXIT}")
  message("exit status ${code}, expected ${EXPECT_EXIT}")
  set(failed TRUE)
endif()
check_lines("${all}" "${EXPECT_LINES}" "${REJECT_LINES}" "")
if(failed)
  message("---- output ----\n${all}")
  message(FATAL_ERROR "cafe-host run did not go as expected")
endif()
