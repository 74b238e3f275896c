# Our own targets call this; third-party headers come in as SYSTEM and stay quiet.
function(waterbloom_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  # A batched compile includes each source into one file, so GCC takes every source for a header and warns
  # of classes that use file-local types: true of a header, not of these sources.
  if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  if(WATERBLOOM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
