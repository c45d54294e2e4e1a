# gatebeat_library(<name> [SOURCES ...] [DEPS ...])
# One static library per folder; the project root is the include root ("engine/GameObject.h").
function(gatebeat_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# gatebeat_test(<name> [SOURCES ...] [DEPS ...]) — one GoogleTest executable per folder.
function(gatebeat_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    GATEBEAT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    GATEBEAT_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120
    ENVIRONMENT "GATEBEAT_ASSETS=${PROJECT_SOURCE_DIR}/assets")
endfunction()
