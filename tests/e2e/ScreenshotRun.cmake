# Runs `waterbloom --screenshot` the way a person would and checks that a PNG came out. With AGAIN=<png> it
# runs once more into that file on the same data folder (the same install) and checks that the seeded run
# drew the same picture.
#   cmake -DWATERBLOOM=<executable> -DOUT=<png> -DDATA_DIR=<folder> [-DAGAIN=<png>] -P ScreenshotRun.cmake
function(take_screenshot out)
  file(REMOVE ${out})
  execute_process(
    COMMAND ${WATERBLOOM} --screenshot ${out} --frames 30 --level 2 --seed 1 --data-dir ${DATA_DIR}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "waterbloom --screenshot exited with ${result}")
  endif()
  if(NOT EXISTS ${out})
    message(FATAL_ERROR "no screenshot at ${out}")
  endif()
  file(READ ${out} signature LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${out} is no PNG: it starts with ${signature}")
  endif()
endfunction()

file(REMOVE_RECURSE ${DATA_DIR})
take_screenshot(${OUT})
if(DEFINED AGAIN)
  take_screenshot(${AGAIN})
  file(SHA256 ${OUT} first)
  file(SHA256 ${AGAIN} second)
  if(NOT first STREQUAL second)
    message(FATAL_ERROR "two runs with the same seed drew different pictures: ${OUT} and ${AGAIN}")
  endif()
endif()
