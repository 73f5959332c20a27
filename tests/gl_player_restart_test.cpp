// A show run again (a loop, every seek) starts from exactly the state
// start-up leaves: after a played stretch, restartShow gives back the demo
// state, the random source, the tables and the particles of start-up, and
// the same stretch played again draws the same values, so the timeline's
// once-per-run steps (the clouds' set-up on the first frame among them) run
// again too.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/demo_state.h"
#include "effects/cloud_field.h"
#include "effects/fountains.h"
#include "effects/plasma.h"
#include "effects/random.h"
#include "effects/swarm.h"
#include "host/player/player.h"
#include "host/shared/fixed_rate.h"
#include "host/shared/start_up.h"
#include "support.h"

namespace {

// Everything of the show's own state a frame builds on.
struct ShowState {
  float demoTime, startTime, cameraX, cameraY, cameraZ, spinX, spinY, spinZ;
  double clockReading;
  int frameCount, drawing, lastMouseX, lastMouseY;
  bool showEnded;
  std::uint32_t randomState;
  std::array<Particle, swarmCount> swarm;
  std::array<Particle, fountainCount> fountainA, fountainB;
  std::array<Particle, cloudCount> clouds;
  std::array<std::int32_t, 360> sine, cosine;
};

ShowState readShowState() {
  return ShowState{demoTime,    startTime,      cameraX,    cameraY,   cameraZ,        spinX,      spinY,
                   spinZ,       clockReading,   frameCount, drawing,   lastMouseX,     lastMouseY, showEnded,
                   randomState, swarmParticles, fountainA,  fountainB, cloudParticles, sineTable,  cosineTable};
}

// The first field that differs, or "". The clouds are set up by the first
// frame, not by start-up: compared only `withClouds`.
std::string firstDifference(const ShowState& a, const ShowState& b, bool withClouds) {
  std::string first;
  const auto field = [&first](const char* name, const auto& x, const auto& y) {
    if (first.empty() && std::memcmp(&x, &y, sizeof x) != 0) first = name;
  };
  field("demoTime", a.demoTime, b.demoTime);
  field("startTime", a.startTime, b.startTime);
  field("cameraX", a.cameraX, b.cameraX);
  field("cameraY", a.cameraY, b.cameraY);
  field("cameraZ", a.cameraZ, b.cameraZ);
  field("spinX", a.spinX, b.spinX);
  field("spinY", a.spinY, b.spinY);
  field("spinZ", a.spinZ, b.spinZ);
  field("clockReading", a.clockReading, b.clockReading);
  field("frameCount", a.frameCount, b.frameCount);
  field("drawing", a.drawing, b.drawing);
  field("lastMouseX", a.lastMouseX, b.lastMouseX);
  field("lastMouseY", a.lastMouseY, b.lastMouseY);
  field("showEnded", a.showEnded, b.showEnded);
  field("randomState", a.randomState, b.randomState);
  field("swarm", a.swarm, b.swarm);
  field("fountainA", a.fountainA, b.fountainA);
  field("fountainB", a.fountainB, b.fountainB);
  field("sine", a.sine, b.sine);
  field("cosine", a.cosine, b.cosine);
  if (withClouds) field("clouds", a.clouds, b.clouds);
  return first;
}

// From the opening into the plasma scene, which draws from the random
// source every frame, unseen as a seek plays it; the viewer turns the scene
// and moves the camera on the way.
ShowState playStretch() {
  constexpr int fps = 10;
  constexpr double until = 128.0;
  testing_support::captureStdout([] {
    for (int n = 0; showFrameTime(n, fps) < until; ++n) stepShowFrame(showFrameTime(n, fps), n);
  });
  spinY += 33.0f;
  cameraZ -= 0.9f;
  lastMouseX = 120;
  startTime = 4.5f;
  return readShowState();
}

TEST(PlayerRestart, AfterAPlayedStretchTheShowStandsAsStartUpLeftIt) {
  testing_support::ensureGlWindow();
  testing_support::TempDir dir; // no pictures: the unseen frames need none
  testing_support::ScopedChdir inDir(dir.path());

  startShowTables();
  const ShowState startUp = readShowState();
  const ShowState played = playStretch();
  ASSERT_NE(played.randomState, startUp.randomState) << "the stretch drew nothing";

  // Twice: a run again after a run again.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run again " + std::to_string(run));
    restartShow();
    EXPECT_EQ(firstDifference(startUp, readShowState(), false), "");
    EXPECT_EQ(firstDifference(played, playStretch(), true), "");
  }
}

// The random source's own reset: the sequence from its start, whatever was
// drawn before.
TEST(PlayerRestart, TheRandomSourceStartsItsSequenceAgain) {
  resetRandom();
  std::array<int, 8> first{};
  for (int& value : first) value = random15();
  for (int drawn = 0; drawn < 1000; ++drawn) random15();
  resetRandom();
  EXPECT_EQ(randomState, randomSeed);
  for (int value : first) EXPECT_EQ(random15(), value);
}

} // namespace
