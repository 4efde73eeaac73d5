# Registration of the test suites, the same in every folder of tests/.
#
#   qh_add_gtest(NAME SOURCES file... LIBS lib... [DEFINITIONS def...]
#                [ENVIRONMENT var=value...])
#     A GoogleTest program; its tests are listed one by one in CTest. In the
#     Windows cross build the program is one CTest entry instead, run once
#     under Wine and judged by its XML report (tests/win32/run_gtest.py).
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

# The TLS key pairs of the loopback mail servers, made once when the build is
# configured instead of a fresh RSA key for each test program: "trusted" is
# the one the mail tests tell the client to trust, "other" one it does not
# trust. Certificates for 127.0.0.1, valid for ten years.
set(QH_TEST_TLS_DIR ${CMAKE_BINARY_DIR}/tests/tls)
foreach(pair trusted other)
  if(NOT EXISTS ${QH_TEST_TLS_DIR}/${pair}-cert.pem)
    file(MAKE_DIRECTORY ${QH_TEST_TLS_DIR})
    execute_process(
      COMMAND openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj /CN=127.0.0.1
              -addext subjectAltName=IP:127.0.0.1
              -keyout ${QH_TEST_TLS_DIR}/${pair}-key.pem -out ${QH_TEST_TLS_DIR}/${pair}-cert.pem
      RESULT_VARIABLE made OUTPUT_QUIET ERROR_QUIET)
    if(NOT made EQUAL 0)
      message(FATAL_ERROR "openssl could not make the tests' TLS key pair")
    endif()
  endif()
endforeach()

# The Python process tests run on Debian's python3 (python3-xlib).
find_program(QH_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# The program the process and package tests start, with config.ini beside
# it: this tree's own unless QH_PROGRAM_TREE names another build tree (the
# sanitizer tree's tests start the release tree's program, the one the
# packages ship).
set(QH_PROGRAM_TREE "" CACHE PATH "Build tree whose program the process and package tests start (empty: this one)")
if(QH_PROGRAM_TREE)
  set(QH_TESTED_TREE ${QH_PROGRAM_TREE})
  set(QH_TESTED_PROGRAM ${QH_PROGRAM_TREE}/bin/qinghe-calculator)
else()
  set(QH_TESTED_TREE ${CMAKE_BINARY_DIR})
  set(QH_TESTED_PROGRAM $<TARGET_FILE:qinghe-calculator>)
endif()

function(qh_test_common target)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_BINARY_DIR}/tests)
  if(TARGET qh_toolkit_testing)
    target_link_libraries(${target} PRIVATE qh_toolkit_testing)
  endif()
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
  if(CMAKE_CROSSCOMPILING)
    # Each start of a program under Wine costs a second or more: the whole
    # program runs once, and its XML report says what passed.
    add_test(NAME ${name}
      COMMAND ${QH_PYTHON3} ${CMAKE_SOURCE_DIR}/tests/win32/run_gtest.py
              ${CMAKE_CURRENT_BINARY_DIR}/${name}.xml ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}>)
    if(ARG_ENVIRONMENT)
      set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
    endif()
  elseif(ARG_ENVIRONMENT)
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
