#pragma once
// The game's native methods in the bridge classes: velmo.bridge.NativeRunnable
// (game code run from Java) and sdks.GameBridge.send (host-to-game messages).
// Private to the JNI backend.

#include <jni.h>

#include <memory>

#include "platform/java/HostInbox.h"
#include "platform/java/JavaValue.h"

namespace velmo::platform::jni {

// Registers the natives once per process; throws JavaError when the bridge classes are missing.
void RegisterNatives(JNIEnv* env);
// Where GameBridge.send delivers; null drops messages. Thread-safe.
void SetMessageSink(std::shared_ptr<HostInbox> sink);
// A new local velmo.bridge.NativeRunnable that runs fn each time its run() is called.
jobject NewNativeRunnable(JNIEnv* env, JavaRunnable fn);

}  // namespace velmo::platform::jni
