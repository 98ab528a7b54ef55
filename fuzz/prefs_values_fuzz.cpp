// The settings store against a plain map: any keys, any values, deletions,
// frames, syncs and reopenings in any order. After every reopen the store
// must hold exactly what was set last, byte for byte (floats by bits).

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "ScratchFile.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace {

using velmo::platform::PrefsValue;

// Floats by bits, but any NaN for a NaN: the file keeps that it was one, not its payload.
bool Same(const PrefsValue& a, const PrefsValue& b) {
  if (a.index() != b.index()) return false;
  if (const auto* f = std::get_if<float>(&a)) {
    const float g = std::get<float>(b);
    return std::isnan(*f) ? std::isnan(g) : std::memcmp(f, &g, sizeof(float)) == 0;
  }
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmo;
  fuzz::FuzzInput in(data, size);
  const std::string path = fuzz::FreshStorePath();
  platform::Log log;
  log.SetConsoleLevel(platform::LogLevel::Error);
  std::map<std::string, PrefsValue> model;
  auto store = std::make_unique<platform::PrefsStore>(path, log);
  const auto check = [&] {
    for (const auto& [key, value] : model) {
      const auto got = store->Get(key);
      if (!got || !Same(*got, value)) __builtin_trap();
    }
  };
  for (int op = 0; op < 64 && !in.empty(); ++op) {
    const uint8_t choice = in.Byte() % 8;
    const std::string key = in.Text(64);
    switch (choice) {
      case 0: {
        const auto v = in.Raw<int32_t>();
        store->SetInt(key, v);
        model.insert_or_assign(key, v);
        break;
      }
      case 1: {
        const auto v = in.Raw<float>();
        store->SetFloat(key, v);
        model.insert_or_assign(key, v);
        break;
      }
      case 2: {
        std::string v = in.Text(512);
        store->SetString(key, v);
        model.insert_or_assign(key, std::move(v));
        break;
      }
      case 3:
        store->DeleteKey(key);
        model.erase(key);
        if (store->HasKey(key)) __builtin_trap();
        break;
      case 4:
      case 5:
        store->EndFrame();
        break;
      case 6:
        store->Sync();
        break;
      case 7:
        store.reset();
        store = std::make_unique<platform::PrefsStore>(path, log);
        if (!store->setAsidePath().empty() || !store->readOnlyReason().empty()) __builtin_trap();
        check();
        break;
    }
  }
  check();
  store.reset();
  store = std::make_unique<platform::PrefsStore>(path, log);
  check();
  return 0;
}
