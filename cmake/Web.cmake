# The browser build (Emscripten, WebGL 2): the same engine and game, the engine's browser
# platform files in place of the desktop-only ones, and the libraries built for WebAssembly by
# tools/setup_web.sh into STILT_WEB_DEPS. Writes index.html, stiltstride.js, stiltstride.wasm and
# stiltstride.data (the packed assets) into the build folder, each with a gzip copy beside it.
set(STILT_WEB_DEPS "" CACHE PATH "Libraries built for WebAssembly (tools/setup_web.sh)")
if(NOT STILT_WEB_DEPS OR NOT EXISTS "${STILT_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "STILT_WEB_DEPS must name the libraries tools/setup_web.sh builds")
endif()
# Debian's python3, which has fontTools (python3-fonttools).
find_program(WEB_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# wasm-ld links whole archives as the desktop linker does; CMake's Emscripten platform lacks the
# feature's definition.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "-Wl,--whole-archive" "<LINK_ITEM>" "-Wl,--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

set(WEB_FLAGS -fexceptions)
# Warnings stay warnings here: the desktop build is the one that holds the code to -Werror, and a
# warning only this compiler gives must not stop the page from building.
add_compile_options(${WEB_FLAGS} -Wall -Wextra -Wno-deprecated-volatile
  -Wno-deprecated-experimental-coroutine)
# Emscripten's libc++ 13 lacks a few C++20 headers; web/compat supplies them.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
add_link_options(${WEB_FLAGS})

# Desktop-only back-ends: the EGL off-screen context and the desktop window loop.
file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS engine/*.cpp)
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/engine/shell/OffscreenGLContext\\.cpp$")
add_library(stilt_engine STATIC ${ENGINE_SOURCES} web/StbImplementation.c)
target_include_directories(stilt_engine PUBLIC ${CMAKE_SOURCE_DIR} ${STILT_WEB_DEPS}/include)
target_include_directories(stilt_engine PRIVATE ${STILT_WEB_DEPS}/include/SDL2
  ${STILT_WEB_DEPS}/include/bullet ${STILT_WEB_DEPS}/include/recastnavigation
  ${STILT_WEB_DEPS}/include/stb)
target_compile_definitions(stilt_engine PUBLIC STILT_SOURCE_DIR="" STILT_WEB=1)
target_link_libraries(stilt_engine PUBLIC
  ${STILT_WEB_DEPS}/lib/libSDL2.a
  ${STILT_WEB_DEPS}/lib/libBulletDynamics.a ${STILT_WEB_DEPS}/lib/libBulletCollision.a
  ${STILT_WEB_DEPS}/lib/libLinearMath.a
  ${STILT_WEB_DEPS}/lib/libDetour.a ${STILT_WEB_DEPS}/lib/libRecast.a
  ${STILT_WEB_DEPS}/lib/libsqlite3.a ${STILT_WEB_DEPS}/lib/libz.a)
set_source_files_properties(web/StbImplementation.c PROPERTIES COMPILE_OPTIONS "-Wno-unused-function;-Wno-unused-parameter;-Wno-sign-compare;-Wno-unused-but-set-variable;-Wno-unused-value")

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS game/*.cpp)
add_library(stilt_game STATIC ${GAME_SOURCES})
target_link_libraries(stilt_game PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,stilt_engine>")

add_library(stilt_all INTERFACE)
target_link_libraries(stilt_all INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,stilt_game>")

# The fonts the texts need travel with the assets: DejaVu's four faces and the CJK face, each cut
# down to the characters the game's texts use (a tenth of the download they would be whole).
set(WEB_FONTS ${CMAKE_BINARY_DIR}/fonts)
set(DEJAVU /usr/share/fonts/truetype/dejavu)
file(GLOB_RECURSE TEXT_SOURCES CONFIGURE_DEPENDS engine/*.cpp engine/*.h game/*.cpp game/*.h demo/*.cpp
  assets/*.json)
set(CUT_FONT ${WEB_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web_fonts.py)
set(TEXT_FOLDERS ${CMAKE_SOURCE_DIR}/engine ${CMAKE_SOURCE_DIR}/game ${CMAKE_SOURCE_DIR}/demo
  ${CMAKE_SOURCE_DIR}/assets)
add_custom_command(OUTPUT ${WEB_FONTS}/stamp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_FONTS}
  COMMAND ${CUT_FONT} ${DEJAVU}/DejaVuSans.ttf ${WEB_FONTS}/DejaVuSans.ttf ${TEXT_FOLDERS}
  COMMAND ${CUT_FONT} ${DEJAVU}/DejaVuSans-Bold.ttf ${WEB_FONTS}/DejaVuSans-Bold.ttf ${TEXT_FOLDERS}
  COMMAND ${CUT_FONT} ${DEJAVU}/DejaVuSans-Oblique.ttf ${WEB_FONTS}/DejaVuSans-Oblique.ttf ${TEXT_FOLDERS}
  COMMAND ${CUT_FONT} ${DEJAVU}/DejaVuSans-BoldOblique.ttf ${WEB_FONTS}/DejaVuSans-BoldOblique.ttf ${TEXT_FOLDERS}
  COMMAND ${CUT_FONT} /usr/share/fonts/truetype/wqy/wqy-microhei.ttc ${WEB_FONTS}/wqy-microhei.ttc ${TEXT_FOLDERS}
  COMMAND ${CMAKE_COMMAND} -E touch ${WEB_FONTS}/stamp
  DEPENDS ${TEXT_SOURCES} ${CMAKE_SOURCE_DIR}/tools/web_fonts.py
  COMMENT "Fonts for the browser build")
add_custom_target(web_fonts DEPENDS ${WEB_FONTS}/stamp)

file(GLOB_RECURSE ASSET_FILES CONFIGURE_DEPENDS assets/*)
file(GLOB APP_SOURCES CONFIGURE_DEPENDS app/*.cpp app/web/*.cpp demo/*.cpp)
add_executable(stiltstride ${APP_SOURCES})
add_dependencies(stiltstride web_fonts)
target_link_libraries(stiltstride PRIVATE stilt_all)
target_link_options(stiltstride PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library_stiltstride.js"
  -lidbfs.js
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/stiltstride_pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${WEB_FONTS}@/assets/fonts"
  "SHELL:--exclude-file *.py"
  "SHELL:--exclude-file *stamp")
set_target_properties(stiltstride PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
  LINK_DEPENDS "${ASSET_FILES};${WEB_FONTS}/stamp;${CMAKE_SOURCE_DIR}/web/stiltstride_pre.js;${CMAKE_SOURCE_DIR}/web/library_stiltstride.js")

# The page, and the compressed copies a server hands to browsers that accept gzip (-n: no name
# or time inside, so an unchanged file keeps its bytes and its validator).
add_custom_command(TARGET stiltstride POST_BUILD
  COMMAND gzip -9 -n -k -f ${CMAKE_BINARY_DIR}/stiltstride.js ${CMAKE_BINARY_DIR}/stiltstride.wasm
          ${CMAKE_BINARY_DIR}/stiltstride.data
  COMMENT "Compressed copies of the game")
# The page around the game: index.html, the manifest, icons and the service worker that keeps
# this build's files for offline starts (its cache named after their digest).
file(GLOB WEB_PAGE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html
  ${CMAKE_SOURCE_DIR}/web/*.webmanifest ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/web/icons/*)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/sw.js ${CMAKE_BINARY_DIR}/index.html
  COMMAND ${WEB_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web_page.py ${CMAKE_SOURCE_DIR}/web ${CMAKE_BINARY_DIR}
  DEPENDS stiltstride ${WEB_PAGE_SOURCES} ${CMAKE_SOURCE_DIR}/tools/web_page.py
  COMMENT "The page, its manifest and its service worker")
add_custom_target(web_page ALL DEPENDS ${CMAKE_BINARY_DIR}/sw.js)
