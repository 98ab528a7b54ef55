# The libraries of the web build. Emscripten brings GL ES 3 (WebGL 2) and
# OpenAL; Bullet and SQLite are compiled here from the Debian source packages
# that scripts/web/fetch-sources unpacked (VELMO_WEB_SOURCES), since the
# compiler's own ports would be downloaded. Header-only libraries come from
# the system's packages, each through a folder of its own so that no other
# system header can shadow the compiler's.
if(NOT VELMO_WEB_SOURCES OR NOT VELMO_WEB_SQLITE)
  message(FATAL_ERROR "the web build needs VELMO_WEB_SOURCES and VELMO_WEB_SQLITE (scripts/web/build sets them)")
endif()
set(web_include ${PROJECT_BINARY_DIR}/system-include)
file(MAKE_DIRECTORY ${web_include})
file(CREATE_LINK /usr/include/nlohmann ${web_include}/nlohmann SYMBOLIC)

# The standard library's gaps are filled from backends/web/compat. Its
# <coroutine> gives std the experimental names, which clang 14 warns about.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/src/platform/backends/web/compat)
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_include})

add_library(PkgConfig::STB INTERFACE IMPORTED GLOBAL)
target_include_directories(PkgConfig::STB SYSTEM INTERFACE /usr/include/stb)

set(bullet_src ${VELMO_WEB_SOURCES}/bullet/src)
add_library(velmo_web_bullet STATIC
  ${bullet_src}/btLinearMathAll.cpp ${bullet_src}/btBulletCollisionAll.cpp ${bullet_src}/btBulletDynamicsAll.cpp)
target_include_directories(velmo_web_bullet SYSTEM PUBLIC ${bullet_src})
target_compile_options(velmo_web_bullet PRIVATE -w)
# Its three sources are its own unity build already.
set_target_properties(velmo_web_bullet PROPERTIES UNITY_BUILD OFF)
add_library(PkgConfig::BULLET INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::BULLET INTERFACE velmo_web_bullet)

# No threads in the page, no extensions loaded at run time. The page's store
# keeps everything in its one file (PrefsJournal::FileAlone), on the one
# connection the page has, whose locks always succeed. Optimised for size, as
# SQLite's own builds for small devices are: it compiles in a third of the
# time, and the store's few writes a frame do not need more.
add_library(velmo_web_sqlite STATIC ${VELMO_WEB_SQLITE}/sqlite3.c)
target_include_directories(velmo_web_sqlite SYSTEM PUBLIC ${VELMO_WEB_SQLITE})
target_compile_definitions(velmo_web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DEFAULT_MEMSTATUS=0)
target_compile_options(velmo_web_sqlite PRIVATE -w -Os)
add_library(SQLite::SQLite3 INTERFACE IMPORTED GLOBAL)
target_link_libraries(SQLite::SQLite3 INTERFACE velmo_web_sqlite)

add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
target_link_libraries(OpenAL::OpenAL INTERFACE openal)

# The page has no threads; std::mutex and friends compile to nothing.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

add_library(velmo_gl_library INTERFACE)
target_compile_definitions(velmo_gl_library INTERFACE VELMO_GL_ES3)
target_link_options(velmo_gl_library INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
