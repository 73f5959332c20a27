// The audio layer when SDL_mixer is the wrong version or no output at all can
// be opened, not even the silent one. The test binary defines the two SDL
// functions involved, so the layer's calls reach these stand-ins instead.
// Neither case opens anything, so the tests may run in any order.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>

#include "audio/audio.h"
#include "audio_test_helpers.h"
#include "support.h"

using testing_support::captureStdout;

namespace {
bool wrongVersion = false;
int audioInitCalls = 0;
} // namespace

extern "C" const SDL_version* Mix_Linked_Version(void) {
  static SDL_version version;
  SDL_MIXER_VERSION(&version);
  static SDL_version other = {static_cast<Uint8>(version.major + 1), version.minor, version.patch};
  return wrongVersion ? &other : &version;
}

extern "C" int SDL_InitSubSystem(Uint32 flags) {
  if (flags & SDL_INIT_AUDIO) ++audioInitCalls;
  return SDL_SetError("no audio here");
}

namespace {

const std::string zeroReport =
    "Current Audio Device:\n"
    "\t\tRAM: 0, 0 free\n"
    "\t\tSample slots: 0 standard, 0 3d\n"
    "\t\tSample rate: 0 -> 0\n"
    "\t\tDirectSound: v0\n"
    "---------------\n";

// The rest of start-up's audio steps against an output that never opened:
// the report shows zeros, the music fails to load, playing it does nothing.
void expectRestOfStartUpHarmless() {
  testing_support::TempDir dir;
  ASSERT_TRUE(audio_test::makeToneMp3(dir.file("vorexwav.mp3"), 0.3, 440, 16000));
  testing_support::ScopedChdir cwd(dir.path());
  SoundSlot music;
  std::string log = captureStdout([&] {
    reportAudioDevice();
    loadSound("vorexwav.mp3", music, 0);
    playSound(music);
  });
  EXPECT_EQ(log, zeroReport + "Adding [vorexwav.mp3]...(MP3 Stream)..ERROR (could not load file)\nPlaying MP3 0\n");
  EXPECT_EQ(music.kind, soundStream);
  EXPECT_EQ(music.handle, 0u);
}

} // namespace

TEST(AudioFailure, WrongMixerVersionStopsInitialisation) {
  wrongVersion = true;
  audioInitCalls = 0;
  bool result = true;
  std::string log = captureStdout([&] { result = initAudio(AudioSettings{}); });
  wrongVersion = false;
  EXPECT_FALSE(result);
  EXPECT_EQ(log, "BASS version 0.8 was not loaded!!"); // no line break
  EXPECT_EQ(audioInitCalls, 0);                        // nothing else was tried
  expectRestOfStartUpHarmless();
}

TEST(AudioFailure, NoOutputAtAllIsReported) {
  audioInitCalls = 0;
  bool result = true;
  std::string log = captureStdout([&] { result = initAudio(AudioSettings{}); });
  EXPECT_FALSE(result);
  EXPECT_EQ(log, "---------------\nBASS Init..ERROR (no audio output)\n");
  EXPECT_EQ(audioInitCalls, 2); // the default output, then the silent one
  expectRestOfStartUpHarmless();
}
