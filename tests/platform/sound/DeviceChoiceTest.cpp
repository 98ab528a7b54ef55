// Which output the service opens, and how sources behave on the silent one.

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "platform/sound/OutputDevices.h"

#include "SoundFixture.h"

namespace velmo::platform::testing {
namespace {

// What the process's standard error receives while `open` runs.
template <class Fn>
std::string StderrOf(Fn open) {
  std::FILE* capture = std::tmpfile();
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  ::dup2(::fileno(capture), STDERR_FILENO);
  open();
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  std::rewind(capture);
  std::string text;
  for (int c; (c = std::fgetc(capture)) != EOF;) text += static_cast<char>(c);
  std::fclose(capture);
  return text;
}

// With no sound card, the libraries under the device write a screenful of
// their own; a device that does not open is said once, by the error, alone.
TEST(DeviceOpen, ADeviceThatDoesNotOpenLeavesStandardErrorQuiet) {
  for (const std::optional<std::string>& name : {std::optional<std::string>(), std::optional<std::string>("no such sound device")}) {
    std::string error;
    std::unique_ptr<AudioOutput> output;
    const std::string written = StderrOf([&] { output = OpenDeviceOutput(name, error); });
    if (output) continue;  // this machine can play sound: nothing was failing
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(written, "") << name.value_or("the default device");
  }
}

class SilentDeviceTest : public SoundFixture {
 protected:
  void SetUp() override { Open(SoundOptions{.deviceName = "no such sound device"}); }
};

TEST_F(SilentDeviceTest, ChosenWhenTheDeviceDoesNotOpenAndSaysWhy) {
  EXPECT_EQ(sound->kind(), SoundDeviceKind::Silent);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\"no such sound device\""), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("playing silently"), std::string::npos) << warnings[0];
  EXPECT_TRUE(sound->lastFrame().empty());
}

TEST_F(SilentDeviceTest, VoicesKeepTimeThoughNothingIsHeard) {
  speaker->PlayOneShot(Tone(0.5));
  EXPECT_TRUE(speaker->isPlaying());
  RunSeconds(0.4);
  EXPECT_TRUE(speaker->isPlaying());
  RunSeconds(0.2);
  EXPECT_FALSE(speaker->isPlaying());

  speaker->clip(Tone(0.3));
  speaker->loop(true);
  speaker->Play();
  RunSeconds(1.0);
  EXPECT_TRUE(speaker->isPlaying());
  speaker->loop(false);  // 0.1 s into its fourth time round: ends with this one
  RunSeconds(0.15);
  EXPECT_TRUE(speaker->isPlaying());
  RunSeconds(0.1);
  EXPECT_FALSE(speaker->isPlaying());

  speaker->loop(true);
  speaker->Play();
  speaker->Stop();
  EXPECT_FALSE(speaker->isPlaying());
}

// Headless play mixes nothing unless asked for the samples: no OpenAL context,
// no warning, yet voices end on time as they do on the loopback device.
class HeadlessWithoutSamplesTest : public SoundFixture {
 protected:
  void SetUp() override { Open(SoundOptions{.headless = true}); }
};

TEST_F(HeadlessWithoutSamplesTest, KeepsVoicesTimedAndRendersNothing) {
  EXPECT_EQ(sound->kind(), SoundDeviceKind::Silent);
  EXPECT_TRUE(warnings.empty());
  speaker->PlayOneShot(Tone(0.5));
  RunSeconds(0.4);
  EXPECT_TRUE(speaker->isPlaying());
  EXPECT_TRUE(sound->lastFrame().empty());
  RunSeconds(0.2);
  EXPECT_FALSE(speaker->isPlaying());
}

