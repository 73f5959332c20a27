// The output's settings record: the defaults are the show's, and each field
// a caller names reaches the mixer while the others keep the show's values.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "audio/audio.h"
#include "support.h"

namespace {

using testing_support::captureStdout;

struct SettingsCase {
  const char* name;
  std::function<void(AudioSettings&)> change;
  int frequency;    // what the mixer runs at
  int musicVolume;  // on SDL_mixer's 0 to 128 scale
  int sampleVolume; // likewise
};

TEST(AudioSettings, NamedFieldsReachTheMixerAndTheRestStayTheShows) {
  const SettingsCase cases[] = {
      {"the show's", [](AudioSettings&) {}, 44100, MIX_MAX_VOLUME, 3 * MIX_MAX_VOLUME / 100},
      {"another rate", [](AudioSettings& s) { s.frequency = 22050; }, 22050, MIX_MAX_VOLUME, 3 * MIX_MAX_VOLUME / 100},
      {"quieter music", [](AudioSettings& s) { s.musicVolume = 50; }, 44100, 50 * MIX_MAX_VOLUME / 100, 3 * MIX_MAX_VOLUME / 100},
      {"louder samples", [](AudioSettings& s) { s.sampleVolume = 100; }, 44100, MIX_MAX_VOLUME, MIX_MAX_VOLUME},
      {"volumes out of range", [](AudioSettings& s) { s.musicVolume = 150; s.sampleVolume = -5; }, 44100, MIX_MAX_VOLUME, 0},
      // No counterpart in SDL_mixer: the mixer is as with the show's.
      {"stream volume, flags and curves",
       [](AudioSettings& s) {
         s.streamVolume = 10;
         s.deviceFlags = 0;
         s.logVolumeCurve = true;
         s.logPanCurve = true;
       },
       44100, MIX_MAX_VOLUME, 3 * MIX_MAX_VOLUME / 100},
  };
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (const SettingsCase& c : cases) {
    SCOPED_TRACE(c.name);
    AudioSettings settings;
    c.change(settings);
    bool opened = false;
    const std::string log = captureStdout([&] { opened = initAudio(settings); });
    ASSERT_TRUE(opened);
    EXPECT_EQ(log, "---------------\nBASS Init..OK!\n");
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    EXPECT_EQ(frequency, c.frequency);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(Mix_VolumeMusic(-1), c.musicVolume);
    EXPECT_EQ(Mix_Volume(0, -1), c.sampleVolume);
    closeAudio();
  }
}

} // namespace
