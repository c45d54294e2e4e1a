# Plays a built-in song with the scripted player in a virtual X display and checks that the
# screenshot shows a drawn frame (many colours, not one flat fill). No sound device is needed.
#   cmake -DGATEBEAT=<gatebeat> -DPNG_CHECK=<gatebeat_png_check> -DWORK=<scratch folder> -P XvfbScreenshot.cmake
# Without xvfb-run the test reports itself skipped.
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message("SKIPPED: xvfb-run is not installed (Debian package xvfb)")
  return()
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
set(shot "${WORK}/out.png")

execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" "${GATEBEAT}" --autoplay --song 0
          --screenshot "${shot}" --at 6 --offline --data-dir "${WORK}/data"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 100)
if(NOT code STREQUAL "0")
  message(FATAL_ERROR "gatebeat under xvfb-run exited with ${code}\n${out}\n${err}")
endif()
if(NOT EXISTS "${shot}")
  message(FATAL_ERROR "no screenshot at ${shot}\n${out}\n${err}")
endif()
execute_process(COMMAND "${PNG_CHECK}" "${shot}" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT code STREQUAL "0")
  message(FATAL_ERROR "the screenshot looks blank")
endif()
