/*
 * Picks one audio output at construction and paces it by game time. The constructor opens the
 * output and logs which kind it got. From then on each frame end advances it by the clock's exact
 * delta, so the clock, held by reference, must outlive the service.
 */
#include "platform/sound/SoundService.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/sound/OutputDevices.h"
#include "platform/sound/SilentOutput.h"
#include "platform/time/Clock.h"

namespace velmo::platform {
namespace {

std::unique_ptr<AudioOutput> OpenOutput(const SoundOptions& options, Log& log) {
  std::string error;
  std::unique_ptr<AudioOutput> out;
  if (options.headless && !options.samples) return std::make_unique<SilentOutput>();
  if (options.headless)
    out = OpenLoopbackOutput(options.loopbackRate, error);
  else
    out = OpenDeviceOutput(options.deviceName, error);
  // A failed open leaves out null, for loopback and device alike, and the silent output then
  // stands in, so output_ is not null.
  if (out) return out;
  log.Warning("sound: " + error + "; playing silently");
  return std::make_unique<SilentOutput>();
}

}  // namespace

std::string_view ToString(SoundDeviceKind kind) {
  switch (kind) {
    case SoundDeviceKind::Device: return "device";
    case SoundDeviceKind::Silent: return "silent";
    case SoundDeviceKind::Loopback: return "loopback";
  }
  return "?";
}

SoundService::SoundService(const SoundOptions& options, const Clock& clock, Log& log)
    : clock_(clock), output_(OpenOutput(options, log)) {
  log.Info("sound: " + std::string(ToString(output_->kind())) + " output");
}

SoundService::~SoundService() = default;

void SoundService::OnFrameEnd() { output_->Advance(clock_.deltaTimeExact()); }

double SoundService::LastFrameRms() const {
  auto samples = lastFrame();
  if (samples.empty()) return 0;
  double sum = 0;
  // Squared in double to keep precision: samples 0.5 and -0.5 sum to 0.5, and sqrt(0.5 / 2) gives
  // 0.5.
  for (float s : samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

}  // namespace velmo::platform
