# Helpers shared by every module folder. A folder with a CMakeLists.txt under
# src/, tests/ or bench/ is picked up by its parent's velmo_add_subfolders().

# Warnings fail the build in CI and in debug builds, where the compiler is the
# one the code is tested with; a packager's release build with another
# compiler (whose new warnings nobody has seen yet) only reports them.
if(DEFINED ENV{CI} OR CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(velmo_werror_default ON)
else()
  set(velmo_werror_default OFF)
endif()
option(VELMO_WERROR "Treat compiler warnings (C++ and Java) as errors" ${velmo_werror_default})

# A build configured in CI compiles several files to a unit (CMake's unity
# build): most of a file's compile time is the headers its neighbours read
# too, and CI builds from scratch. Elsewhere files compile one by one, for
# quick rebuilds and a compilation database that names every file. Names local
# to a file must not repeat within its module or test folder either way.
if(DEFINED ENV{CI})
  set(velmo_unity_default ON)
else()
  set(velmo_unity_default OFF)
endif()
option(VELMO_UNITY_BUILD "Compile several files to a unit (CMake's unity build)" ${velmo_unity_default})
if(VELMO_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
endif()

set(VELMO_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(VELMO_WERROR)
  list(APPEND VELMO_WARNINGS -Werror)
  # GCC 12 at -O3 reports -Wrestrict inside std::string's own inlined copies
  # (GCC bug 105329); it stays a warning rather than failing release builds.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND VELMO_WARNINGS -Wno-error=restrict)
  endif()
endif()
# javac's flags for every jar of the project.
set(VELMO_JAVA_FLAGS --release 17 -Xlint:all)
if(VELMO_WERROR)
  list(APPEND VELMO_JAVA_FLAGS -Werror)
endif()
# The GCC builds are the warnings gate; clang's own opinions must not stop the fuzz build.
if(VELMO_FUZZ)
  list(REMOVE_ITEM VELMO_WARNINGS -Werror)
endif()

# velmo_add_subfolders([SKIP folder...])
# Adds every direct subfolder of the current folder that has a CMakeLists.txt,
# but those named after SKIP (added by the caller itself).
function(velmo_add_subfolders)
  cmake_parse_arguments(ARG "" "" "SKIP" ${ARGN})
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  if(ARG_SKIP)
    list(REMOVE_ITEM children ${ARG_SKIP})
  endif()
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# velmo_module(NAME [DIRS dir...] [DEPS target...] [PRIVATE_DEPS target...])
# A static library of every .cpp in the current folder (and DIRS, relative to it).
function(velmo_module name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;PRIVATE_DEPS" ${ARGN})
  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(d IN LISTS ARG_DIRS)
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${VELMO_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# velmo_compile_alone(FILE...): sources of the current folder that a unity
# build (the web build's) compiles on their own: a file that holds a
# header-only library's implementation, which the same header read earlier in
# the unit would leave out.
function(velmo_compile_alone)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# velmo_test(NAME LABEL label [DEPS target...] [PROPERTIES ...])
# One GoogleTest executable of every .cpp in the current folder, registered with CTest.
# A `java` test embeds a JVM, whose own SIGSEGV handling AddressSanitizer must
# leave alone and whose memory at exit is not ours to call leaked.
set(VELMO_JVM_ASAN_OPTIONS "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0")
function(velmo_test name)
  cmake_parse_arguments(ARG "" "LABEL;TIMEOUT" "DEPS;PROPERTIES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${VELMO_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} velmo_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_precompile_headers(${name} REUSE_FROM velmo_test_support)
  # In a unity build (VELMO_UNITY_BUILD) test files compile four to a unit.
  set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE 4)
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(ARG_LABEL STREQUAL "java")
    list(APPEND ARG_PROPERTIES ENVIRONMENT ${VELMO_JVM_ASAN_OPTIONS})
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${ARG_TIMEOUT} ${ARG_PROPERTIES})
endfunction()

# velmo_bench(NAME [DEPS target...] [PROPERTIES ...])
# One Google Benchmark executable of the current folder, and its brief run as
# the CTest test bench.NAME (label `bench`): `velmo bench --brief` on this
# build, every benchmark of it once and cut short, its own checks and the
# closing table's included. PROPERTIES are that test's. Windows are left out
# of it (no DISPLAY): those benchmarks are only compiled there.
function(velmo_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS;PROPERTIES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/bench ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${VELMO_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  add_test(NAME bench.${name} COMMAND ${PROJECT_SOURCE_DIR}/scripts/bench --brief --binary ${name}
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(bench.${name} PROPERTIES
    LABELS bench TIMEOUT 300
    ENVIRONMENT_MODIFICATION "VELMO_BENCH_BUILD=set:${PROJECT_BINARY_DIR};DISPLAY=unset:"
    ${ARG_PROPERTIES})
endfunction()
