// The cost of sound: one frame of loopback rendering (paid only by what asks
// for the samples) with 0, 1 and 8 voices sounding, and the synthesis of every
// effect and track at start-up.

#include <benchmark/benchmark.h>

#include "content/sounds/SoundBank.h"
#include "engine/AllocationCounter.h"
#include "platform/log/Log.h"
#include "platform/sound/SoundService.h"
#include "platform/time/Clock.h"

namespace velmo {
namespace {

constexpr double kFrame = 1.0 / 60;

void BM_LoopbackFrame(benchmark::State& state) {
  platform::Log log;
  log.SetConsoleLevel(platform::LogLevel::Error);
  platform::Clock clock(true, kFrame, std::nullopt);
  platform::SoundService sound(platform::SoundOptions{.headless = true, .samples = true}, clock, log);
  // Checked before anything is synthesised or started, so a run without the loopback device ends
  // as a reported error instead of timing some other kind of device.
  if (sound.kind() != platform::SoundDeviceKind::Loopback) {
    state.SkipWithError("no loopback device");
    return;
  }
  const auto music = content::sounds::SynthesizeMusic();
  const auto effects = content::sounds::SynthesizeEffects();
  // Eight clips, matching the largest voice count registered below. A bigger Arg would index past
  // the end of this array, so it has to grow along with the Arg.
  const platform::ClipPtr voices[] = {music[0].clip,     effects.gemPickup, effects.click, effects.crash,
                                      effects.speedPad,  effects.launch,    effects.fall,  effects.reward};
  const auto count = static_cast<size_t>(state.range(0));
  // With an Arg of 0 nothing is started, which gives the cost of rendering a frame with no voice
  // as the base for the other two.
  for (size_t i = 0; i < count; ++i) sound.output().Start(voices[i], 0.5f, true);
  // One frame is advanced before the allocation count is read, so whatever the first advance after
  // the starts allocates stays out of allocs/frame.
  sound.output().Advance(kFrame);

  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    sound.output().Advance(kFrame);
    benchmark::DoNotOptimize(sound.lastFrame().data());
  }
  // kAvgIterations divides the total by the iterations: 300 allocations over 100 frames show as 3.
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before),
                                                       benchmark::Counter::kAvgIterations);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoopbackFrame)->ArgName("voices")->Arg(0)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_SynthesizeEffects(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(content::sounds::SynthesizeEffects());
}
BENCHMARK(BM_SynthesizeEffects)->Unit(benchmark::kMillisecond);

void BM_SynthesizeMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(content::sounds::SynthesizeMusic());
}
BENCHMARK(BM_SynthesizeMusic)->Unit(benchmark::kMillisecond);

// What the first play of the first track costs where a mixer plays it.
void BM_MakeFirstTrack(benchmark::State& state) {
  for (auto _ : state) {
    // Every iteration needs a new set, made with the timer paused, since on a reused clip the
    // samples() call would no longer be the first one. The set is destroyed at the end of the loop
    // body, after timing has resumed, so that is timed too.
    state.PauseTiming();
    const auto music = content::sounds::SynthesizeMusic();
    state.ResumeTiming();
    benchmark::DoNotOptimize(music.front().clip->samples().data());
  }
}
BENCHMARK(BM_MakeFirstTrack)->Unit(benchmark::kMillisecond);

void BM_SynthesizeSoundBank(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(content::sounds::SynthesizeSoundBank());
}
BENCHMARK(BM_SynthesizeSoundBank)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmo

BENCHMARK_MAIN();
