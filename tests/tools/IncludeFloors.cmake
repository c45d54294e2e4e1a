# Runs tools/include_floors.py on a small tree and checks what it reports and when it fails.
#   cmake -DPYTHON=<python3> -DSCRIPT=<include_floors.py> -DWORK=<scratch folder> -P IncludeFloors.cmake
file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/tree/data/Store.cpp"
  "#include \"data/Store.h\"\n#include \"engine/Debug.h\"\n#include \"core/Clock.h\"\n#include \"services/Ads.h\"\n")
file(WRITE "${WORK}/tree/core/Clock.h" "#pragma once\n  #  include \"chart/Note.h\"\n#include <string>\n")
file(WRITE "${WORK}/tree/chart/Note.h" "#pragma once\n#include \"engine/Time.h\"\n")
file(WRITE "${WORK}/tree/app/main.cpp" "#include \"console/Console.h\"\n#include \"menus/Home.h\"\n")

# The tests of a folder: game headers, fixtures of other test folders and shared test headers,
# each judged by the floor it stands on or reaches.
file(WRITE "${WORK}/tests-tree/tests/support/Harness.h" "#pragma once\n#include \"engine/Engine.h\"\n")
file(WRITE "${WORK}/tests-tree/tests/support/Events.h"
  "#pragma once\n#include \"tests/support/Harness.h\"\n#include \"Calls.h\"\n")
file(WRITE "${WORK}/tests-tree/tests/support/Calls.h" "#pragma once\n#include \"services/Analytics.h\"\n")
file(WRITE "${WORK}/tests-tree/tests/support/Harness.cpp"
  "#include \"tests/support/Harness.h\"\n#include \"tests/support/Events.h\"\n#include \"platform/Device.h\"\n")
file(WRITE "${WORK}/tests-tree/tests/services/AdsKit.h" "#pragma once\n#include \"tests/support/Events.h\"\n")
file(WRITE "${WORK}/tests-tree/tests/data/StoreTest.cpp"
  "#include \"data/Store.h\"\n#include \"core/Clock.h\"\n#include \"tests/support/Harness.h\"\n#include \"tests/chart/Notes.h\"\n"
  "#include \"tests/support/Events.h\"\n#include \"tests/services/AdsKit.h\"\n#include \"menus/Home.h\"\n#include \"Local.h\"\n")
file(WRITE "${WORK}/tests-tree/tests/play/RunTest.cpp"
  "#include \"tests/support/Events.h\"\n#include \"tests/services/AdsKit.h\"\n#include \"play/Run.h\"\n")
file(WRITE "${WORK}/tests-tree/tests/fuzz/chart_fuzz.cpp" "#include \"menus/Home.h\"\n")

function(run_floors expected_code)
  run_floors_in(tree ${expected_code} ${ARGN})
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(run_floors_in tree expected_code)
  execute_process(COMMAND "${PYTHON}" "${SCRIPT}" --root "${WORK}/${tree}" ${ARGN}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  if(NOT code STREQUAL "${expected_code}")
    message(FATAL_ERROR "`include_floors.py ${ARGN}` exited with ${code}, expected ${expected_code}\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(expect_match text pattern)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "expected to find ${pattern} in:\n${text}")
  endif()
endfunction()

# Without --check it only lists: the include up (data -> services) and the one across (core and
# chart share a floor, neither stands on the other); downward ones are not listed.
run_floors(0)
expect_match("${out}" "^core/Clock.h:2 -> chart/Note.h\ndata/Store.cpp:4 -> services/Ads.h\n")
expect_match("${out}" "\ncore -> chart: 1\ndata -> services: 1\n2 upward includes, 0 of them known, 2 new\n$")

run_floors(1 --check)

# Known offenders pass; one that is not on the list still fails; a stale entry is named.
file(WRITE "${WORK}/some.allow" "# known\ndata/Store.cpp -> services/Ads.h\n")
run_floors(1 --check --allow "${WORK}/some.allow")
expect_match("${out}" "data/Store.cpp:4 -> services/Ads.h \\(known\\)\n")

run_floors(0 --write-allow "${WORK}/all.allow")
file(APPEND "${WORK}/all.allow" "data/Gone.cpp -> menus/Home.h\n")
run_floors(0 --check --allow "${WORK}/all.allow")
expect_match("${out}" "2 of them known, 0 new\nno longer included, remove from the allow-list: data/Gone.cpp -> menus/Home.h\n$")

# A malformed allow-list is an error, not an empty list.
file(WRITE "${WORK}/bad.allow" "data/Store.cpp services/Ads.h\n")
run_floors(2 --check --allow "${WORK}/bad.allow")

# A test reaches up through a game header, a shared header (named with the floor it reaches) or
# another folder's fixture; the harness library's own sources stand on the engine floor. Test
# folders outside the floors (fuzz) are not read.
run_floors_in(tests-tree 1 --check)
expect_match("${out}" "^tests/data/StoreTest.cpp:5 -> tests/support/Events.h \\(reaches services\\)\n"
  "tests/data/StoreTest.cpp:6 -> tests/services/AdsKit.h\n"
  "tests/data/StoreTest.cpp:7 -> menus/Home.h\n"
  "tests/support/Harness.cpp:2 -> tests/support/Events.h \\(reaches services\\)\n"
  "tests/support/Harness.cpp:3 -> platform/Device.h\n"
  "tests/support -> platform: 1\ntests/support -> services: 1\n"
  "tests/data -> services: 2\ntests/data -> menus: 1\n5 upward includes, 0 of them known, 5 new\n$")
