/*
 * Implements the bridge's calls as JNI calls on global references. A JavaRef holds a GlobalRef,
 * which keeps the Java object alive and caches its method ids. Calls from the game pass through
 * CallJava, which finds the method, converts the arguments, makes the call and turns a Java
 * exception into JavaError. Runnables travel the other way as Java objects that share the bridge's
 * Shared state, which lets them do nothing once the bridge is closed.
 */
#include "platform/backends/jni/JniBridge.h"

#include <jni.h>

#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "platform/app/InstalledFiles.h"
#include "platform/java/HostInbox.h"
#include "platform/java/JavaSignature.h"
#include "platform/backends/jni/JavaVirtualMachine.h"
#include "platform/backends/jni/JniNatives.h"

namespace velmo::platform {

using jni::CurrentEnv;
using jni::LocalFrame;
using jni::TakeException;

std::vector<std::string> DefaultJavaClassPath() {
  return {InstalledFile("java/velmo-activity.jar").string(), InstalledFile("java/velmo-bridge.jar").string()};
}

namespace {

// One global reference and the method ids found on its class, keyed by name and signature.
struct GlobalRef {
  // While this reference exists the object's class cannot be unloaded, which keeps the cached
  // method ids valid.
  jobject ref = nullptr;
  std::mutex mutex;
  std::unordered_map<std::string, jmethodID> methods;

