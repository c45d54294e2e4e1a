# Runs `gatebeat-tools catalog` on small catalogs and checks what it prints.
#   cmake -DTOOL=<path of gatebeat-tools> -DWORK=<scratch folder> -P CatalogTool.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(run_tool expected_code)
  execute_process(COMMAND "${TOOL}" ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  if(NOT code STREQUAL "${expected_code}")
    message(FATAL_ERROR "`gatebeat-tools ${ARGN}` exited with ${code}, expected ${expected_code}\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect_match text pattern)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "expected to find ${pattern} in:\n${text}")
  endif()
endfunction()

set(head "v,3\nm,mid\na,aid\ns,60\nheader\n")
# A plain song, then one served by the content service (column 13 set).
file(WRITE "${WORK}/two.csv"
  "${head}7,song,Title,free,https://cdn/a.mp3,https://cdn/a.bin,2,0,0,3,2,1/16,rock,,x,HOT,me,,128\n"
  "8,other,Other,ads,,,1,0,0,1,3,1/4,pop,Q8,x,,,,\n")

run_tool(0 catalog "${WORK}/two.csv")
string(REGEX MATCHALL "[^\n]+" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "plain mode: expected the settings and one song, got:\n${out}")
endif()
list(GET lines 0 settings)
if(NOT settings STREQUAL [[{"data_version":3,"mediation_id":"mid","attribution_id":"aid","sensitive_control":60}]])
  message(FATAL_ERROR "settings line: ${settings}")
endif()
list(GET lines 1 song)
# Fields in declared order; plain mode gives the fixed chart settings.
expect_match("${song}" [[^{"id":7,"Sort_By":0,"File_name":"song","Name_Song":"Title","Name_Band":"","Type_Unlock":"","Price":0,]])
expect_match("${song}" [["Line":0,"Tab":1,"GridSnap":1,"Category":6,"Qsm_id":"0","Tag":"HOT","author":"me","linkPreview":"","bpm":128.0}$]])

run_tool(0 catalog --qsm "${WORK}/two.csv")
string(REGEX MATCHALL "[^\n]+" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "content-service mode: expected the settings and two songs, got:\n${out}")
endif()
list(GET lines 2 song)
expect_match("${song}" [["Sort_By":1,.*"Type_Unlock":"ads".*"Line":1,"Tab":3,"GridSnap":0,"Category":3,"Qsm_id":"Q8".*"bpm":100.0}$]])

# A short row fails the whole catalog: nothing on stdout, the reason on stderr.
file(WRITE "${WORK}/short.csv" "${head}1,song,Title,free\n")
run_tool(1 catalog "${WORK}/short.csv")
if(NOT out STREQUAL "")
  message(FATAL_ERROR "a failing catalog printed:\n${out}")
endif()
expect_match("${err}" "catalog: .*short.csv: row 5 has 4 fields")

run_tool(1 catalog "${WORK}/missing.csv")
run_tool(2 catalog)
run_tool(2 nonsense)

# The catalog that ships with the game parses in both modes.
get_filename_component(source "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
run_tool(0 catalog "${source}/assets/Resources/dataConfig.csv")
run_tool(0 catalog --qsm "${source}/assets/Resources/dataConfig.csv")
