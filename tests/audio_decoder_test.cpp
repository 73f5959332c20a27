// The audio layer when the mixer lacks a decoder or will not start a sound:
// the log says which, and says nothing more where all is well. The test
// binary defines Mix_Init and Mix_PlayMusic, so the layer's calls reach these
// stand-ins, which pass on to SDL_mixer unless told to fail.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "audio_test_helpers.h"
#include "support.h"

namespace {
int decodersMissing = 0;   // Mix_Init flags reported as not started
bool playRefused = false;  // Mix_PlayMusic fails
} // namespace

extern "C" int Mix_Init(int flags) {
  using Real = int (*)(int);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "Mix_Init"));
  return real(flags) & ~decodersMissing;
}

extern "C" int Mix_PlayMusic(Mix_Music* music, int loops) {
  using Real = int (*)(Mix_Music*, int);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "Mix_PlayMusic"));
  if (playRefused) return Mix_SetError("refused here");
  return real(music, loops);
}

namespace {

using testing_support::captureStdout;

struct DecoderCase {
  const char* name;
  int missing;      // decoders Mix_Init did not start
  const char* file; // made in the test's folder
  const char* log;  // what loading it logs
};

// Each case opens the output afresh: what Mix_Init said is read at start.
class AudioDecoders : public testing::TestWithParam<DecoderCase> {};

TEST_P(AudioDecoders, ALoadThatFailsForWantOfADecoderSaysSo) {
  const DecoderCase c = GetParam();
  testing_support::TempDir dir;
  ASSERT_TRUE(audio_test::makeToneMp3(dir.file("tone.mp3"), 0.3, 440, 16000));
  audio_test::writeFile(dir.file("zeros.mp3"), std::vector<std::uint8_t>(4000, 0x00));
  audio_test::writeFile(dir.file("zeros.xm"), std::vector<std::uint8_t>(4000, 0x00));
  testing_support::ScopedChdir cwd(dir.path());
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  decodersMissing = c.missing;
  bool opened = false;
  const std::string start = captureStdout([&] { opened = initAudio(AudioSettings{}); });
  decodersMissing = 0;
  ASSERT_TRUE(opened);
  EXPECT_EQ(start, "---------------\nBASS Init..OK!\n"); // nothing more at start
  SoundSlot slot;
  const std::string log = captureStdout([&] { loadSound(c.file, slot, 0); });
  EXPECT_EQ(log, c.log);
  closeAudio();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioDecoders,
    testing::Values(
        DecoderCase{"mp3WithItsDecoder", 0, "zeros.mp3", "Adding [zeros.mp3]...(MP3 Stream)..ERROR (could not load file)\n"},
        DecoderCase{"mp3WithoutItsDecoder", MIX_INIT_MP3, "zeros.mp3",
                    "Adding [zeros.mp3]...(MP3 Stream)..ERROR (no MP3 decoder)\n"},
        // A decoder SDL_mixer starts when it is first needed reads the file
        // all the same: nothing went wrong, nothing is said.
        DecoderCase{"goodMp3WhateverMixInitSaid", MIX_INIT_MP3, "tone.mp3", "Adding [tone.mp3]...(MP3 Stream)..OK!..\n"},
        DecoderCase{"moduleWithoutItsDecoder", MIX_INIT_MOD, "zeros.xm",
                    "Adding [zeros.xm]...(Module)..ERROR (no module decoder)\n"},
        DecoderCase{"mp3WhenOnlyTheModuleDecoderIsMissing", MIX_INIT_MOD, "zeros.mp3",
                    "Adding [zeros.mp3]...(MP3 Stream)..ERROR (could not load file)\n"}),
    [](const testing::TestParamInfo<DecoderCase>& info) { return std::string(info.param.name); });

TEST(AudioPlay, MusicTheMixerWillNotStartIsReported) {
  testing_support::TempDir dir;
  ASSERT_TRUE(audio_test::makeToneMp3(dir.file("vorexwav.mp3"), 0.3, 440, 16000));
  testing_support::ScopedChdir cwd(dir.path());
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  bool opened = false;
  captureStdout([&] { opened = initAudio(AudioSettings{}); });
  ASSERT_TRUE(opened);
  SoundSlot music;
  captureStdout([&] { loadSound("vorexwav.mp3", music, 0); });
  ASSERT_NE(music.handle, 0u);
  const std::string played = "Playing MP3 " + std::to_string(music.handle) + "\n";

  EXPECT_EQ(captureStdout([&] { playSound(music); }), played); // a normal start says no more
  EXPECT_TRUE(Mix_PlayingMusic());
  Mix_HaltMusic();

  playRefused = true;
  const std::string log = captureStdout([&] { playSound(music); });
  playRefused = false;
  EXPECT_EQ(log, played + "ERROR (the mixer did not start it)\n");
  EXPECT_FALSE(Mix_PlayingMusic());

  // Nothing loaded: nothing to start, nothing more to say.
  SoundSlot failed;
  failed.kind = soundStream;
  EXPECT_EQ(captureStdout([&] { playSound(failed); }), "Playing MP3 0\n");
  closeAudio();
}

} // namespace
