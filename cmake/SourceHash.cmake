# cmake -DROOT=<sources> -DOUT=<header> -DVERSION=<x.y.z> -P SourceHash.cmake
# Writes the build identity header: the version and a SHA-256 over the path and
# contents of every file the game is built from (src/, app/, hosts/, cmake/ and
# the top CMakeLists.txt). The header is rewritten only when the digest changes.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${ROOT}
     ${ROOT}/src/* ${ROOT}/app/* ${ROOT}/hosts/* ${ROOT}/cmake/*)
# The top file alone: a recursive pattern for it would take in every
# CMakeLists.txt below the root, build folders included.
list(APPEND files CMakeLists.txt)
list(SORT files)
set(listing "")
foreach(f IN LISTS files)
  file(SHA256 ${ROOT}/${f} h)
  string(APPEND listing "${f} ${h}\n")
endforeach()
string(SHA256 digest "${listing}")
string(SUBSTRING ${digest} 0 16 digest)
set(text "// Made by cmake/SourceHash.cmake.\n#define VELMO_BUILD_VERSION \"${VERSION}\"\n#define VELMO_SOURCE_HASH \"${digest}\"\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE ${OUT} "${text}")
