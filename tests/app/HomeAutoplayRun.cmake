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

# A locked song as the current one: the CD opens its unlock panel, which nobody closes. The run
# has to end by itself, with a message and a failing exit code.
set(locked "${WORK}-locked")
file(REMOVE_RECURSE "${locked}")
execute_process(COMMAND "${GATEBEAT}" --headless --autoplay --song 2 --data-dir "${locked}" --offline --seed 5
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT code STREQUAL "0")
  message(FATAL_ERROR "the run of song 2 did not finish (exit ${code}):\n${out}\n${err}")
endif()
execute_process(COMMAND "${GATEBEAT}" --headless --autoplay --cd-runs 1 --data-dir "${locked}" --offline --seed 5
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT code STREQUAL "1" OR NOT err MATCHES "gatebeat: the scripted run cannot go on: pressing the CD started no run")
  message(FATAL_ERROR "a CD press that opens a panel should end the run (exit ${code}):\n${out}\n${err}")
endif()
