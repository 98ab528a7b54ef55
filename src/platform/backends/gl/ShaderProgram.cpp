/*
 * Turns two GLSL source strings into a linked program that the object owns until it is destroyed.
 * Each stage gets a version header and is compiled, then both are linked; a failure at either step
 * throws with the driver's log after freeing what was made so far. The GL context must be current
 * for each call, from construction to destruction.
 */
#include "platform/backends/gl/ShaderProgram.h"

#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/backends/gl/GlHeaders.h"

namespace velmo::platform {
namespace {

// The same sources build on desktop GL 3.3 and on OpenGL ES 3.0 (phones, and
// the ES context the offscreen backend can make to prove it).
const char* VersionLine() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  bool es = version && std::string_view(version).starts_with("OpenGL ES");
  // GLSL requires #version ahead of any other statement, so the sources must not carry their own.
  // ES fragment shaders have no default float precision, hence the second line; desktop GLSL
  // accepts it too.
  return es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\nprecision highp float;\n";
}

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The extra byte keeps the buffer terminated: a reported length of 0 gives one zero byte and so
  // an empty string.
  std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint Compile(std::string_view name, GLenum stage, std::string_view source) {
  std::string full = std::string(VersionLine()) + std::string(source);
  const char* text = full.c_str();
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::string log = InfoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error(std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                             " shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    // The destructor does not run when a constructor throws, so the vertex shader has to be freed
    // here.
    glDeleteShader(vs);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Deleting an attached shader only marks it; GL frees it together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::string log = InfoLog(program_, true);
    glDeleteProgram(program_);
    throw std::runtime_error(std::string(name) + " program does not link: " + log);
  }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

void ShaderProgram::Use() const { glUseProgram(program_); }

// Gives -1 for a name the linked program does not use, which glUniform calls silently ignore.
int ShaderProgram::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace velmo::platform
