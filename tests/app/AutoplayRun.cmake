# Runs the built game headless with the scripted player on a built-in song and checks its lines.
#   cmake -DGATEBEAT=<path of gatebeat> -DWORK=<scratch folder> -DMISS=<gate or empty> -P AutoplayRun.cmake
# Without MISS the tutorial song must be won and the process must end with 0. With MISS the run
# must reach Continue at that gate (what follows depends on the revive rules; the process ends on
# its own either way).
file(REMOVE_RECURSE "${WORK}")
set(args --headless --autoplay --song 0 --data-dir "${WORK}" --offline --seed 7)
if(MISS)
  list(APPEND args --autoplay-miss ${MISS})
endif()
execute_process(COMMAND "${GATEBEAT}" ${args} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT out MATCHES "result song=0 state=[A-Za-z]+ score=[0-9]+ stars=[0-3] gems=[0-9]+ perfect=[0-9]+ great=[0-9]+ drift_ms=[0-9.]+\n")
  message(FATAL_ERROR "no result line (exit ${code}):\n${out}\n${err}")
endif()
if(MISS)
  if(NOT out MATCHES "autoplay state=Continue gate=${MISS}\n")
    message(FATAL_ERROR "the run did not reach Continue at gate ${MISS} (exit ${code}):\n${out}")
  endif()
else()
  if(NOT code STREQUAL "0" OR NOT out MATCHES "state=Win")
    message(FATAL_ERROR "the tutorial song was not won (exit ${code}):\n${out}\n${err}")
  endif()
endif()
