# Helpers shared by every module folder.
#
# engine_module(NAME [SOURCES dir...] [DEPS module...] [LIBS target...])
#   Builds the static library engine_NAME from the .cpp files of this folder
#   (and of the extra SOURCES folders), and, when tests/ holds .cpp files, the
#   test program engine_NAME_tests registered with CTest.
#   DEPS names other engine modules (without the engine_ prefix).

set(TOOTH_WARNINGS -Wall -Wextra)

function(tooth_add_tests target)
  cmake_parse_arguments(T "" "DIR" "LIBS" ${ARGN})
  if(NOT T_DIR)
    set(T_DIR ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  endif()
  file(GLOB test_sources CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  if(NOT test_sources)
    return()
  endif()
  add_executable(${target} ${test_sources})
  target_compile_options(${target} PRIVATE ${TOOTH_WARNINGS})
  target_link_libraries(${target} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main Threads::Threads)
  target_compile_definitions(${target} PRIVATE TEST_SOURCE_DIR="${T_DIR}")
  # Labelled with the program, so a pass can pick whole programs (ctest -L).
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${T_DIR}
                       PROPERTIES TIMEOUT 120 LABELS ${target})
endfunction()

function(engine_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(dir ${M_SOURCES})
    file(GLOB more CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${more})
  endforeach()
  set(dep_targets)
  foreach(dep ${M_DEPS})
    list(APPEND dep_targets engine_${dep})
  endforeach()
  if(sources)
    add_library(engine_${name} STATIC ${sources})
    target_include_directories(engine_${name} PUBLIC ${PROJECT_SOURCE_DIR}/engine)
    target_compile_options(engine_${name} PRIVATE ${TOOTH_WARNINGS})
    target_link_libraries(engine_${name} PUBLIC ${dep_targets} ${M_LIBS} Threads::Threads)
  else()
    # Header-only so far.
    add_library(engine_${name} INTERFACE)
    target_include_directories(engine_${name} INTERFACE ${PROJECT_SOURCE_DIR}/engine)
    target_link_libraries(engine_${name} INTERFACE ${dep_targets} ${M_LIBS} Threads::Threads)
  endif()
  tooth_add_tests(engine_${name}_tests LIBS engine_${name} engine_test_support)
  foreach(dir ${M_SOURCES})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/tests)
      tooth_add_tests(engine_${name}_${dir}_tests DIR ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/tests LIBS engine_${name} engine_test_support)
    endif()
  endforeach()
endfunction()
