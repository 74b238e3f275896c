# A release start lasts a few milliseconds, and the loader's mapping and relocating of libstdc++, libgcc_s,
# libfmt, zlib and stb took a third of it: the native release program links those in. Debug and sanitizer builds
# keep the shared libraries, which link faster and are the C++ runtime the sanitizers expect. Only the game's
# own program takes the C++ runtime in (waterbloom_static_runtime): the benchmarks and tools share C++ objects
# with shared libraries built on the shared runtime.
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT EMSCRIPTEN)
  set(WATERBLOOM_STATIC_RUNTIME ON)
else()
  set(WATERBLOOM_STATIC_RUNTIME OFF)
endif()

# The archive of a C library for the release program, or its usual (shared) library elsewhere; the archive's
# cache entry has a name of its own, so a build folder configured before keeps no stale choice.
function(waterbloom_find_library variable name)
  if(WATERBLOOM_STATIC_RUNTIME)
    find_library(${variable}_ARCHIVE NAMES lib${name}.a REQUIRED)
    set(${variable} ${${variable}_ARCHIVE} PARENT_SCOPE)
  else()
    find_library(${variable} NAMES ${name} REQUIRED)
  endif()
endfunction()

function(waterbloom_static_runtime target)
  if(WATERBLOOM_STATIC_RUNTIME)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
