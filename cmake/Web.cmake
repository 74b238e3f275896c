# The browser build (Emscripten): the platform libraries the desktop finds as packages are the toolchain's
# own here (OpenAL, WebGL2) or static builds in the prefix that scripts/web made (SDL2).
find_package(SDL2 REQUIRED)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED GLOBAL)
  target_link_libraries(SDL2::SDL2 INTERFACE SDL2::SDL2-static)
endif()
add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)
add_library(OpenGL::OpenGL INTERFACE IMPORTED GLOBAL)
target_link_options(OpenGL::OpenGL INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

# The game throws and catches; the toolchain drops exceptions unless asked. Its clang (14) resumes one
# coroutine from another by a tail call, which needs WebAssembly's tail calls (Chrome 112, Firefox 121,
# Safari 18.2), and warns that its coroutine library is experimental, which is the only one it has.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)

# Resources are preloaded at /game, where the engine looks for them when there is no executable's folder.
set(WATERBLOOM_GAME_DIR_AT_RUNTIME /game)

# The page's files: the program's .js, .wasm and .data beside the page that loads them.
set(WATERBLOOM_SITE_DIR ${PROJECT_BINARY_DIR}/site)

function(waterbloom_web_program target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${WATERBLOOM_SITE_DIR})
  file(GLOB_RECURSE roots LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/game/*)
  list(FILTER roots INCLUDE REGEX "/Resources$")
  set(preload)
  foreach(root ${roots})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/game ${root})
    list(APPEND preload "SHELL:--preload-file ${root}@/game/${relative}")
  endforeach()
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  list(APPEND preload "SHELL:--preload-file ${font}@${font}")
  set(pre_js ${PROJECT_SOURCE_DIR}/app/Web/pre.js)
  # What the page calls in the program; named here, the linker keeps them though nothing in C++ calls them.
  set(exports _main _waterbloom_set_page_hidden _waterbloom_describe_screen _waterbloom_frames_run
    _waterbloom_first_frame_milliseconds _waterbloom_smooths_edges)
  list(JOIN exports "," exports)
  target_link_options(${target} PRIVATE ${preload} "SHELL:--pre-js ${pre_js}" -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1 -sERROR_ON_UNDEFINED_SYMBOLS=1 -sENVIRONMENT=web
    -sEXPORTED_FUNCTIONS=${exports} -sEXPORTED_RUNTIME_METHODS=ccall)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${pre_js})
  waterbloom_web_site(${target})
endfunction()

# The page, its manifest and icons beside the program, and the service worker that keeps them all for
# offline play. The worker's cache is named after the files' contents, so it is written again whenever the
# program is linked or a file of the page changes: build ${target}_site (the web preset does).
function(waterbloom_web_site target)
  set(page_dir ${PROJECT_SOURCE_DIR}/app/Web)
  file(GLOB icons RELATIVE ${page_dir} CONFIGURE_DEPENDS ${page_dir}/icons/*.png ${page_dir}/icons/*.svg)
  set(page_files index.html manifest.webmanifest ${icons})
  list(TRANSFORM page_files PREPEND ${page_dir}/ OUTPUT_VARIABLE page_paths)
  list(JOIN page_files "," page_list)
  set(script ${PROJECT_SOURCE_DIR}/cmake/WebSite.cmake)
  set(worker ${WATERBLOOM_SITE_DIR}/service-worker.js)
  add_custom_command(OUTPUT ${worker}
    COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${page_dir} -DPAGE_FILES=${page_list} -DSITE_DIR=${WATERBLOOM_SITE_DIR}
            -P ${script}
    DEPENDS ${target} ${page_paths} ${page_dir}/service-worker.js.in ${script}
    COMMENT "Writing the site's service worker"
    VERBATIM)
  add_custom_target(${target}_site ALL DEPENDS ${worker})
endfunction()
