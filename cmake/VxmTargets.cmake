# Helpers shared by every folder's CMakeLists.
include(VxmFences)

# Warnings for our own code, as errors on every target: core, GUI, tests, benchmarks and
# fuzz targets alike, so a warning can never pile up unseen.
function(vxm_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Werror)
endfunction()

function(vxm_core_warnings target)
  vxm_warnings(${target})
endfunction()

# vxm_library(NAME [CORE] SOURCES ... [LINKS ...] [INSIDE_LINKS ...])
# A static library of one folder. It sees, and shows its users, only its folders of the
# layer table and what their rows allow (vxm_fence); INSIDE_LINKS are the libraries of the
# entries its row keeps "(inside only)": linked, but their headers are not shown to its
# users. CORE libraries must not see Qt: the check below fails the configure step when one
# of their sources includes a Qt header.
function(vxm_library name)
  cmake_parse_arguments(ARG "CORE" "" "SOURCES;LINKS;INSIDE_LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  if(ARG_INSIDE_LINKS)
    target_link_libraries(${name} PRIVATE ${ARG_INSIDE_LINKS})
  endif()
  vxm_fence(${name} PUBLIC SOURCES ${ARG_SOURCES})
  if(ARG_CORE)
    # No Qt, so nothing for moc: skip the per-target moc scan and its empty compile.
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    vxm_core_warnings(${name})
    foreach(src IN LISTS ARG_SOURCES)
      get_filename_component(abs ${src} ABSOLUTE)
      if(EXISTS ${abs})
        file(STRINGS ${abs} qt_includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]Q")
        if(qt_includes)
          message(FATAL_ERROR "${src} is in a Qt-free library (${name}) but includes Qt: ${qt_includes}")
        endif()
      endif()
    endforeach()
  else()
    vxm_warnings(${name})
    list(LENGTH ARG_SOURCES count)
    if(count GREATER_EQUAL 8)
      vxm_qt_pch(${name})
    endif()
  endif()
endfunction()

# vxm_qt_pch(TARGET [HEADERS ...]): the Qt headers the window code includes most (and the
# HEADERS given), compiled once per target instead of once for every source file (VXM_PCH;
# the small Qt libraries go without, a header of their own would cost more than it saves).
# With line tables only (-g1, the default) vxm_controls' sources compiled from scratch took
# about 45 % less time with it, vxm_res's string tables about 10 % less. With full debug
# information (VXM_FULL_DEBUG_INFO) the compiled header is about 190 MB and loading it into
# every compile cost more processor time than parsing the headers, so VXM_PCH is off then
# by default. A compiled header is never the same file twice, so ccache is told to hash a
# small .sum file beside it instead (CCACHE_PCH_EXTSUM in the launcher): the .sum names what
# the header holds (the list, the Qt and compiler versions; each source's own flags are
# hashed anyway), and the objects built with it are found again by every checkout and every
# fresh build folder.
set(VXM_QT_PCH_HEADERS
  <QApplication> <QDialog> <QFontMetrics> <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QMenu>
  <QMouseEvent> <QPainter> <QPainterPath> <QPixmap> <QPushButton> <QString> <QTimer> <QWidget>)
function(vxm_qt_pch target)
  if(NOT VXM_PCH)
    return()
  endif()
  set(list ${VXM_QT_PCH_HEADERS} ${ARGN})
  target_precompile_headers(${target} PRIVATE ${list})
  get_target_property(dir ${target} BINARY_DIR)
  string(JOIN " " headers ${list})
  file(GENERATE OUTPUT ${dir}/CMakeFiles/${target}.dir/cmake_pch.hxx.gch.sum
    CONTENT "${headers} Qt ${Qt6_VERSION} ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} $<CONFIG>\n")
endfunction()

# The tests' own sources are compiled at -O1 in the optimised builds: the code under test
# keeps -O2 in its libraries, and the test files (GoogleTest's macros expand to much code
# that runs once) compile about a quarter faster at -O1 without the tests running slower.
function(vxm_test_optimisation target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
endfunction()

# vxm_test_paths(TARGET FILES source... DEFINITIONS NAME="value"...)
# Paths of this checkout that a test needs (a folder of the sources, a built program), as
# definitions of the target's sources that use them. On the target's whole command line
# they made every object of the target differ between two checkouts of one commit, so that
# ccache found none of them in a fresh clone; now only these sources compile again there.
function(vxm_test_paths target)
  cmake_parse_arguments(ARG "" "" "FILES;DEFINITIONS" ${ARGN})
  set_property(SOURCE ${ARG_FILES} TARGET_DIRECTORY ${target}
    APPEND PROPERTY COMPILE_DEFINITIONS ${ARG_DEFINITIONS})
endfunction()

# vxm_test(NAME LABEL label SOURCES ... LINKS ... [GUI])
# A GoogleTest executable whose tests are registered one by one with CTest under a label.
# GUI tests get a QApplication (offscreen unless the caller chose a platform). The test
# mains set the rest of what a test needs (tests/TestEnvironment.h: the loopback guard, the
# device on 127.0.0.1, the clock scaled to 0.01 unless VXM350_TIME_SCALE is set, a settings
# file of the process's own), so that ctest, scripts/test and one binary run alike; CTest's
# ENVIRONMENT only carries the guard flag, because a list of several variables does not
# survive test discovery.
include(GoogleTest)
function(vxm_test name)
  cmake_parse_arguments(ARG "GUI" "LABEL" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  vxm_warnings(${name})
  vxm_test_optimisation(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE vxm_top_fence)
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE ${ARG_LINKS} vxm_test_gui_main GTest::gmock Qt6::Test)
    list(LENGTH ARG_SOURCES count)
    if(count GREATER_EQUAL 8)
      vxm_qt_pch(${name} <gtest/gtest.h>)
    endif()
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LINKS} vxm_test_main GTest::gmock)
    # A test without the GUI has no Qt classes: no moc scan for it.
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 30
    PROPERTIES LABELS ${ARG_LABEL} TIMEOUT 120
               ENVIRONMENT VXM350_LOOPBACK_ONLY=1)
endfunction()
