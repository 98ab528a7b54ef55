/*
 * Shortens a type's mangled name through the C++ ABI's demangler, falling back to the mangled text
 * if that fails.
 */
#include "platform/log/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace velmo::platform {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // The demangler allocates with malloc; free accepts null after a failure.
  std::free(demangled);
  if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

}  // namespace velmo::platform
