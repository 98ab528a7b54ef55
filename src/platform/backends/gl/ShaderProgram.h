#pragma once
// A linked GL program from a vertex and a fragment source. Sources are written
// in the GLSL ES 3.00 subset; the right #version line is put in front here.

#include <string>
#include <string_view>

namespace velmo::platform {

class ShaderProgram {
 public:
  // Throws std::runtime_error with the compiler's log, naming the program.
  ShaderProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const;
  int Uniform(const char* name) const;
  unsigned id() const { return program_; }

 private:
  unsigned program_ = 0;
};

}  // namespace velmo::platform
