# Runs the built game the way CI and a machine without a display do, and checks what it leaves.
#   cmake -DGATEBEAT=<path of gatebeat> -DWORK=<scratch folder> -P HeadlessRun.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(expect_run expected_code)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  if(NOT code STREQUAL "${expected_code}")
    message(FATAL_ERROR "`${ARGN}` exited with ${code}, expected ${expected_code}\n${out}\n${err}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

# A fixed number of frames: exits 0 and leaves the key-value store.
expect_run(0 "${GATEBEAT}" --headless --data-dir "${WORK}/frames" --frames 60 --seed 7 --offline)
if(NOT EXISTS "${WORK}/frames/prefs.db")
  message(FATAL_ERROR "no prefs.db in ${WORK}/frames after a headless run")
endif()
# A second run of the same folder is a second session of the same install.
expect_run(0 "${GATEBEAT}" --headless --data-dir "${WORK}/frames" --frames 5)

# A remote configuration nested 70,000 levels deep (140 KB, well under its size cap) is refused
# as a failed fetch; the game starts as usual.
string(REPEAT "[" 70000 open)
string(REPEAT "]" 70000 close)
file(WRITE "${WORK}/deep/remote_config.json" "{\"ScrollConfig\": 2, \"x\": ${open}${close}}")
expect_run(0 "${GATEBEAT}" --headless --data-dir "${WORK}/deep" --frames 200 --seed 7)
if(NOT EXISTS "${WORK}/deep/prefs.db")
  message(FATAL_ERROR "no prefs.db after a start with a deeply nested remote configuration")
endif()

# SIGTERM ends an unlimited run cleanly.
expect_run(0 timeout --preserve-status -s TERM 1 "${GATEBEAT}" --headless --data-dir "${WORK}/signal")
if(NOT EXISTS "${WORK}/signal/prefs.db")
  message(FATAL_ERROR "no prefs.db in ${WORK}/signal after SIGTERM")
endif()

expect_run(0 "${GATEBEAT}" --help)
if(NOT last_output MATCHES "--data-dir DIR" OR NOT last_output MATCHES "--frames N")
  message(FATAL_ERROR "--help does not list the options:\n${last_output}")
endif()
expect_run(2 "${GATEBEAT}" --frames many)
expect_run(2 "${GATEBEAT}" --no-such-option)
# The window's options are checked before anything opens.
expect_run(2 "${GATEBEAT}" --size 540)
expect_run(2 "${GATEBEAT}" --size 20x20)
expect_run(2 "${GATEBEAT}" --headless --screenshot "${WORK}/x.png")
expect_run(2 "${GATEBEAT}" --at 3)
expect_run(2 "${GATEBEAT}" --screenshot "${WORK}/x.png" --at soon)
