/*
 * Loads and starts the JVM, gives threads their JNI environment, and converts text and exceptions
 * between Java and C++. StartJvm publishes the VM in g_vm, which CurrentEnv reads, so a start has
 * to succeed before CurrentEnv returns anything but null. The text helpers go through UTF-16
 * because JNI's own UTF functions use a modified encoding that differs from UTF-8 for characters
 * such as emoji.
 */
#include "platform/backends/jni/JavaVirtualMachine.h"

#include <dlfcn.h>

#include <mutex>

#include "platform/java/JavaValue.h"
#include "platform/java/Utf.h"

namespace velmo::platform::jni {
namespace {

std::mutex g_startMutex;
JavaVM* g_vm = nullptr;

// Detaches a thread that CurrentEnv attached, when the thread ends.
struct AttachedThread {
  // Set only for threads attached by CurrentEnv. Java's own threads and the one that started the
  // VM keep it false and are not detached here.
  bool attached = false;
  ~AttachedThread() {
    if (attached && g_vm) g_vm->DetachCurrentThread();
  }
};
thread_local AttachedThread t_attached;

// libjvm is loaded when the first VM starts, not with the program: a game on
// the desktop host never maps its hundreds of megabytes of code and data.
using CreateJavaVm = jint (*)(JavaVM**, void**, void*);

CreateJavaVm LoadJvm() {
  void* library = dlopen(VELMO_LIBJVM, RTLD_NOW | RTLD_GLOBAL);
  if (!library) throw JavaError(std::string("the Java VM library could not be loaded: ") + dlerror());
  void* create = dlsym(library, "JNI_CreateJavaVM");
  if (!create) throw JavaError(std::string(VELMO_LIBJVM) + " has no JNI_CreateJavaVM");
  return reinterpret_cast<CreateJavaVm>(create);
}

std::string JoinClassPath(const std::vector<std::string>& entries) {
  std::string joined;
  for (const auto& e : entries) {
    // Two entries a.jar and b.jar become a.jar:b.jar.
    if (!joined.empty()) joined += ':';
    joined += e;
  }
  return joined;
}

}  // namespace

JavaVM* StartJvm(const JvmOptions& options) {
  std::lock_guard lock(g_startMutex);
  if (g_vm) return g_vm;

  std::vector<std::string> texts = {
      "-Djava.class.path=" + JoinClassPath(options.classPath),
      // The game owns the process's signals (Ctrl-C, the sanitizers' handlers).
      "-Xrs",
      "-Xmx128m",
      "-XX:+UseSerialGC",
  };
  // A pair velmo.videoSeconds and 3 becomes -Dvelmo.videoSeconds=3.
  for (const auto& [key, value] : options.properties) texts.push_back("-D" + key + "=" + value);
  std::vector<JavaVMOption> vmOptions(texts.size());
  // The options point into the strings, so texts must not grow or change from here until the VM
  // has been created.
  for (size_t i = 0; i < texts.size(); ++i) vmOptions[i].optionString = texts[i].data();

  JavaVMInitArgs args{};
  args.version = JNI_VERSION_10;
  args.nOptions = static_cast<jint>(vmOptions.size());
  args.options = vmOptions.data();
  // An option this JVM does not know makes the start fail instead of being skipped.
  args.ignoreUnrecognized = JNI_FALSE;

  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  jint rc = LoadJvm()(&vm, reinterpret_cast<void**>(&env), &args);
  if (rc != JNI_OK) throw JavaError("the Java VM could not be started (JNI error " + std::to_string(rc) + ")");
  // Stored only after success, so g_vm stays null when the start throws.
  g_vm = vm;
  return g_vm;
}

JNIEnv* CurrentEnv() {
  if (!g_vm) return nullptr;
  JNIEnv* env = nullptr;
  jint rc = g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_10);
  if (rc == JNI_OK) return env;
  // Attaching helps only a detached thread; other errors, such as an unsupported JNI version, end
  // here.
  if (rc != JNI_EDETACHED) return nullptr;
  JavaVMAttachArgs attach{JNI_VERSION_10, const_cast<char*>("velmo-native"), nullptr};
  if (g_vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &attach) != JNI_OK) return nullptr;
  t_attached.attached = true;
  return env;
}

LocalFrame::LocalFrame(JNIEnv* env, jint capacity) : env_(env) {
  // A failed push leaves no frame to pop: the destructor must not run then.
  if (env_->PushLocalFrame(capacity) != JNI_OK) throw JavaError("no room for local references: " + TakeException(env_));
}

std::string TakeException(JNIEnv* env) {
  jthrowable error = env->ExceptionOccurred();
  if (!error) return {};
  // Most JNI functions may not be called while an exception is pending, so it is cleared before
  // the lookups below.
  env->ExceptionClear();
  std::string text = "Java exception";
  jclass objectClass = env->FindClass("java/lang/Object");
  jmethodID toString = objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
  if (toString) {
    auto described = static_cast<jstring>(env->CallObjectMethod(error, toString));
    bool ok = false;
    // If toString itself throws or returns null, the generic text stays, and the later
    // ExceptionClear removes the second exception.
    if (!env->ExceptionCheck() && described) {
      std::string utf8 = ToUtf8(env, described, ok);
      if (ok) text = std::move(utf8);
    }
    env->DeleteLocalRef(described);
  }
  env->ExceptionClear();
  // Refs are deleted one by one because the caller may have no local frame, as when LocalFrame's
  // own push has failed.
  env->DeleteLocalRef(objectClass);
  env->DeleteLocalRef(error);
  return text;
}

std::string ToUtf8(JNIEnv* env, jstring text, bool& ok) {
  ok = false;
  if (!text) return {};
  // Counts UTF-16 units, not characters: an emoji outside the basic plane counts as 2 here and
  // becomes 4 bytes of UTF-8.
  jsize length = env->GetStringLength(text);
  std::u16string units(static_cast<size_t>(length), u'\0');
  env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
  auto utf8 = Utf16ToUtf8(units);
  if (!utf8) return {};
  ok = true;
  return std::move(*utf8);
}

jstring ToJava(JNIEnv* env, const std::string& text) {
  auto units = Utf8ToUtf16(text);
  if (!units) throw JavaError("text is not valid UTF-8");
  return env->NewString(reinterpret_cast<const jchar*>(units->data()), static_cast<jsize>(units->size()));
}

}  // namespace velmo::platform::jni