  ~GlobalRef() {
    // The last JavaRef may be dropped on any thread, so this may attach that thread first. Without
    // an environment the reference is not deleted.
    if (JNIEnv* env = CurrentEnv()) env->DeleteGlobalRef(ref);
  }
};

// Promotes a local reference so that it survives the caller's LocalFrame. Null becomes an empty
// JavaRef; the local itself is left for the frame to release.
JavaRef MakeRef(JNIEnv* env, jobject local) {
  if (!local) return {};
  auto g = std::make_shared<GlobalRef>();
  g->ref = env->NewGlobalRef(local);
  return JavaRef(std::move(g));
}

GlobalRef& Deref(const JavaRef& ref, std::string_view method) {
  if (!ref) throw JavaError("call of " + std::string(method) + " on a null reference");
  // The cast is unchecked: a JavaRef passed to this bridge must have been made by MakeRef.
  return *static_cast<GlobalRef*>(ref.target().get());
}

// JNI's FindClass wants slashes: sdks.SdkActivity becomes sdks/SdkActivity.
std::string SlashName(std::string_view dotted) {
  std::string name(dotted);
  for (char& c : name)
    if (c == '.') c = '/';
  return name;
}

JNIEnv* RequireEnv() {
  JNIEnv* env = CurrentEnv();
  if (!env) throw JavaError("this thread cannot reach the Java VM");
  return env;
}

}  // namespace

// What outlives the bridge object itself: runnables still queued in Java keep
// it, and find it closed once the bridge is gone.
struct JniBridge::Shared {
  std::atomic<bool> open{true};
  std::shared_mutex running;  // held shared by each game runnable while it runs
};

JniBridge::JniBridge(std::shared_ptr<HostInbox> inbox, const JniOptions& options)
    : shared_(std::make_shared<Shared>()) {
  // The VM has to run before RequireEnv can give an environment for the natives. The message sink
  // comes last, so a failed start or registration leaves it as it was.
  jni::StartJvm({options.classPath, options.properties});
  jni::RegisterNatives(RequireEnv());
  jni::SetMessageSink(std::move(inbox));
}

JniBridge::~JniBridge() {
  jni::SetMessageSink(nullptr);
  // Later runnables find the bridge closed; one running on a Java thread right now is waited for.
  shared_->open = false;
  // Must not be reached from inside a game runnable: that thread would hold the shared lock and
  // wait for itself.
  std::unique_lock wait(shared_->running);
}

JavaRef JniBridge::Construct(std::string_view className) {
  JNIEnv* env = RequireEnv();
  LocalFrame frame(env);
  jclass cls = env->FindClass(SlashName(className).c_str());
  if (!cls) throw JavaError("no class " + std::string(className) + ": " + TakeException(env));
  jmethodID ctor = env->GetMethodID(cls, "<init>", "()V");
  if (!ctor) throw JavaError(std::string(className) + " has no public no-argument constructor: " + TakeException(env));
  jobject made = env->NewObject(cls, ctor);
  // NewObject reports an exception from the constructor only as a pending one, so it is taken
  // before the result is used.
  if (std::string error = TakeException(env); !error.empty())
    throw JavaError("constructing " + std::string(className) + " failed: " + error);
  return MakeRef(env, made);
}

// Acts on the running JVM, whereas JniOptions::properties count only when this process first
// starts it.
void JniBridge::SetSystemProperty(const std::string& key, const std::string& value) {
  JNIEnv* env = RequireEnv();
  LocalFrame frame(env);
  jclass system = env->FindClass("java/lang/System");
  jmethodID set = env->GetStaticMethodID(system, "setProperty", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
  env->CallStaticObjectMethod(system, set, jni::ToJava(env, key), jni::ToJava(env, value));
  if (std::string error = TakeException(env); !error.empty()) throw JavaError("setProperty failed: " + error);
}

JavaRef JniBridge::FindClass(std::string_view className) {
  JNIEnv* env = CurrentEnv();
  if (!env) return {};
  LocalFrame frame(env);
  jclass cls = env->FindClass(SlashName(className).c_str());
  if (!cls) {
    // The missing class leaves an exception pending; it is cleared, and its text dropped, so that
    // later JNI calls on this thread can work.
    TakeException(env);
    return {};
  }
  return MakeRef(env, cls);
}

// Expects a reference to a class object, as FindClass returns. An empty result can mean no JVM, no
// such public field, or a field that holds null; callers cannot tell these apart.
JavaRef JniBridge::GetStaticObjectField(const JavaRef& javaClass, std::string_view field) {
  JNIEnv* env = CurrentEnv();
  if (!env || !javaClass) return {};
  LocalFrame frame(env);
  // Through reflection, so the field may be of any object type.
  jclass classClass = env->FindClass("java/lang/Class");
  jmethodID getField = env->GetMethodID(classClass, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
  jclass fieldClass = env->FindClass("java/lang/reflect/Field");
  jmethodID get = env->GetMethodID(fieldClass, "get", "(Ljava/lang/Object;)Ljava/lang/Object;");
  jstring name = jni::ToJava(env, std::string(field));
  jobject reflected = env->CallObjectMethod(static_cast<GlobalRef*>(javaClass.target().get())->ref, getField, name);
  if (!reflected || env->ExceptionCheck()) {
    TakeException(env);
    return {};
  }
  // The null argument is the receiver, which reflection ignores for static fields. For an instance
  // field it raises an exception, and the result is empty.
  jobject value = env->CallObjectMethod(reflected, get, nullptr);
  if (env->ExceptionCheck()) {
    TakeException(env);
    return {};
  }
  return MakeRef(env, value);
}

namespace {

// Converts the arguments into jvalues (new locals in the caller's frame).
std::vector<jvalue> ToJavaArgs(JNIEnv* env, JavaBridge::Args args,
                               const std::shared_ptr<JniBridge::Shared>& shared) {
  std::vector<jvalue> values(args.size());
  for (size_t i = 0; i < args.size(); ++i) {
    const JavaArg& a = args[i];
    if (auto* n = std::get_if<int32_t>(&a)) {
      values[i].i = *n;
    } else if (auto* s = std::get_if<std::string>(&a)) {
      values[i].l = jni::ToJava(env, *s);
    } else {
      // Copied into the lambda along with shared, so both live as long as the Java runnable needs
      // them, even after the bridge is destroyed.
      JavaRunnable fn = std::get<JavaRunnable>(a);
      values[i].l = jni::NewNativeRunnable(env, [shared, fn] {
        // The lock comes before the check of open. A runnable that sees it true then holds the
        // lock the destructor waits for, so the bridge cannot finish closing while fn runs.
        std::shared_lock lock(shared->running);
        if (shared->open) fn();
      });
    }
  }
  return values;
}

jmethodID FindMethod(JNIEnv* env, GlobalRef& target, std::string_view method, const std::string& sig) {
  // The signature is part of the key because Java methods can be overloaded by parameter types.
  std::string key = std::string(method) + sig;
  {
    std::lock_guard lock(target.mutex);
    if (auto it = target.methods.find(key); it != target.methods.end()) return it->second;
  }
  jclass cls = env->GetObjectClass(target.ref);
  jmethodID id = env->GetMethodID(cls, std::string(method).c_str(), sig.c_str());
  if (!id) throw JavaError("no method " + std::string(method) + sig + ": " + TakeException(env));
  // The lock is not held during the JNI lookup, so two threads may look up the same method at
  // once. Both find the same id, and emplace keeps the first entry.
  std::lock_guard lock(target.mutex);
  target.methods.emplace(std::move(key), id);
  return id;
}

// Shared path of the three call kinds. The local frame is popped on return, so call must return a
// plain C++ value and not a Java reference. A pending Java exception is looked at only after call
// returns, which means its result counts only if none was thrown.
template <class Call>
auto CallJava(const JavaRef& ref, std::string_view method, JavaBridge::Args args, char returnType,
              const std::shared_ptr<JniBridge::Shared>& shared, Call call) {
  GlobalRef& target = Deref(ref, method);
  JNIEnv* env = RequireEnv();
  // Leaves room for one local per argument and eight more, for the class, the result and the like:
  // three arguments ask for 11.
  LocalFrame frame(env, static_cast<jint>(args.size()) + 8);
  jmethodID id = FindMethod(env, target, method, JavaSignature(args, returnType));
  std::vector<jvalue> values = ToJavaArgs(env, args, shared);
  auto result = call(env, target.ref, id, values.data());
  if (std::string error = TakeException(env); !error.empty())
    throw JavaError(std::string(method) + " threw " + error);
  return result;
}

}  // namespace

void JniBridge::CallVoid(const JavaRef& target, std::string_view method, Args args) {
  CallJava(target, method, args, 'V', shared_, [](JNIEnv* env, jobject obj, jmethodID id, const jvalue* v) {
    env->CallVoidMethodA(obj, id, v);
    // CallJava stores the result in a variable, which cannot be void, so a dummy value is
    // returned.
    return 0;
  });
}

std::optional<std::string> JniBridge::CallString(const JavaRef& target, std::string_view method, Args args) {
  return CallJava(target, method, args, 'S', shared_,
                  [method](JNIEnv* env, jobject obj, jmethodID id, const jvalue* v) -> std::optional<std::string> {
                    auto text = static_cast<jstring>(env->CallObjectMethodA(obj, id, v));
                    // A null string gives nullopt to the caller. After an exception the nullopt is
                    // discarded, because CallJava finds the exception and throws.
                    if (!text || env->ExceptionCheck()) return std::nullopt;
                    bool ok = false;
                    std::string utf8 = jni::ToUtf8(env, text, ok);
                    // No Java exception is pending at this point, so throwing straight past
                    // CallJava's check leaves nothing behind in the JVM.
                    if (!ok) throw JavaError(std::string(method) + " returned text with an unpaired surrogate");
                    return utf8;
                  });
}

bool JniBridge::CallBoolean(const JavaRef& target, std::string_view method, Args args) {
  return CallJava(target, method, args, 'Z', shared_, [](JNIEnv* env, jobject obj, jmethodID id, const jvalue* v) {
    // If the method threw, this value is meaningless, and CallJava throws before it can be
    // returned.
    return env->CallBooleanMethodA(obj, id, v) == JNI_TRUE;
  });
}

}  // namespace velmo::platform
