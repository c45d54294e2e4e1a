# Runs the built game headless on a catalog song whose chart has no note in its tab: the song
# must fail to load with the load-failure message and the process must end with a non-zero exit,
# never roll on without gates; started from the home screen's CD it ends the same way, at once.
#   cmake -DGATEBEAT=<path of gatebeat> -DASSETS=<assets folder> -DFIXTURES=<tests/fixtures> -DWORK=<scratch folder> -P NoNotesSongRun.cmake
# The song is a cached network song: its row in the kept catalog, its audio (a built-in song's)
# and its chart (notes in the Hard tab only) in the data folder.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(STRINGS "${ASSETS}/Resources/dataConfig.csv" lines LIMIT_COUNT 5)
list(JOIN lines "\n" head)
file(WRITE "${WORK}/dataConfig.csv"
     "${head}\n1,hard_only,No Notes,free,http://127.0.0.1:9/content/hard_only.mp3,,2,0,0,0,1,1/8,pop,,,,Gatebeat,,90\n")
file(COPY_FILE "${ASSETS}/StreamingAssets/Archive/first_steps.mp3" "${WORK}/hard_only.mp3")
file(COPY_FILE "${FIXTURES}/chart/hard_only.bin" "${WORK}/hard_only.bin")

execute_process(COMMAND "${GATEBEAT}" --headless --autoplay --song 0 --data-dir "${WORK}" --offline --seed 7
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(code STREQUAL "0" OR NOT code MATCHES "^[0-9]+$")
  message(FATAL_ERROR "expected a non-zero exit, got '${code}':\n${out}\n${err}")
endif()
if(NOT err MATCHES "gatebeat: the song did not load: Song load fail!")
  message(FATAL_ERROR "no load-failure line (exit ${code}):\n${out}\n${err}")
endif()
if(out MATCHES "result song=")
  message(FATAL_ERROR "a run was played:\n${out}")
endif()

# The failed start left the song current: a scripted home run presses the CD on it.
execute_process(COMMAND "${GATEBEAT}" --headless --autoplay --cd-runs 1 --data-dir "${WORK}" --offline --seed 7
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT code STREQUAL "1" OR NOT err MATCHES "gatebeat: [^\n]*the song did not load: Song load fail! song=0")
  message(FATAL_ERROR "a CD start that does not load should end with the load failure (exit ${code}):\n${out}\n${err}")
endif()
if(out MATCHES "result song=")
  message(FATAL_ERROR "a run was played from the CD:\n${out}")
endif()
