# Fails when a game folder includes a folder that comes after it in the
# declared order, a folder of its own rung, or a folder outside the order.
# Run as a test:
#   cmake -DSOURCE_DIR=<root> -DORDER="data;services;...;treatment,brushing;app" -P CheckGameLayering.cmake
# ORDER lists rungs from the bottom up; the folders of one rung (joined by
# commas) include none of each other. A folder's own tests/ and bench/ are
# programs of their own and may include any game folder.

cmake_policy(SET CMP0057 NEW)

if(NOT SOURCE_DIR OR NOT ORDER)
  message(FATAL_ERROR "CheckGameLayering: SOURCE_DIR and ORDER are required")
endif()

# Everything that is neither the engine nor the game: a game folder includes none of it.
set(outside_folders resources host tests fuzz benchmarks)

set(folders "")
set(rank 0)
foreach(rung ${ORDER})
  string(REPLACE "," ";" rung_folders "${rung}")
  foreach(folder ${rung_folders})
    list(APPEND folders ${folder})
    set(rank_of_${folder} ${rank})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

set(violations "")
foreach(folder ${folders})
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${folder})
    list(APPEND violations "${folder}: declared in the order but not in the tree")
    continue()
  endif()
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER files EXCLUDE REGEX "/(tests|bench)/")
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    file(RELATIVE_PATH where ${SOURCE_DIR} ${file})
    foreach(line ${lines})
      string(REGEX MATCH "\"([^\"]+)\"" found "${line}")
      if(NOT CMAKE_MATCH_1 MATCHES "^([^/]+)/")
        continue()
      endif()
      set(target ${CMAKE_MATCH_1})
      if(target STREQUAL folder)
        continue()
      endif()
      if(DEFINED rank_of_${target})
        if(rank_of_${target} GREATER rank_of_${folder})
          list(APPEND violations "${where}: ${folder} includes ${target}, which comes after it (${line})")
        elseif(rank_of_${target} EQUAL rank_of_${folder})
          list(APPEND violations "${where}: ${folder} includes ${target}, a folder of its own rung (${line})")
        endif()
      elseif(target IN_LIST outside_folders)
        list(APPEND violations "${where}: ${folder} includes ${target}, which is no game folder (${line})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  # One line per include, unwrapped, then the failure.
  list(JOIN violations "\n" report)
  message("${report}")
  message(FATAL_ERROR "game layering broken")
endif()
message(STATUS "game layering: every folder includes only folders of the rungs below it")
