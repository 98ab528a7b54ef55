#pragma once
// What game code asks of Java: class handles by name, static object fields,
// instance calls by name. The argument types fix the Java signature
// (int32_t -> int, std::string -> String, JavaRunnable -> Runnable), and the
// call's result type its return type (void, String, boolean).
//
// Backends: JniBridge (a real JVM) and InProcessBridge (C++ stand-ins, no JVM).
// Either is added to the engine as the JavaBridge service.

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/app/EngineService.h"
#include "platform/java/JavaValue.h"

namespace velmo::platform {

class JavaBridge : public EngineService {
 public:
  using Args = std::span<const JavaArg>;

  // A dotted class name ("sdks.SdkActivity"); empty when there is no such class.
  virtual JavaRef FindClass(std::string_view className) = 0;
  // A static field of any object type, read by name; empty when the field is
  // missing or holds null.
  virtual JavaRef GetStaticObjectField(const JavaRef& javaClass, std::string_view field) = 0;

  // Instance calls; each throws JavaError when the method is missing or throws.
  virtual void CallVoid(const JavaRef& target, std::string_view method, Args args) = 0;
  // nullopt when the method returned null.
  virtual std::optional<std::string> CallString(const JavaRef& target, std::string_view method, Args args) = 0;
  virtual bool CallBoolean(const JavaRef& target, std::string_view method, Args args) = 0;

  void CallVoid(const JavaRef& target, std::string_view method, std::initializer_list<JavaArg> args = {}) {
    CallVoid(target, method, Args(args.begin(), args.size()));
  }
  std::optional<std::string> CallString(const JavaRef& target, std::string_view method,
                                        std::initializer_list<JavaArg> args = {}) {
    return CallString(target, method, Args(args.begin(), args.size()));
  }
  bool CallBoolean(const JavaRef& target, std::string_view method, std::initializer_list<JavaArg> args = {}) {
    return CallBoolean(target, method, Args(args.begin(), args.size()));
  }
};

}  // namespace velmo::platform
