// The desktop hands an address to its opener program as its one argument.

#include "platform/backends/desktop/ChildProcesses.h"
#include "platform/device/UrlLauncher.h"

namespace velmo::platform {
namespace {

class ProcessUrlLauncher final : public UrlLauncher {
 public:
  explicit ProcessUrlLauncher(std::string opener) : opener_(std::move(opener)) {}
  bool Launch(const std::string& url, std::string& error) override { return children_.Spawn(opener_, {url}, error); }
  void ReapFinished() override { children_.ReapFinished(); }
  void WaitAll() override { children_.WaitAll(); }
  size_t running() const override { return children_.running(); }

 private:
  std::string opener_;
  ChildProcesses children_;
};

}  // namespace

std::unique_ptr<UrlLauncher> MakeUrlLauncher(const std::string& opener) {
  return std::make_unique<ProcessUrlLauncher>(opener);
}

}  // namespace velmo::platform
