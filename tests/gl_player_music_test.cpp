// The music follows the player: after a seek, a pause, a frame step and a
// loop, the position the audio layer reports is the demo time (SDL's dummy
// output, which plays in real time without a device; demo time 0 is the
// music's start).
#include <gtest/gtest.h>

#include <cstdlib>

#include "audio/music.h"
#include "capture_fixture.h"
#include "core/facts.h"
#include "host/shared/display.h"
#include "host/shared/frame_step.h"
#include "host/player/player.h"
#include "host/shared/start_up.h"
#include "support/support.h"

namespace {

// What the decoder can place: one MP3 frame of 1152 samples at 44.1 kHz.
constexpr double placeable = 1152.0 / 44100.0;
// How far the decoder reads ahead of the output at most: the mixer's
// buffer, which the show asks to be half a second.
constexpr double readAhead = 0.5 + placeable;

class PlayerMusic : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    inData = new testing_support::ScopedChdir(capture_fixture::showDataFolder());
    testing_support::captureStdout([] { ready = openShowAudio(); });
    testing_support::ensureGlWindow();
    startShowTables();
    initGlState();
    reshape(showWidth, showHeight);
    testing_support::captureStdout([] { startShowClock(0.0); });
  }
  static void TearDownTestSuite() {
    closeAudio();
    delete inData;
  }
  static bool ready;
  static testing_support::ScopedChdir* inData;
};

bool PlayerMusic::ready = false;
testing_support::ScopedChdir* PlayerMusic::inData = nullptr;

} // namespace

TEST_F(PlayerMusic, FollowsSeeksPausesStepsAndLoops) {
  ASSERT_TRUE(ready) << "the music did not load from " << capture_fixture::showDataFolder();

  // Paused, the clock and the music hold still at the same time.
  togglePause();
  ASSERT_TRUE(showPlayer.paused);
  EXPECT_NEAR(showMusicPosition(), playerTime(), placeable);

  // Seeks while paused, forward and back, land both at the frame's time.
  for (double seconds : {100.0, 37.5, 190.25, 3.0}) {
    const double shown = seekShowTo(seconds);
    EXPECT_DOUBLE_EQ(playerTime(), shown) << seconds;
    EXPECT_NEAR(showMusicPosition(), shown, placeable) << seconds;
  }

  // A frame step moves the clock by a frame; the music follows on resume.
  const double before = playerTime();
  stepPausedFrame();
  EXPECT_NEAR(playerTime() - before, 1.0 / seekFps, 1e-9);

  // Resumed, the music plays on from the held time, never from elsewhere.
  const double held = playerTime();
  togglePause();
  ASSERT_FALSE(showPlayer.paused);
  auto playsOn = [&] { return showMusicPosition() > held + 0.2; };
  ASSERT_TRUE(testing_support::waitUntil(playsOn)) << "the music did not play on from " << held;
  const double clock = playerTime();
  EXPECT_LE(showMusicPosition(), clock + readAhead);
  EXPECT_GE(showMusicPosition(), held);

  // A seek while playing, and a loop: the music starts from the new time.
  const double sought = seekShowTo(150.0);
  double position = showMusicPosition();
  EXPECT_GE(position, sought - placeable);
  EXPECT_LE(position, playerTime() + readAhead);

  loopShow();
  position = showMusicPosition();
  EXPECT_GE(position, 0.0);
  EXPECT_LE(position, playerTime() + readAhead);
  EXPECT_LT(playerTime(), 60.0);
}
