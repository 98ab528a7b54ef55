/*
 * Builds the JVM options, hands a new bridge to the engine and then constructs the activity
 * through it.
 */
#include "platform/backends/jni/JavaHost.h"

#include <sstream>

#include "platform/app/Engine.h"
#include "platform/java/HostMessages.h"

namespace velmo::platform {

JniBridge& InstallJavaHost(Engine& engine, HostMessages& messages, const JavaHostOptions& options) {
  JniOptions jni;
  // Java takes the first match on the class path, so this entry has to precede the defaults.
  if (!options.classPathFirst.empty()) jni.classPath.push_back(options.classPathFirst);
  for (const std::string& entry : DefaultJavaClassPath()) jni.classPath.push_back(entry);
  std::ostringstream seconds;
  seconds << options.videoSeconds;
  jni.properties = {{"velmo.attribution", options.attribution}, {"velmo.videoSeconds", seconds.str()}};

  auto bridge = std::make_unique<JniBridge>(messages.inbox(), jni);
  // Taken before the move: afterwards the engine owns the bridge and the local pointer is null.
  JniBridge& ref = *bridge;
  engine.AddService<JavaBridge>(std::move(bridge));
  try {
    ref.Construct("sdks.SdkActivity");
  } catch (const JavaError& e) {
    engine.log().Warning(std::string("the host activity is unavailable: ") + e.what());
  }
  return ref;
}

}  // namespace velmo::platform
