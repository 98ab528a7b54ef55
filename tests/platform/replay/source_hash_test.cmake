# cmake -DSCRIPT=<cmake/SourceHash.cmake> -DWORK=<scratch folder> -P source_hash_test.cmake
# The build identity follows the game's sources and nothing else: a file
# under a build folder leaves it as it was, a changed source moves it.
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/root/CMakeLists.txt "project(x)\n")
file(WRITE ${WORK}/root/src/a.cpp "int a;\n")

function(digest out)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK}/root -DOUT=${WORK}/id.h -DVERSION=1.0.0 -P ${SCRIPT}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "SourceHash.cmake failed: ${status}")
  endif()
  file(READ ${WORK}/id.h text)
  string(REGEX MATCH "VELMO_SOURCE_HASH \"([0-9a-f]+)\"" _ "${text}")
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

digest(first)
file(WRITE ${WORK}/root/build/debug/CMakeLists.txt "# made by a configure step\n")
file(WRITE ${WORK}/root/tests/CMakeLists.txt "# not built into the game\n")
digest(with_build_folder)
if(NOT first STREQUAL with_build_folder)
  message(FATAL_ERROR "a CMakeLists.txt outside the game's sources moved the identity: ${first} -> ${with_build_folder}")
endif()
file(WRITE ${WORK}/root/CMakeLists.txt "project(y)\n")
digest(top_changed)
file(WRITE ${WORK}/root/src/a.cpp "int b;\n")
digest(source_changed)
if(top_changed STREQUAL first OR source_changed STREQUAL top_changed)
  message(FATAL_ERROR "a changed source left the identity as it was: ${first} ${top_changed} ${source_changed}")
endif()
file(REMOVE_RECURSE ${WORK})
