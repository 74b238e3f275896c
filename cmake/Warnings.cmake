# Our own targets call this; third-party headers come in as SYSTEM and stay quiet.
function(waterbloom_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(WATERBLOOM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
