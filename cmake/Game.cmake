# The game: one shared library (what the Android host loads) and a static
# form that the host program and the tests link. Sources are the .cpp files of
# the game's folders (not their tests/); each folder's tests/ becomes a test
# program game_<folder>_tests, linked with the shared test support.

set(GAME_FOLDERS app data services frontend pieces stage treatment brushing braces studio collection minigames)

# The order of the game's folders, bottom up: a folder includes only folders of
# the rungs before it (and the engine). The stage folders share one rung and
# include none of each other: a stage reaches another by SceneId through the
# router (services/SceneRouter.h). app/ is the top: it holds the scene
# catalogue's rows, which name every scene.
set(GAME_FOLDER_ORDER data services collection frontend pieces stage "treatment,brushing,braces,studio,minigames" app)
string(REPLACE "," ";" ordered_folders "${GAME_FOLDER_ORDER}")
foreach(folder ${GAME_FOLDERS})
  if(NOT folder IN_LIST ordered_folders)
    message(FATAL_ERROR "game folder ${folder} has no place in GAME_FOLDER_ORDER")
  endif()
endforeach()

set(game_sources)
# A folder may group its sources one level deeper (treatment/tools); tests/
# and bench/ folders are programs of their own, not sources.
foreach(folder ${GAME_FOLDERS})
  file(GLOB folder_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp
       ${PROJECT_SOURCE_DIR}/${folder}/*/*.cpp)
  list(FILTER folder_sources EXCLUDE REGEX "/(tests|bench)/[^/]*$")
  list(APPEND game_sources ${folder_sources})
endforeach()

if(game_sources)
  add_library(game_objects OBJECT ${game_sources})
  target_include_directories(game_objects PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(game_objects PRIVATE ${TOOTH_WARNINGS})
  target_link_libraries(game_objects PUBLIC engine)

  add_library(game_static STATIC $<TARGET_OBJECTS:game_objects>)
  target_include_directories(game_static PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(game_static PUBLIC engine)

  add_library(game SHARED $<TARGET_OBJECTS:game_objects>)
  target_link_libraries(game PRIVATE engine)

  # What the folders' tests share: the reset of the engine's singletons and
  # Lib, a store per test, the manager aside, pictures and frames, and the
  # front-end and stage fixtures (tests/support/).
  file(GLOB support_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
  add_library(game_test_support STATIC ${support_sources})
  target_compile_options(game_test_support PRIVATE ${TOOTH_WARNINGS})
  target_link_libraries(game_test_support PUBLIC game_static engine_test_support GTest::gtest)

  foreach(folder ${GAME_FOLDERS})
    if(EXISTS ${PROJECT_SOURCE_DIR}/${folder}/tests)
      tooth_add_tests(game_${folder}_tests DIR ${PROJECT_SOURCE_DIR}/${folder}/tests LIBS game_test_support)
    endif()
  endforeach()

  # A game folder's bench/ becomes the Google Benchmark program game_<folder>_bench.
  if(TOOTH_BENCHMARKS)
    foreach(folder ${GAME_FOLDERS})
      file(GLOB bench_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/bench/*.cpp)
      if(bench_sources)
        find_package(benchmark REQUIRED)
        add_executable(game_${folder}_bench ${bench_sources})
        target_compile_options(game_${folder}_bench PRIVATE ${TOOTH_WARNINGS})
        target_link_libraries(game_${folder}_bench PRIVATE game_static benchmark::benchmark)
      endif()
    endforeach()
  endif()
endif()

# Each game folder includes only the rungs before it in GAME_FOLDER_ORDER.
add_test(NAME game.layering
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} "-DORDER=${GAME_FOLDER_ORDER}"
                 -P ${PROJECT_SOURCE_DIR}/cmake/CheckGameLayering.cmake)

# The check itself: it names an include that runs down a wrong order, and one
# between two folders of one rung.
foreach(case "below;data services minigames collection frontend pieces stage treatment,brushing,braces,studio app;minigames includes collection, which comes after"
             "rung;data services collection,minigames frontend pieces stage treatment,brushing,braces,studio app;minigames includes collection, a folder of its own rung")
  list(GET case 0 name)
  list(GET case 1 order)
  list(GET case 2 expected)
  string(REPLACE " " ";" order "${order}")
  add_test(NAME game.layering.names_a_folder_${name}
           COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} "-DORDER=${order}"
                   -P ${PROJECT_SOURCE_DIR}/cmake/CheckGameLayering.cmake)
  set_tests_properties(game.layering.names_a_folder_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
endforeach()
