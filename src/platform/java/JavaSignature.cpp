/*
 * Builds the JNI descriptor of a call: an int and a String with result 'V' give
 * "(ILjava/lang/String;)V".
 */
#include "platform/java/JavaSignature.h"

namespace velmo::platform {

std::string JavaSignature(JavaBridge::Args args, char returnType) {
  std::string sig = "(";
  for (const JavaArg& a : args) {
    // The cases follow the order of types in JavaArg, so reordering that variant would change the
    // signatures.
    switch (a.index()) {
      case 0: sig += "I"; break;
      case 1: sig += "Ljava/lang/String;"; break;
      default: sig += "Ljava/lang/Runnable;"; break;
    }
  }
  sig += ")";
  sig += returnType == 'S' ? std::string("Ljava/lang/String;") : std::string(1, returnType);
  return sig;
}

}  // namespace velmo::platform
