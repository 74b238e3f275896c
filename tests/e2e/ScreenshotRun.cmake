# Runs `waterbloom --screenshot` the way a person would and checks that a PNG came out.
#   cmake -DWATERBLOOM=<executable> -DOUT=<png> -DDATA_DIR=<folder> -P ScreenshotRun.cmake
file(REMOVE ${OUT})
file(REMOVE_RECURSE ${DATA_DIR})
execute_process(
  COMMAND ${WATERBLOOM} --screenshot ${OUT} --frames 30 --level 2 --seed 1 --data-dir ${DATA_DIR}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "waterbloom --screenshot exited with ${result}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "no screenshot at ${OUT}")
endif()
file(READ ${OUT} signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${OUT} is no PNG: it starts with ${signature}")
endif()
