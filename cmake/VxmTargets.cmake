# Helpers shared by every folder's CMakeLists.
include(VxmFences)

# Warnings for our own code on every target: core, GUI, tests, benchmarks and fuzz targets
# alike. The project's scripts and CI build with VXM_WARNINGS_AS_ERRORS, so that a warning
# can never pile up unseen; a plain cmake build (a packager's, or another compiler's) only
# shows them, since a compiler we have not built with may warn where ours does not.
function(vxm_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(VXM_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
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
# HEADERS given), compiled once instead of once for every source file (VXM_PCH; the small Qt
# libraries go without, a header of their own would cost more than it saves). With line
# tables only (-g1, the default) vxm_controls' sources compiled from scratch took about 45 %
# less time with it, vxm_res's string tables about 10 % less. With full debug information
# (VXM_FULL_DEBUG_INFO) the compiled header is about 190 MB and loading it into every compile
# cost more processor time than parsing the headers, so VXM_PCH is off then by default.
# Two compiled headers serve every target (REUSE_FROM): one for the window libraries and
# one, with GoogleTest at the tests' -O1, for the larger widget tests. Each is built by a
# target of its own that compiles nothing else, with the flags its users share; the Qt
# modules' definitions that only some of them have (QT_PRINTSUPPORT_LIB, QT_TESTLIB_LIB ...)
# are read by none of the listed headers, so GCC takes the header for each of them. (One
# header per target cost the build ten more compiles of some 150 MB each.)
# A compiled header is never the same file twice, so ccache is told to hash a small .sum
# file beside it instead (CCACHE_PCH_EXTSUM in the launcher): the .sum names what the
# header holds (the list, the Qt and compiler versions; each source's own flags are hashed
# anyway), and the objects built with it are found again by every checkout and every fresh
# build folder.
set(VXM_QT_PCH_HEADERS
  <QApplication> <QDialog> <QFontMetrics> <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QMenu>
  <QMouseEvent> <QPainter> <QPainterPath> <QPixmap> <QPushButton> <QString> <QTimer> <QWidget>)
function(vxm_qt_pch target)
  if(NOT VXM_PCH)
    return()
  endif()
  if(ARGN)
    set(host vxm_qt_pch_tests)
  else()
    set(host vxm_qt_pch_windows)
  endif()
  if(NOT TARGET ${host})
    set(source ${CMAKE_BINARY_DIR}/${host}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Nothing but the precompiled header of ${host}.\n")
    add_library(${host} OBJECT ${source})
    set_target_properties(${host} PROPERTIES AUTOMOC OFF)
    vxm_warnings(${host})
    target_link_libraries(${host} PRIVATE Qt6::Widgets)
    if(ARGN)
      vxm_test_optimisation(${host})
      target_link_libraries(${host} PRIVATE GTest::gtest)
    endif()
    set(list ${VXM_QT_PCH_HEADERS} ${ARGN})
    target_precompile_headers(${host} PRIVATE ${list})
    get_target_property(dir ${host} BINARY_DIR)
    string(JOIN " " headers ${list})
    file(GENERATE OUTPUT ${dir}/CMakeFiles/${host}.dir/cmake_pch.hxx.gch.sum
      CONTENT "${headers} Qt ${Qt6_VERSION} ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} $<CONFIG>\n")
  endif()
  target_precompile_headers(${target} REUSE_FROM ${host})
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

# vxm_moc_only_where_needed(): AUTOMOC off for every program, test binary and test main of
# the project whose sources (and the headers of the same name beside them, which AUTOMOC
# reads too) declare no Q_OBJECT, Q_GADGET or Q_NAMESPACE: moc would find nothing there,
# but each such target still ran a moc step (a scan and a compiler run for moc's
# definitions) and compiled an empty file, some sixty of them in a build. Called once,
# after every folder is added. A class added with Q_OBJECT turns it back on at the next
# configure.
function(vxm_moc_only_where_needed)
  set(dirs ${PROJECT_SOURCE_DIR})
  set(targets)
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    get_property(dir_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND dirs ${subdirs})
    list(APPEND targets ${dir_targets})
  endwhile()
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    get_target_property(type ${target} TYPE)
    if(NOT automoc OR NOT (type STREQUAL "EXECUTABLE" OR target MATCHES "^vxm_test(_gui)?_main$"))
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(needed OFF)
    foreach(src IN LISTS sources)
      if(src MATCHES "\\$<")
        set(needed ON) # a source chosen at generation: leave moc to decide
        break()
      endif()
      cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE path)
      cmake_path(REPLACE_EXTENSION path LAST_ONLY .h OUTPUT_VARIABLE header)
      foreach(file IN ITEMS ${path} ${header})
        if(EXISTS ${file})
          file(STRINGS ${file} declared REGEX "Q_(OBJECT|GADGET|NAMESPACE)" LIMIT_COUNT 1)
          if(declared)
            set(needed ON)
          endif()
        endif()
      endforeach()
      if(needed)
        break()
      endif()
    endforeach()
    if(NOT needed)
      set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    endif()
  endforeach()
endfunction()
