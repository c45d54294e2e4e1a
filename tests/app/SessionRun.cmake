# Two headless launches into one folder: the first session's milestones reach the attribution
# back-end, and the foreground time of both launches is stored when each quits.
#   cmake -DGATEBEAT=<path of gatebeat> -DWORK=<scratch folder> -P SessionRun.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
find_program(SQLITE3 sqlite3 REQUIRED)

function(stored_total_time out)
  execute_process(COMMAND "${SQLITE3}" "${WORK}/data/prefs.db" "SELECT value FROM prefs WHERE key='total_time'"
    RESULT_VARIABLE code OUTPUT_VARIABLE value ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "cannot read total_time from prefs.db: ${err}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

foreach(launch 1 2)
  execute_process(COMMAND "${GATEBEAT}" --headless --data-dir "${WORK}/data" --offline --frames 150 --seed ${launch}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "launch ${launch} exited with ${code}\n${out}\n${err}")
  endif()
  stored_total_time(total)
  # 150 frames of 1/50 s: about 3 s of foreground time per launch.
  math(EXPR low "${launch} * 3 - 1")
  math(EXPR high "${launch} * 3 + 1")
  if(total STREQUAL "" OR total LESS ${low} OR total GREATER ${high})
    message(FATAL_ERROR "launch ${launch} stored total_time \"${total}\", not about ${launch} × 3 s")
  endif()
endforeach()

file(STRINGS "${WORK}/data/analytics/attribution.jsonl" attribution)
list(FIND attribution "{\"event\":\"session_start_1\",\"params\":{\"session_start_1\":\"1\"}}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "no session_start_1 in attribution.jsonl:\n${attribution}")
endif()
list(FIND attribution "{\"event\":\"lv_up_1\",\"params\":{\"lv_up_1\":\"1\"}}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "no lv_up_1 in attribution.jsonl:\n${attribution}")
endif()
