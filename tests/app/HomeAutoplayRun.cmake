# Runs the built game headless without --song: a fresh install plays its tutorial, comes home,
# starts the current song from the home screen's CD with the scripted player and comes home again.
#   cmake -DGATEBEAT=<path of gatebeat> -DWORK=<scratch folder> -P HomeAutoplayRun.cmake
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${GATEBEAT}" --headless --autoplay --cd-runs 1 --data-dir "${WORK}" --offline --seed 5
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT code STREQUAL "0")
  message(FATAL_ERROR "the home run did not finish (exit ${code}):\n${out}\n${err}")
endif()
set(result "result song=0 state=Win score=[0-9]+ stars=[0-3] gems=[0-9]+ perfect=[0-9]+ great=[0-9]+ drift_ms=[0-9.]+\n")
if(NOT out MATCHES "${result}home shown song=0\ncd pressed song=0\n${result}home shown song=0\n")
  message(FATAL_ERROR "expected the tutorial, home, a start from the CD and home again:\n${out}")
endif()
