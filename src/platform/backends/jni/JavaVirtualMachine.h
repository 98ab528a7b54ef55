#pragma once
// The process's JVM. JNI allows one per process and none after it is
// destroyed, so it is started once on first use and kept until the process
// ends; every JniBridge shares it. Private to the JNI backend.

#include <jni.h>

#include <string>
#include <utility>
#include <vector>

namespace velmo::platform::jni {

struct JvmOptions {
  std::vector<std::string> classPath;
  std::vector<std::pair<std::string, std::string>> properties;
};

// Starts the JVM with these options, or returns the running one (whose class
// path and properties were fixed when it started). Throws JavaError on failure.
JavaVM* StartJvm(const JvmOptions& options);

// The calling thread's environment, attaching the thread (as a daemon, detached
// again when the thread ends) when it is not attached yet. Null without a JVM.
JNIEnv* CurrentEnv();

// Pushes a local frame for the duration of a scope: a thread that never
// returns to Java (the main thread) would otherwise keep every local ref.
class LocalFrame {
 public:
  // Throws JavaError when the JVM has no room for the frame.
  explicit LocalFrame(JNIEnv* env, jint capacity = 16);
  ~LocalFrame() { env_->PopLocalFrame(nullptr); }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;

 private:
  JNIEnv* env_;
};

// Clears a pending exception and describes it ("java.lang.X: message"); empty when none was pending.
std::string TakeException(JNIEnv* env);

// Java text to UTF-8; ok is false for null or an unpaired surrogate.
std::string ToUtf8(JNIEnv* env, jstring text, bool& ok);
// UTF-8 to a new local Java string; throws JavaError on invalid UTF-8.
jstring ToJava(JNIEnv* env, const std::string& text);

}  // namespace velmo::platform::jni
