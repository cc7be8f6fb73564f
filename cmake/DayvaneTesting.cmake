# One test executable per unit, registered with CTest under its own name. The suite runs in
# parallel (ctest -j): each test works in folders and on an X display of its own. Labels pick
# out kinds of tests:
#   x11      the real program on an X server of its own (Xvfb)
#   widget   real widgets on Qt's offscreen platform
#   package  the desktop files, the installed layout and the Debian package
#   stress   processes killed mid-save and saves racing each other, many times over
#   fuzz     the fuzz targets' corpora and findings replayed (the fuzz build only)
#   online   the calendar server's client against a real Radicale on a free loopback port
# The sanitizer pass of scripts/test.sh leaves out package and stress: they look at files and
# timing, not memory, and run in the ordinary build.
find_package(GTest REQUIRED)

# dayvane_add_gtest(NAME SOURCES... LIBS ...)
function(dayvane_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # No moc pass: these tests declare no Qt objects, and most of them link no Qt at all.
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE DAYVANE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  add_test(NAME ${name} COMMAND ${name})
endfunction()

# dayvane_add_widget_test(NAME SOURCES...): real widgets on Qt's offscreen platform, so no
# display is needed; the outside world comes from the fakes in tests/shell, and the keys and
# clicks from QTest.
function(dayvane_add_widget_test name)
  add_executable(${name} ${ARGN} ${PROJECT_SOURCE_DIR}/tests/shell/widget_test_main.cpp)
  target_link_libraries(${name} PRIVATE dayvane_app Qt6::Test GTest::gtest)
  target_compile_definitions(${name} PRIVATE DAYVANE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS widget)
endfunction()

# dayvane_add_window_script(NAME SCRIPT TIMEOUT): the real program on a real X server (Xvfb),
# driven by its keyboard; the script takes the program and the sample files.
function(dayvane_add_window_script name script timeout)
  add_test(NAME ${name}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/${script} $<TARGET_FILE:dayvane> ${PROJECT_SOURCE_DIR}/examples)
  set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout} LABELS x11)
endfunction()
