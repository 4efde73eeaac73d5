# GoogleTest for a cross build: Debian's sources (package googletest) built
# with the cross compiler. They name their targets GTest::gtest and
# GTest::gtest_main, as find_package(GTest) does.
set(QH_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
if(NOT EXISTS ${QH_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${QH_GOOGLETEST_SOURCE} (Debian package googletest)")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# On Windows GoogleTest locks with the system's own primitives.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(${QH_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# Our warning flags are for our code.
target_compile_options(gtest PRIVATE -w)
target_compile_options(gtest_main PRIVATE -w)
