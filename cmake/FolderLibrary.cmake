# Every folder under src/ is one library target whose sources are the files
# found in it (new files are picked up at the next build).
# EXCLUDE names sub-folders that are libraries of their own.
function(quenor_folder_library target dir)
  cmake_parse_arguments(ARG "SHARED" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${dir}/*.cpp ${dir}/*.c ${dir}/*.h ${dir}/*.qrc)
  list(FILTER _src EXCLUDE REGEX ".*/main\\.cpp$")
  foreach(_sub ${ARG_EXCLUDE})
    list(FILTER _src EXCLUDE REGEX "^${dir}/${_sub}/")
  endforeach()
  set(_units ${_src})
  list(FILTER _units INCLUDE REGEX ".*\\.(cpp|c)$")
  if(NOT _units)
    # Folder not written yet: an interface target keeps the dependency chain whole.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    return()
  endif()
  if(ARG_SHARED)
    add_library(${target} SHARED ${_src})
  else()
    add_library(${target} STATIC ${_src})
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  if(QUENOR_PCH)
    target_precompile_headers(${target} PRIVATE
      <QtCore/QString> <QtCore/QStringList> <QtCore/QList> <QtCore/QHash>
      <QtCore/QObject> <QtCore/QDateTime> <QtCore/QFile> <QtCore/QDir>
      <memory> <vector> <string> <functional> <algorithm>)
  endif()
endfunction()

# One test program per test folder, linked with the libraries it tests.
function(quenor_folder_tests target dir)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  foreach(_sub ${ARG_EXCLUDE})
    list(FILTER _src EXCLUDE REGEX "^${dir}/${_sub}/")
  endforeach()
  if(NOT _src)
    return()
  endif()
  add_executable(${target} ${_src})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} quenor_testsupport GTest::gtest GTest::gmock)
  # A folder whose programs need an application of their own starts it in its main.cpp.
  if(NOT EXISTS ${dir}/main.cpp)
    target_link_libraries(${target} PRIVATE quenor_testmain)
  endif()
  target_compile_definitions(${target} PRIVATE
    QUENOR_CORPUS_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    QUENOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(QUENOR_PCH)
    target_precompile_headers(${target} REUSE_FROM quenor_testsupport)
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1")
endfunction()
