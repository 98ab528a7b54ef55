#include "platform/backends/jni/JniNatives.h"

#include <mutex>
#include <string>

#include "platform/backends/jni/JavaVirtualMachine.h"

namespace velmo::platform::jni {
namespace {

std::mutex g_mutex;  // guards everything below
bool g_registered = false;
jclass g_runnableClass = nullptr;
jmethodID g_runnableInit = nullptr;
std::shared_ptr<HostInbox> g_sink;

// Java calls these; no C++ exception may cross back into the JVM.
void JNICALL RunNative(JNIEnv*, jclass, jlong handle) {
  try {
    (*reinterpret_cast<JavaRunnable*>(handle))();
  } catch (...) {
    // Game code posted to the UI thread reports nothing back; see JavaRunnable.
  }
}

void JNICALL ReleaseNative(JNIEnv*, jclass, jlong handle) { delete reinterpret_cast<JavaRunnable*>(handle); }

// Reads one text of a message; on failure sets reason and returns empty.
std::string ReadText(JNIEnv* env, jstring text, const char* what, bool nullIsEmpty, std::string& reason) {
  if (!reason.empty()) return {};
  if (!text) {
    if (!nullIsEmpty) reason = std::string(what) + " is null";
    return {};
  }
  // A UTF-16 unit never takes less than a byte in UTF-8: too many units is too long already.
  jsize units = env->GetStringLength(text);
  if (static_cast<size_t>(units) > HostInbox::kMaxTextBytes) {
    reason = std::string(what) + " is over the limit of " + std::to_string(HostInbox::kMaxTextBytes) + " bytes";
    return {};
  }
  bool ok = false;
  std::string utf8 = ToUtf8(env, text, ok);
  if (!ok) reason = std::string(what) + " is not valid Unicode (an unpaired surrogate)";
  return utf8;
}

void JNICALL Send(JNIEnv* env, jclass, jstring object, jstring method, jstring arg) {
  try {
    std::string reason;
    std::string o = ReadText(env, object, "object name", false, reason);
    std::string m = ReadText(env, method, "method name", false, reason);
    std::string a = ReadText(env, arg, "argument", true, reason);
    std::shared_ptr<HostInbox> sink;
    {
      std::lock_guard lock(g_mutex);
      sink = g_sink;
    }
    if (!sink) return;
    if (reason.empty())
      sink->Post(o, m, a);
    else
      sink->Reject(reason);
  } catch (...) {
    // Out of memory while copying: the message is lost, the host thread goes on.
  }
}

void RegisterOn(JNIEnv* env, const char* className, const JNINativeMethod* methods, jint count) {
  jclass cls = env->FindClass(className);
  if (!cls) throw JavaError(std::string("the bridge class ") + className + " is missing: " + TakeException(env));
  jint rc = env->RegisterNatives(cls, methods, count);
  env->DeleteLocalRef(cls);
  if (rc != JNI_OK) throw JavaError(std::string("natives of ") + className + " not registered: " + TakeException(env));
}

}  // namespace

void RegisterNatives(JNIEnv* env) {
  std::lock_guard lock(g_mutex);
  if (g_registered) return;
  LocalFrame frame(env);
  static const JNINativeMethod runnable[] = {
      {const_cast<char*>("run"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(&RunNative)},
      {const_cast<char*>("release"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(&ReleaseNative)},
  };
  static const JNINativeMethod bridge[] = {
      {const_cast<char*>("send"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&Send)},
  };
  RegisterOn(env, "velmo/bridge/NativeRunnable", runnable, 2);
  RegisterOn(env, "sdks/GameBridge", bridge, 1);
  jclass cls = env->FindClass("velmo/bridge/NativeRunnable");
  g_runnableClass = static_cast<jclass>(env->NewGlobalRef(cls));
  g_runnableInit = env->GetMethodID(cls, "<init>", "(J)V");
  if (!g_runnableInit) throw JavaError("velmo.bridge.NativeRunnable has no (long) constructor: " + TakeException(env));
  g_registered = true;
}

void SetMessageSink(std::shared_ptr<HostInbox> sink) {
  std::lock_guard lock(g_mutex);
  g_sink = std::move(sink);
}

jobject NewNativeRunnable(JNIEnv* env, JavaRunnable fn) {
  auto* box = new JavaRunnable(std::move(fn));
  jobject made = env->NewObject(g_runnableClass, g_runnableInit, reinterpret_cast<jlong>(box));
  if (!made) {
    delete box;
    throw JavaError("a NativeRunnable could not be made: " + TakeException(env));
  }
  return made;
}

}  // namespace velmo::platform::jni
