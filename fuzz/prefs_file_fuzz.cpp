// The settings store on any file: random bytes and mutated real stores, with
// or without a log beside them. Opening never crashes or hangs; a file set
// aside keeps its bytes; a store that can write keeps what it is given.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzInput.h"
#include "ScratchFile.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace {

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

// The first byte says whether a log follows (its length in the next two);
// the rest is the main file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmo;
  fuzz::FuzzInput in(data, size);
  const std::string path = fuzz::FreshStorePath();
  const bool withLog = in.Byte() & 1;
  if (withLog) Write(path + "-wal", in.Text(1 << 16));
  const std::string bytes = in.Rest();
  Write(path, bytes);

  platform::Log log;
  log.SetConsoleLevel(platform::LogLevel::Error);
  std::string aside;
  bool writable = false;
  {
    platform::PrefsStore store(path, log);
    aside = store.setAsidePath();
    writable = store.readOnlyReason().empty();
    if (!aside.empty() && Read(aside) != bytes) __builtin_trap();
    store.SetString("fuzz", "kept");
    store.SetInt("Diamond", 193);
  }
  if (!writable) return 0;
  platform::PrefsStore reopened(path, log);
  if (!reopened.setAsidePath().empty()) __builtin_trap();
  if (reopened.GetString("fuzz", "") != "kept" || reopened.GetInt("Diamond") != 193) __builtin_trap();
  return 0;
}
