/*
 * Screens an address, hands it to the platform's launcher if the options allow, then records it in
 * the trace. OpenURL stops at the first failure, so a refused or failed address leaves an error in
 * the log and no trace record.
 */
#include "platform/device/UrlOpener.h"

#include <algorithm>

#include "platform/app/Telemetry.h"
#include "platform/log/Log.h"

namespace velmo::platform {
namespace {

// Why url cannot be handed to an opener; empty when it can.
std::string Refusal(std::string_view url) {
  if (url.empty()) return "the address is empty";
  if (url.front() == '-') return "the address begins with '-'";
  bool control = std::any_of(url.begin(), url.end(), [](char c) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
    // characters without this cast.
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
  if (control) return "the address holds a control character";
  return {};
}

}  // namespace

// The launcher reads options_, not the moved-from parameter, so options_ must stay declared before
// launcher_.
UrlOpener::UrlOpener(UrlOpenerOptions options, Telemetry& telemetry, Log& log)
    : options_(std::move(options)), telemetry_(telemetry), log_(log), launcher_(MakeUrlLauncher(options_.opener)) {}

bool UrlOpener::OpenURL(std::string_view url) {
  if (std::string why = Refusal(url); !why.empty()) {
    log_.Error("open-url refused: " + why + ": " + Telemetry::Quote(url));
    return false;
  }
  if (options_.launch) {
    std::string error;
    if (!launcher_->Launch(std::string(url), error)) {
      log_.Error("open-url " + Telemetry::Quote(url) + ": " + error);
      return false;
    }
  }
  telemetry_.Record("open-url", "\"url\":" + Telemetry::Quote(url));
  return true;
}

}  // namespace velmo::platform
