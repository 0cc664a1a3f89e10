# The browser build: the same engine, game and bot compiled to WebAssembly with emscripten, on WebGL 2.
# scripts/web configures it (emcmake) with JETRUN_WEB_SDL2 and JETRUN_WEB_BULLET pointing at the wasm
# builds of SDL2 and Bullet that scripts/web-deps makes from Debian's sources. The site it writes to
# <build>/site is static: index.html, jetrun.js, jetrun.wasm and jetrun.data (the packed content).
set(JETRUN_WEB_SDL2 "" CACHE PATH "Install folder of SDL2 built for wasm")
set(JETRUN_WEB_BULLET "" CACHE PATH "Install folder of Bullet built for wasm")
foreach(dep JETRUN_WEB_SDL2 JETRUN_WEB_BULLET)
  if(NOT IS_DIRECTORY "${${dep}}/include")
    message(FATAL_ERROR "${dep} must name a wasm install folder (scripts/web-deps prints them)")
  endif()
endforeach()

# Debian's emscripten runs JavaScript tools that need Debian's node modules (acorn), whoever builds.
set_property(GLOBAL PROPERTY RULE_LAUNCH_COMPILE "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# NOTE: never the whole /usr/include: glibc's headers there break the wasm build. The header-only
# libraries are reached through links to their own folders.
set(WEB_HEADERS ${CMAKE_BINARY_DIR}/headers)
file(MAKE_DIRECTORY ${WEB_HEADERS})
foreach(dir glm nlohmann stb)
  if(NOT IS_DIRECTORY /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: install the Debian package of ${dir}")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${WEB_HEADERS}/${dir} SYMBOLIC)
endforeach()
set(JETRUN_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)

# See src/platform/web/compat/coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
set(WEB_SDL2_LIB ${JETRUN_WEB_SDL2}/lib/libSDL2.a)
set(WEB_BULLET_LIBS ${JETRUN_WEB_BULLET}/lib/libBulletDynamics.a ${JETRUN_WEB_BULLET}/lib/libBulletCollision.a
  ${JETRUN_WEB_BULLET}/lib/libLinearMath.a)

file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
add_library(jr_platform STATIC ${PLATFORM_SOURCES})
target_include_directories(jr_platform PUBLIC src)
target_include_directories(jr_platform SYSTEM PUBLIC src/platform/web/compat ${WEB_HEADERS})
target_include_directories(jr_platform SYSTEM PRIVATE ${WEB_HEADERS}/stb
  ${JETRUN_WEB_SDL2}/include ${JETRUN_WEB_SDL2}/include/SDL2 ${JETRUN_WEB_BULLET}/include/bullet)
target_compile_definitions(jr_platform PUBLIC GLM_ENABLE_EXPERIMENTAL)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
  src/game/*.cpp src/input/*.cpp src/player/*.cpp src/track/*.cpp src/obstacles/*.cpp src/effects/*.cpp)
add_library(jr_game STATIC ${GAME_SOURCES})
target_link_libraries(jr_game PUBLIC jr_platform)
file(GLOB_RECURSE BOT_SOURCES CONFIGURE_DEPENDS src/bot/*.cpp)
add_library(jr_bot STATIC ${BOT_SOURCES})
target_link_libraries(jr_bot PUBLIC jr_game)

# The content as the desktop build has it next to its binary, packed into jetrun.data; the font only
# with the characters the font atlas bakes (32-126, FontAtlas::kFirst..kLast) and their kerning: 30 KB
# instead of 750 to download; the JSON without its indentation (1.26 MB to 0.49).
find_program(WEB_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT WEB_PYTHON)
  message(FATAL_ERROR "python3 is missing: the web build packs its content with it (scripts/web installs it)")
endif()
execute_process(COMMAND ${WEB_PYTHON} -c "import fontTools.subset" RESULT_VARIABLE WEB_NO_FONTTOOLS
  OUTPUT_QUIET ERROR_QUIET)
if(WEB_NO_FONTTOOLS EQUAL 0)
  set(WEB_FONT_COMMAND ${WEB_PYTHON} -m fontTools.subset ${JETRUN_FONT} --unicodes=U+0020-007E --legacy-kern
    --layout-features=* --drop-tables+=FFTM --output-file=${CMAKE_BINARY_DIR}/assets/fonts/DejaVuSans.ttf)
else()
  message(STATUS "python3-fonttools missing: the whole font goes into the site")
  set(WEB_FONT_COMMAND ${CMAKE_COMMAND} -E copy ${JETRUN_FONT} ${CMAKE_BINARY_DIR}/assets/fonts/DejaVuSans.ttf)
endif()
file(GLOB_RECURSE ASSET_FILES CONFIGURE_DEPENDS assets/*)
set(WEB_ASSETS ${CMAKE_BINARY_DIR}/assets)
set(ASSET_STAMP ${CMAKE_BINARY_DIR}/assets.stamp)
add_custom_command(OUTPUT ${ASSET_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${WEB_ASSETS}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${WEB_ASSETS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_ASSETS}/fonts
  COMMAND ${WEB_FONT_COMMAND}
  COMMAND ${WEB_PYTHON} ${CMAKE_SOURCE_DIR}/tools/compact_json.py ${WEB_ASSETS}
  COMMAND ${CMAKE_COMMAND} -E touch ${ASSET_STAMP}
  DEPENDS ${ASSET_FILES} ${JETRUN_FONT} ${CMAKE_SOURCE_DIR}/tools/compact_json.py
  COMMENT "Copying assets")
add_custom_target(jetrun_assets DEPENDS ${ASSET_STAMP})

set(WEB_SITE ${CMAKE_BINARY_DIR}/site)
# NOTE: SDL's audio calls these from its JavaScript; emscripten's own SDL port would ask for them.
# In a file, as a '$' on the command line would meet the shell.
set(WEB_SDL_JS_FUNCS ${CMAKE_BINARY_DIR}/sdl_js_functions.json)
file(WRITE ${WEB_SDL_JS_FUNCS} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
add_executable(jetrun src/main.cpp)
target_link_libraries(jetrun PRIVATE jr_game jr_bot ${WEB_SDL2_LIB} ${WEB_BULLET_LIBS})
add_dependencies(jetrun jetrun_assets)
set_target_properties(jetrun PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WEB_SITE} SUFFIX .js)
target_link_options(jetrun PRIVATE
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB -sMODULARIZE=0 -sEXIT_RUNTIME=0 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,addRunDependency,removeRunDependency]"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB_SDL_JS_FUNCS}
  --preload-file ${WEB_ASSETS}@/assets)
set_property(TARGET jetrun APPEND PROPERTY LINK_DEPENDS ${ASSET_STAMP})

# The page around the canvas.
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS web/*)
add_custom_target(jetrun_page ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WEB_PAGE_FILES} ${WEB_SITE}
  DEPENDS ${WEB_PAGE_FILES} jetrun
  COMMENT "Copying the page")
