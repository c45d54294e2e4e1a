# Starts the game for the window with no display named: it must say so and stop at once (exit 1),
# never fall back to a window that is drawn nowhere and run on in silence.
#   cmake -DGATEBEAT=<gatebeat> -DWORK=<scratch folder> -P NoDisplayRun.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
          "${GATEBEAT}" --song 0 --offline --data-dir "${WORK}/data"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
if(NOT code STREQUAL "1")
  message(FATAL_ERROR "without a display the game exited with \"${code}\" instead of 1\n${out}\n${err}")
endif()
if(NOT err MATCHES "no display" OR NOT err MATCHES "--headless")
  message(FATAL_ERROR "without a display the game did not say so and how to go on\n${err}")
endif()
