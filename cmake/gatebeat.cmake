# gatebeat_library(<name> [SOURCES ...] [DEPS ...])
# One static library per folder; the project root is the include root ("engine/GameObject.h").
function(gatebeat_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  # DEPS are the libraries of lower floors this one includes (tools/include_floors.py); they form
  # no cycle, so each static library appears once on a link line.
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# gatebeat_test(<name> [SOURCES ...] [DEPS ...]) — one GoogleTest executable per folder.
function(gatebeat_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(TARGET gatebeat_test_product_name)
    target_link_libraries(${name} PRIVATE gatebeat_test_product_name)
  endif()
  target_compile_definitions(${name} PRIVATE
    GATEBEAT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    GATEBEAT_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120
    ENVIRONMENT "GATEBEAT_ASSETS=${PROJECT_SOURCE_DIR}/assets;XDG_DATA_HOME=${PROJECT_BINARY_DIR}/test-data-home")
endfunction()

# gatebeat_folder_library(<name> DEPS ...) — a library of every .cpp in the calling folder (recursive).
function(gatebeat_folder_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  gatebeat_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
endfunction()

# gatebeat_folder_tests([DEPS ...]) — tests/<folder>/*.cpp become the executable test_<folder>,
# linked with the folder's own library (which brings the lower floors it includes), the libraries
# of lower floors named in DEPS, and the harness. Nothing of a higher floor is linked, so a test
# that reaches up does not build (and tools/include_floors.py names its include).
function(gatebeat_folder_tests)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  gatebeat_test(test_${folder} SOURCES ${sources} DEPS ${folder} ${ARG_DEPS} gatebeat_test_support)
endfunction()
