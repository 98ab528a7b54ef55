#pragma once
// Puts the Java host into an engine: the JNI bridge as the engine's
// JavaBridge, and one instance of the activity class made with its public
// no-argument constructor before the game starts, as the phone's system does.

#include <string>

#include "platform/backends/jni/JniBridge.h"

namespace velmo::platform {

class Engine;
class HostMessages;

struct JavaHostOptions {
  // Searched before the classes this build ships, so another build of the activity wins.
  std::string classPathFirst;
  std::string attribution = "organic";
  double videoSeconds = 3;
};

// Throws JavaError when the JVM cannot start. A missing or failing activity
// class is logged: the game then plays with the host unreachable.
JniBridge& InstallJavaHost(Engine& engine, HostMessages& messages, const JavaHostOptions& options);

}  // namespace velmo::platform
