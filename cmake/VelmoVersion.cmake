# The one place the version is written is project() in the top CMakeLists.txt:
# major.minor.patch is the version name players see, the fourth number the
# version code. Everything else (the --version text, both hosts' answers to
# getVersionInfo, the packages, the AppStream release) is made from it here.
if(NOT DEFINED PROJECT_VERSION_TWEAK OR PROJECT_VERSION_TWEAK STREQUAL "")
  message(FATAL_ERROR "project(velmo VERSION a.b.c.d): the fourth number, the version code, is missing")
endif()
set(VELMO_VERSION_NAME "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}")
set(VELMO_VERSION_CODE "${PROJECT_VERSION_TWEAK}")
# The day this version was released, for the AppStream metadata and the changelog.
set(VELMO_RELEASE_DATE "2026-12-24")

set(velmo_generated_dir ${PROJECT_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildVersion.h.in ${velmo_generated_dir}/version/BuildVersion.h @ONLY)
add_library(velmo_version INTERFACE)
target_include_directories(velmo_version INTERFACE ${velmo_generated_dir})
