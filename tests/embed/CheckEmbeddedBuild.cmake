# Configures the outer project of this folder around the game, builds one of the game's test
# programs there and runs it.  Objects come from the compiler cache when the main build made them.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGN}")
  endif()
endfunction()

set(options -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DGAME_SANITIZE=${SANITIZE} -DGAME_SOURCE_DIR=${GAME_SOURCE_DIR})
run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${OUTER_BINARY_DIR} ${options})
run(${CMAKE_COMMAND} --build ${OUTER_BINARY_DIR} --parallel 4 --target test_Platform_CodePage)
run(${OUTER_BINARY_DIR}/game/tests/test_Platform_CodePage --gtest_brief=1)
message(STATUS "The game builds and tests inside another project")
