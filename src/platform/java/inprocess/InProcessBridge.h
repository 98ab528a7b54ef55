#pragma once
// The Java bridge without a JVM: classes and objects are C++ stand-ins
// registered by name. Calls are checked against the same rules as Java's:
// a method is found by name and by the exact types of its arguments and result.
// Main thread only: its stand-in UI thread is the start of the next frame.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/java/JavaBridge.h"

namespace velmo::platform {

// What a stand-in method returns; the caller's expected result type must match.
using InProcessResult = std::variant<std::monostate, std::optional<std::string>, bool>;

// A Java object played by C++. Call throws JavaError for a method it does not
// have with that signature (see JavaSignature).
class InProcessObject {
 public:
  virtual ~InProcessObject() = default;
  // signature is the Java descriptor, e.g. "(ILjava/lang/String;)V".
  virtual InProcessResult Call(std::string_view method, std::string_view signature, JavaBridge::Args args) = 0;
};

struct InProcessClass {
  std::map<std::string, std::shared_ptr<InProcessObject>, std::less<>> staticFields;
};

class InProcessBridge : public JavaBridge {
 public:
  // Replaces any class of that name. Returns the class so fields can be set later.
  std::shared_ptr<InProcessClass> RegisterClass(std::string className);

  JavaRef FindClass(std::string_view className) override;
  JavaRef GetStaticObjectField(const JavaRef& javaClass, std::string_view field) override;
  void CallVoid(const JavaRef& target, std::string_view method, Args args) override;
  std::optional<std::string> CallString(const JavaRef& target, std::string_view method, Args args) override;
  bool CallBoolean(const JavaRef& target, std::string_view method, Args args) override;
  using JavaBridge::CallBoolean;
  using JavaBridge::CallString;
  using JavaBridge::CallVoid;

 private:
  InProcessResult Invoke(const JavaRef& target, std::string_view method, Args args, char returnType);

  std::map<std::string, std::shared_ptr<InProcessClass>, std::less<>> classes_;
};

}  // namespace velmo::platform
