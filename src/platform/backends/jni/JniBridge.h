#pragma once
// The Java bridge over JNI against a real JVM (on the desktop, Debian's JDK
// started in-process). Game-side runnables become velmo.bridge.NativeRunnable
// objects; host messages arrive through the native sdks.GameBridge.send, which
// this bridge registers and points at the engine's HostMessages.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/java/JavaBridge.h"

namespace velmo::platform {

class HostInbox;

struct JniOptions {
  // Searched in order: a build of the host classes put first wins.
  std::vector<std::string> classPath;
  // Java system properties, fixed when the process's JVM starts.
  std::vector<std::pair<std::string, std::string>> properties;
};

// The class path of the classes this build ships: the bridge classes and the
// default host activity.
std::vector<std::string> DefaultJavaClassPath();

class JniBridge : public JavaBridge {
 public:
  // Starts the process's JVM on first use (a later bridge shares it, with the
  // options it started with) and registers the game's natives. Host messages
  // go to inbox (null drops them). Throws JavaError when the JVM or the bridge
  // classes cannot be had.
  JniBridge(std::shared_ptr<HostInbox> inbox, const JniOptions& options);
  ~JniBridge() override;
  JniBridge(const JniBridge&) = delete;
  JniBridge& operator=(const JniBridge&) = delete;

  // Makes one instance with the class's public no-argument constructor, as the
  // phone's system makes the activity. Throws JavaError when that fails.
  JavaRef Construct(std::string_view className);
  void SetSystemProperty(const std::string& key, const std::string& value);

  JavaRef FindClass(std::string_view className) override;
  JavaRef GetStaticObjectField(const JavaRef& javaClass, std::string_view field) override;
  void CallVoid(const JavaRef& target, std::string_view method, Args args) override;
  std::optional<std::string> CallString(const JavaRef& target, std::string_view method, Args args) override;
  bool CallBoolean(const JavaRef& target, std::string_view method, Args args) override;
  using JavaBridge::CallBoolean;
  using JavaBridge::CallString;
  using JavaBridge::CallVoid;

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace velmo::platform
