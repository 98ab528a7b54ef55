#pragma once
// Readable class names for log lines.

#include <string>
#include <typeinfo>

namespace velmo::platform {

// The unqualified, demangled name of a type: "BallController", not "N5velmo14BallControllerE".
std::string TypeName(const std::type_info& type);

}  // namespace velmo::platform
