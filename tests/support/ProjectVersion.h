#pragma once
// The version the CMake project declares (project(velmo VERSION a.b.c.d)),
// read from CMake's own text rather than from the header the build makes of it.

#include <string>

namespace velmo::test {

struct ProjectVersion {
  std::string name;  // a.b.c
  std::string code;  // d
};

ProjectVersion DeclaredVersion();

}  // namespace velmo::test
