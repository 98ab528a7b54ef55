#pragma once
// The Java method descriptor that a call's argument and result types give.

#include <string>

#include "platform/java/JavaBridge.h"

namespace velmo::platform {

// returnType is the descriptor letter or type of the result: 'V', 'Z' or 'S' (String).
std::string JavaSignature(JavaBridge::Args args, char returnType);

}  // namespace velmo::platform
