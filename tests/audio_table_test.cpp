// The table of loaded sounds has a fixed size: once it is full a load is
// refused with its own log text, and the sounds already loaded stay playable.
// Alone in its binary, since loaded sounds stay for the life of the process.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "audio/audio.h"
#include "audio/sdl/sound_table.h"
#include "audio_test_helpers.h"
#include "support.h"

using testing_support::captureStdout;

TEST(AudioTable, FullTableRefusesTheLoad) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  bool opened = false;
  captureStdout([&] { opened = initAudio(AudioSettings{}); });
  ASSERT_TRUE(opened);
  testing_support::TempDir dir;
  audio_test::writeFile(dir.file("tone.wav"), audio_test::makeToneWav(0.1, 440, 16000));
  testing_support::ScopedChdir cwd(dir.path());

  std::set<std::uint32_t> handles;
  for (int i = 0; i < soundTableCapacity; ++i) {
    SoundSlot slot;
    bool loaded = false;
    captureStdout([&] { loaded = loadSound("tone.wav", slot, 0); });
    ASSERT_TRUE(loaded) << "load " << i;
    handles.insert(slot.handle);
  }
  // Handles 1 to the capacity, each given out once.
  ASSERT_EQ(handles.size(), static_cast<size_t>(soundTableCapacity));
  EXPECT_EQ(*handles.begin(), 1u);
  EXPECT_EQ(*handles.rbegin(), static_cast<std::uint32_t>(soundTableCapacity));

  SoundSlot refused{77, soundStream};
  bool loaded = true;
  std::string log = captureStdout([&] { loaded = loadSound("tone.wav", refused, 0); });
  EXPECT_FALSE(loaded);
  EXPECT_EQ(log, "Adding [tone.wav]...(WAV Sample)..ERROR (too many sounds)\n");
  EXPECT_EQ(refused.kind, soundSample);
  EXPECT_EQ(refused.handle, 0u);

  Mix_HaltChannel(-1);
  log = captureStdout([&] { playSound(SoundSlot{static_cast<std::uint32_t>(soundTableCapacity), soundSample}); });
  EXPECT_EQ(log, "Playing SAMPLE " + std::to_string(soundTableCapacity) + "\n");
  EXPECT_EQ(Mix_Playing(-1), 1);
}
