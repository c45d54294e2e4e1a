# A headless run that hits a wall with no free revive takes the revive that costs a rewarded video:
# the ad network's stand-in plays it (no internet needed, and no --offline, which would rightly
# refuse the video), the run revives and plays on to its end.
#   cmake -DGATEBEAT=<path of gatebeat> -DWORK=<scratch folder> -P ReviveAdRun.cmake
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${GATEBEAT}" --headless --autoplay --autoplay-revive-ad --autoplay-miss 5 --song 1
                        --data-dir "${WORK}" --seed 7
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT code STREQUAL "0" OR NOT out MATCHES "autoplay state=Continue gate=5\n" OR NOT out MATCHES "result song=1 state=Win ")
  message(FATAL_ERROR "the run did not revive and win (exit ${code}):\n${out}\n${err}")
endif()

file(STRINGS "${WORK}/analytics/cloud.jsonl" cloud)
set(names "")
foreach(line IN LISTS cloud)
  if(line MATCHES "^{\"event\":\"([A-Za-z_]+)\"")
    list(APPEND names "${CMAKE_MATCH_1}")
  endif()
endforeach()
# The video's events in their order, the revive granted before the video's finish.
set(expected VideoAds_Show_Ready VideoAds_Request VideoAds_Click VideoAds_Show VideoAds_End song_revive VideoAds_Finish)
set(at -1)
foreach(event IN LISTS expected)
  math(EXPR from "${at} + 1")
  list(LENGTH names count)
  list(SUBLIST names ${from} ${count} rest)
  list(FIND rest "${event}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "no ${event} after the events before it in cloud.jsonl:\n${names}")
  endif()
  math(EXPR at "${from} + ${found}")
endforeach()
