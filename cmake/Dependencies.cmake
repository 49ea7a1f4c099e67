# Every dependency is a Debian package (scripts/install-deps); nothing is downloaded.
if(EMSCRIPTEN)
    include(cmake/WebDependencies.cmake)
    return()
endif()
find_package(SDL2 REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2 egl)
find_package(Freetype REQUIRED)

# Bullet's config only gives variables with a relative include path.
find_package(Bullet REQUIRED)
add_library(shardfall_bullet INTERFACE)
target_include_directories(shardfall_bullet SYSTEM INTERFACE ${BULLET_ROOT_DIR}/${BULLET_INCLUDE_DIR})
target_link_libraries(shardfall_bullet INTERFACE BulletDynamics BulletCollision LinearMath)

add_library(shardfall_stb INTERFACE)
target_include_directories(shardfall_stb SYSTEM INTERFACE /usr/include/stb)

if(SHARDFALL_BUILD_TESTS)
    find_package(GTest REQUIRED)
endif()
if(SHARDFALL_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()