TEST(RealDevice, IsUsedWhenItOpens) {
  // OpenAL's null backend stands in for a sound card. It has to be chosen
  // before OpenAL's first use in the process, which ctest's one process per
  // case gives.
  ::setenv("ALSOFT_DRIVERS", "null", 1);
  Engine engine;
  auto& sound = engine.AddService(std::make_unique<SoundService>(SoundOptions{}, engine.clock(), engine.log()));
  if (sound.kind() != SoundDeviceKind::Device) GTEST_SKIP() << "OpenAL was set up earlier in this process";
  EXPECT_GT(sound.output().sampleRate(), 0);

  auto& speaker = engine.scene().CreateObject("speaker").AddComponent<AudioSource>();
  speaker.clip(Tone(1.0));
  speaker.loop(true);
  engine.RunFrame();  // play on awake
  EXPECT_TRUE(speaker.isPlaying());
  engine.SetAppPaused(true);
  engine.SetAppPaused(false);
  EXPECT_TRUE(speaker.isPlaying());
  speaker.Stop();
  EXPECT_FALSE(speaker.isPlaying());
  EXPECT_TRUE(sound.lastFrame().empty());
}

TEST(NoSoundService, SourcesPlayNothing) {
  Engine engine;
  auto& speaker = engine.scene().CreateObject("speaker").AddComponent<AudioSource>();
  speaker.clip(Tone(1.0));
  engine.RunFrame();  // play on awake, with nowhere to play
  speaker.PlayOneShot(Tone(1.0));
  EXPECT_FALSE(speaker.isPlaying());
}

TEST(AudioClipTest, ConvertsClampsAndRejectsBadShapes) {
  const float samples[] = {0, 1, -1, 2, -3, NAN};
  auto clip = AudioClip::FromFloat("x", 8000, 2, samples);
  EXPECT_EQ(clip->frames(), 3u);
  EXPECT_EQ(clip->samples(), (std::vector<int16_t>{0, 32767, -32767, 32767, -32767, 0}));
  EXPECT_DOUBLE_EQ(clip->length(), 3.0 / 8000);

  struct Bad {
    int rate, channels;
    size_t count;
    const char* says;
  };
  for (Bad b : {Bad{8000, 3, 6, "3 channels"}, Bad{0, 1, 6, "sample rate 0"}, Bad{8000, 2, 5, "5 samples"}}) {
    try {
      AudioClip::FromFloat("bad", b.rate, b.channels, std::span(samples, b.count));
      ADD_FAILURE() << b.says;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(b.says), std::string::npos) << e.what();
    }
  }
}

// A deferred clip is timed from its length alone; its samples are made once,
// when a mixer first needs them, and a maker that gives the wrong count is named.
TEST_F(HeadlessWithoutSamplesTest, DeferredClipIsTimedWithoutBeingMade) {
  int made = 0;
  auto clip = AudioClip::Deferred("later", 8000, 2, 4000, [&made] {
    ++made;
    return std::vector<int16_t>(8000, 7);
  });
  EXPECT_EQ(clip->frames(), 4000u);
  EXPECT_DOUBLE_EQ(clip->length(), 0.5);
  speaker->PlayOneShot(clip);
  RunSeconds(0.4);
  EXPECT_TRUE(speaker->isPlaying());
  RunSeconds(0.2);
  EXPECT_FALSE(speaker->isPlaying());
  EXPECT_EQ(made, 0) << "nothing mixes on the silent output";
  EXPECT_EQ(clip->samples().size(), 8000u);
  EXPECT_EQ(clip->samples()[0], 7);
  EXPECT_EQ(made, 1);

  // Asked from two threads at once (an output making it ahead, and a play), it is made once.
  std::atomic<int> twice{0};
  auto shared = AudioClip::Deferred("shared", 8000, 1, 50000, [&twice] {
    ++twice;
    return std::vector<int16_t>(50000, 3);
  });
  std::thread ahead([&shared] { EXPECT_EQ(shared->samples().size(), 50000u); });
  EXPECT_EQ(shared->samples()[49999], 3);
  ahead.join();
  EXPECT_EQ(twice.load(), 1);
  EXPECT_FALSE(shared->unmade());

  auto wrong = AudioClip::Deferred("short", 8000, 1, 10, [] { return std::vector<int16_t>(9); });
  try {
    (void)wrong->samples();
    ADD_FAILURE() << "a maker giving 9 of 10 samples";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("\"short\": made 9 samples, 10 expected"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace velmo::platform::testing
