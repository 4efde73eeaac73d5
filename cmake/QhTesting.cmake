# Registration of the test suites, the same in every folder of tests/.
#
#   qh_add_gtest(NAME SOURCES file... LIBS lib... [DEFINITIONS def...]
#                [ENVIRONMENT var=value...])
#     A GoogleTest program; its tests are listed one by one in CTest.
#     Linked with GTest::gtest_main unless LIBS names GTest::gtest.
#
#   qh_add_qttest(NAME SOURCES file... LIBS lib... [DEFINITIONS def...]
#                 [TIMEOUT seconds] [ENVIRONMENT var=value...] [NO_TEST])
#     A QtTest program on the offscreen platform, with moc for its test
#     class. NO_TEST builds it without registering it, for a suite that
#     registers several runs of itself.
#
# Both link the shared test helpers of tests/common (the example config.ini,
# the MainWindow fixture) and let layout tables name only the fields a
# control sets.

set(QH_TEST_COMMON_DIR ${CMAKE_SOURCE_DIR}/tests/common)

# The example config.ini, built into the C++ tests as text; the Python
# process tests read the same file (tests/process/qhproc.py).
set(QH_EXAMPLE_CONFIG ${QH_TEST_COMMON_DIR}/example_config.ini.in)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QH_EXAMPLE_CONFIG})
file(READ ${QH_EXAMPLE_CONFIG} QH_EXAMPLE_CONFIG_TEXT)
configure_file(${QH_TEST_COMMON_DIR}/example_config_text.h.in
               ${CMAKE_BINARY_DIR}/tests/common/example_config_text.h @ONLY)

function(qh_test_common target)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_BINARY_DIR}/tests)
  if(NOT MSVC)
    target_compile_options(${target} PRIVATE -Wno-missing-field-initializers)
  endif()
endfunction()

function(qh_add_gtest name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;LIBS;DEFINITIONS;ENVIRONMENT")
  add_executable(${name} ${ARG_SOURCES})
  qh_test_common(${name})
  set(libs ${ARG_LIBS})
  if(NOT "GTest::gtest" IN_LIST libs)
    list(APPEND libs GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${libs})
  if(ARG_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
  endif()
  # Listing the tests starts the program once; under Wine that is slow.
  if(ARG_ENVIRONMENT)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

function(qh_add_qttest name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "NO_TEST" "TIMEOUT" "SOURCES;LIBS;DEFINITIONS;ENVIRONMENT")
  add_executable(${name} ${ARG_SOURCES})
  qh_test_common(${name})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Widgets Qt6::Test)
  if(ARG_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
  endif()
  if(ARG_NO_TEST)
    return()
  endif()
  set(environment QT_QPA_PLATFORM=offscreen ${ARG_ENVIRONMENT})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
  if(ARG_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  endif()
endfunction()
