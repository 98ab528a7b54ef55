/*
 * Answers the Java bridge calls with registered C++ classes and objects instead of a JVM.
 * RegisterClass fills the table that FindClass searches, static fields lead from a class to its
 * objects, and the three Call methods go through Invoke, which builds the signature and checks the
 * kind of result.
 */
#include "platform/java/inprocess/InProcessBridge.h"

#include "platform/java/JavaSignature.h"

namespace velmo::platform {
namespace {

// A reference names either a class or an object; the bridge tells them apart.
struct Target {
  // The bridge sets just one of the two: FindClass the class, GetStaticObjectField the object.
  std::shared_ptr<InProcessClass> javaClass;
  std::shared_ptr<InProcessObject> object;
};

// The cast is unchecked, so a reference must come from this bridge; an empty one gives null.
const Target* AsTarget(const JavaRef& ref) { return static_cast<const Target*>(ref.target().get()); }

}  // namespace

std::shared_ptr<InProcessClass> InProcessBridge::RegisterClass(std::string className) {
  auto cls = std::make_shared<InProcessClass>();
  // Registering a name again replaces the table entry, while references already handed out keep
  // the earlier class alive.
  classes_[std::move(className)] = cls;
  return cls;
}

JavaRef InProcessBridge::FindClass(std::string_view className) {
  auto it = classes_.find(className);
  if (it == classes_.end()) return {};
  return JavaRef(std::make_shared<Target>(Target{it->second, nullptr}));
}

JavaRef InProcessBridge::GetStaticObjectField(const JavaRef& javaClass, std::string_view field) {
  const Target* t = AsTarget(javaClass);
  if (!t || !t->javaClass) return {};
  auto it = t->javaClass->staticFields.find(field);
  if (it == t->javaClass->staticFields.end() || !it->second) return {};
  return JavaRef(std::make_shared<Target>(Target{nullptr, it->second}));
}

InProcessResult InProcessBridge::Invoke(const JavaRef& target, std::string_view method, Args args, char returnType) {
  const Target* t = AsTarget(target);
  // A class reference also ends here, since it holds no object.
  if (!t || !t->object) throw JavaError("call of " + std::string(method) + " on a null reference");
  InProcessResult result = t->object->Call(method, JavaSignature(args, returnType), args);
  // These are the result's variant positions: 0 for void, 1 for a string, 2 for a boolean.
  // Checking here reports a mismatch as JavaError and keeps the std::get calls below from throwing
  // their own exception.
  size_t expected = returnType == 'V' ? 0 : returnType == 'S' ? 1 : 2;
  if (result.index() != expected) throw JavaError(std::string(method) + " returned a value of the wrong type");
  return result;
}

void InProcessBridge::CallVoid(const JavaRef& target, std::string_view method, Args args) {
  Invoke(target, method, args, 'V');
}

std::optional<std::string> InProcessBridge::CallString(const JavaRef& target, std::string_view method, Args args) {
  return std::get<1>(Invoke(target, method, args, 'S'));
}

bool InProcessBridge::CallBoolean(const JavaRef& target, std::string_view method, Args args) {
  return std::get<2>(Invoke(target, method, args, 'Z'));
}

}  // namespace velmo::platform
