# Pictures the home screen of a second start (the first start plays its tutorial) in a virtual X
# display and checks that the screenshot shows a drawn frame: the counters, the CD and the song name
# stand on a themed backdrop, so the picture has many colours and no flat fill.
#   cmake -DGATEBEAT=<gatebeat> -DPNG_CHECK=<gatebeat_png_check> -DWORK=<scratch folder> -P XvfbHomeScreenshot.cmake
# Without xvfb-run the test reports itself skipped.
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message("SKIPPED: xvfb-run is not installed (Debian package xvfb)")
  return()
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
set(shot "${WORK}/home.png")

# The first start: the tutorial begins, "FirstLogin" is stored and saved on the way out.
execute_process(COMMAND "${GATEBEAT}" --headless --frames 150 --offline --data-dir "${WORK}/data"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT code STREQUAL "0")
  message(FATAL_ERROR "the first start exited with ${code}\n${out}\n${err}")
endif()

execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" "${GATEBEAT}" --screenshot "${shot}" --at 4 --offline
          --data-dir "${WORK}/data"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 100)
if(NOT code STREQUAL "0" OR NOT EXISTS "${shot}")
  message(FATAL_ERROR "no home screenshot (exit ${code})\n${out}\n${err}")
endif()
execute_process(COMMAND "${PNG_CHECK}" "${shot}" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT code STREQUAL "0")
  message(FATAL_ERROR "the home screenshot looks blank")
endif()
