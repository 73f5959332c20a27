// What the audio layer really sends to the output: SDL's disk driver writes
// every mixed buffer (16-bit stereo at 44.1 kHz) to a file the test reads.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "audio/audio.h"
#include "audio_test_helpers.h"
#include "support.h"

using testing_support::captureStdout;

namespace {

constexpr double toneSeconds = 0.3;
constexpr double toneHertz = 440;
constexpr int tonePeak = 16000;

struct Output {
  testing_support::TempDir dir;
  std::string raw = dir.file("output.raw");
  bool opened = false;
  bool mp3Made = false;
  Output() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    captureStdout([&] { opened = initAudio(AudioSettings{}); });
    mp3Made = audio_test::makeToneMp3(dir.file("tone.mp3"), toneSeconds, toneHertz, tonePeak);
    audio_test::writeFile(dir.file("tone.wav"), audio_test::makeToneWav(toneSeconds, toneHertz, tonePeak));
  }
};

Output& output() {
  static Output o;
  return o;
}

constexpr long bytesPerSecond = audio_test::outputRate * audio_test::outputFrameBytes;

// Stops everything and lets the buffers already mixed reach the file; returns
// the file offset from which only what comes next is written.
long quietOffset() {
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  long size = audio_test::fileSize(output().raw);
  audio_test::waitForFileSize(output().raw, size + bytesPerSecond / 5);
  long offset = audio_test::fileSize(output().raw);
  return offset - offset % audio_test::outputFrameBytes;
}

// The left channel from offset on, once seconds of output were written.
std::vector<int> recordFrom(long offset, double seconds) {
  EXPECT_TRUE(audio_test::waitForFileSize(output().raw, offset + static_cast<long>(seconds * bytesPerSecond)));
  return audio_test::leftChannel(audio_test::readFile(output().raw), offset);
}

class AudioOutput : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(output().opened);
    ASSERT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
    ASSERT_TRUE(output().mp3Made) << "the lame command could not encode the test tone";
  }
  testing_support::ScopedChdir cwd{output().dir.path()};
};

} // namespace

TEST_F(AudioOutput, StreamPlaysItsToneAtFullVolumeAndLoops) {
  SoundSlot slot;
  captureStdout([&] { loadSound("tone.mp3", slot, 0); });
  ASSERT_EQ(slot.kind, soundStream);
  ASSERT_NE(slot.handle, 0u);

  long offset = quietOffset();
  captureStdout([&] { playSound(slot); });
  std::vector<int> samples = recordFrom(offset, 1.5);
  long start = audio_test::firstSound(samples, 500);
  ASSERT_GE(start, 0) << "no sound reached the output";

  const long rate = audio_test::outputRate;
  // The first pass: the tone, at the volume it was encoded with (music volume 100).
  audio_test::Measure first = audio_test::measure(samples, start + rate / 20, rate / 5);
  EXPECT_NEAR(first.crossingsPerSecond, 2 * toneHertz, 0.05 * 2 * toneHertz);
  EXPECT_NEAR(first.peak, tonePeak, 0.15 * tonePeak);
  // Well after the file's end the stream has started over.
  for (double at : {2.2, 3.2}) {
    SCOPED_TRACE(at);
    audio_test::Measure later =
        audio_test::measure(samples, start + static_cast<long>(at * toneSeconds * rate), rate / 10);
    EXPECT_NEAR(later.crossingsPerSecond, 2 * toneHertz, 0.05 * 2 * toneHertz);
    EXPECT_GT(later.rms, 0.5 * first.rms);
  }
}

TEST_F(AudioOutput, SamplePlaysOnceAtTheSampleVolume) {
  SoundSlot slot;
  captureStdout([&] { loadSound("tone.wav", slot, 0); });
  ASSERT_EQ(slot.kind, soundSample);
  ASSERT_NE(slot.handle, 0u);

  long offset = quietOffset();
  captureStdout([&] { playSound(slot); });
  std::vector<int> samples = recordFrom(offset, 1.0);
  long start = audio_test::firstSound(samples, 20);
  ASSERT_GE(start, 0) << "no sound reached the output";

  const long rate = audio_test::outputRate;
  // Sample volume 3 of 100: 3 / 100 of the mixer's full scale.
  audio_test::Measure played = audio_test::measure(samples, start, static_cast<long>(toneSeconds * rate));
  int expectedPeak = tonePeak * (3 * MIX_MAX_VOLUME / 100) / MIX_MAX_VOLUME;
  EXPECT_NEAR(played.peak, expectedPeak, 0.1 * expectedPeak);
  EXPECT_NEAR(played.crossingsPerSecond, 2 * toneHertz, 0.05 * 2 * toneHertz);
  // Played once: silence after its end.
  audio_test::Measure after = audio_test::measure(samples, start + static_cast<long>(1.5 * toneSeconds * rate), rate / 5);
  EXPECT_EQ(after.peak, 0);
}
