# An offline first run of the built game reaches the menu from the built-in catalog, and the cloud
# analytics log holds the opening events.
#   cmake -DGATEBEAT=<path of gatebeat> -DWORK=<scratch folder> -P StartUpRun.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

execute_process(COMMAND "${GATEBEAT}" --headless --data-dir "${WORK}/data" --offline --frames 300 --seed 3
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "gatebeat exited with ${code}\n${out}\n${err}")
endif()
if(NOT err MATCHES "start-up done, opening the menu")
  message(FATAL_ERROR "the run did not open the menu:\n${err}")
endif()
if(err MATCHES "catalog cannot be read" OR err MATCHES "built-in catalog")
  message(FATAL_ERROR "the built-in catalog did not parse:\n${err}")
endif()

set(cloud "${WORK}/data/analytics/cloud.jsonl")
if(NOT EXISTS "${cloud}")
  message(FATAL_ERROR "no ${cloud} after an offline run")
endif()
file(STRINGS "${cloud}" events)
foreach(expected open_game zyl_logo headphone_suggestion)
  list(FIND events "{\"event\":\"${expected}\",\"params\":null}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${cloud} has no ${expected}:\n${events}")
  endif()
endforeach()
