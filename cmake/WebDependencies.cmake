# The web build's dependencies: SDL2, Bullet and FreeType built from Debian's
# source packages by scripts/web-deps into WEB_DEPS; header-only libraries
# (GLM, nlohmann/json, stb, fast_float, {fmt}) straight from Debian's packages.
set(WEB_DEPS "${CMAKE_SOURCE_DIR}/.web-deps" CACHE PATH "scripts/web-deps' cache folder")
set(prefix "${WEB_DEPS}/prefix")

# Only these folders of /usr/include: the rest belongs to the host's libc.
set(host_headers "${CMAKE_BINARY_DIR}/host-headers")
foreach(dir glm nlohmann stb fast_float fmt gtest gmock)
    if(EXISTS /usr/include/${dir} AND NOT EXISTS ${host_headers}/${dir})
        file(MAKE_DIRECTORY ${host_headers})
        file(CREATE_LINK /usr/include/${dir} ${host_headers}/${dir} SYMBOLIC)
    endif()
endforeach()

add_library(shardfall_host_headers INTERFACE)
target_include_directories(shardfall_host_headers SYSTEM INTERFACE ${host_headers})
add_library(glm::glm ALIAS shardfall_host_headers)
add_library(nlohmann_json::nlohmann_json ALIAS shardfall_host_headers)
add_library(Threads::Threads INTERFACE IMPORTED)

add_library(shardfall_stb INTERFACE)
target_include_directories(shardfall_stb SYSTEM INTERFACE ${host_headers}/stb)

add_library(SDL2::SDL2 STATIC IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION ${prefix}/lib/libSDL2.a
    INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include/SDL2)

add_library(Freetype::Freetype STATIC IMPORTED)
set_target_properties(Freetype::Freetype PROPERTIES IMPORTED_LOCATION ${prefix}/lib/libfreetype.a
    INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include/freetype2)

# Emscripten's own GLES 3 and EGL headers and libraries.
add_library(PkgConfig::GLES INTERFACE IMPORTED)

add_library(shardfall_bullet INTERFACE)
target_include_directories(shardfall_bullet SYSTEM INTERFACE ${prefix}/include/bullet)
target_link_libraries(shardfall_bullet INTERFACE
    ${prefix}/lib/libBulletDynamics.a ${prefix}/lib/libBulletCollision.a ${prefix}/lib/libLinearMath.a)

# Exceptions caught (a damaged save falls back to its backup by one), and the
# tail calls that the coroutines' symmetric transfer needs.
# clang 14 reads coroutines from std::experimental and says so at every one.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
# The stack slowly loses room during play (about 70 bytes a frame under the
# bot, not yet found): 32 MB lasts about two hours of the bot's play.
add_link_options(-fexceptions -mtail-call -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=33554432 -sINITIAL_MEMORY=67108864)

# The game as the browser loads it: shardfall.js/.wasm/.data beside our own
# page (Emscripten's .html output is not used), the manifest and the service worker.
function(shardfall_web_page target)
    set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
    target_link_options(${target} PRIVATE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web
        -sFORCE_FILESYSTEM=1 -lidbfs.js --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js
        "SHELL:--preload-file ${font}@${font}"
        "-sEXPORTED_FUNCTIONS=['_main','_shardfall_page_visible']"
        "-sEXPORTED_RUNTIME_METHODS=['FS']"
        # SDL's audio calls these JavaScript helpers, which the linker does not see.
        -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json)
    set_target_properties(${target} PROPERTIES SUFFIX ".js" LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)
    foreach(file index.html page.js manifest.webmanifest icon.svg)
        configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
    endforeach()
    configure_file(${CMAKE_SOURCE_DIR}/web/sw.js.in ${CMAKE_BINARY_DIR}/sw.js @ONLY)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()

# The test suites under node: the real file system of the machine (temporary
# folders, the source tree), and node told not to fetch the .wasm as a URL.
if(SHARDFALL_BUILD_TESTS)
    foreach(lib gtest gmock)
        add_library(GTest::${lib} STATIC IMPORTED)
        set_target_properties(GTest::${lib} PROPERTIES IMPORTED_LOCATION ${prefix}/lib/lib${lib}.a
            INTERFACE_INCLUDE_DIRECTORIES ${prefix}/include)
    endforeach()
    set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch --stack-size=4000)
endif()

function(shardfall_web_test target)
    target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
        -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
    set_target_properties(${target} PROPERTIES SUFFIX ".js")
endfunction()
