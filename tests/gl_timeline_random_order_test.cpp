// The show's draws from its one unseeded random sequence, in the order the
// programs make them: start-up fills the swarm, then the fountains; the first
// frame fills the opening's clouds; the plasma scene draws one model depth a
// frame. Run as the programs run them, every value must be the one that
// order hands out, so a reordered start-up, an effect that draws one value
// more or less, or a set-up moved to another frame fails here.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/demo_state.h"
#include "effects/cloud_field.h"
#include "effects/fountains.h"
#include "effects/random.h"
#include "effects/swarm.h"
#include "reference_random.h"
#include "host/shared/start_up.h"
#include "support/support.h"
#include "timeline/scene_schedule.h"

namespace {


class ShowRandomOrder : public ::testing::Test {
protected:
  void SetUp() override {
    testing_support::ensureGlWindow();
    resetRandom(); // where every run of the programs starts
    resetDemoState();
    resetSceneSchedule();
  }

  // One frame as the display callback builds it; its log is not wanted.
  void frame(double reading) {
    testing_support::captureStdout([&] {
      setDemoTime(reading);
      runSceneSchedule();
    });
    frameCount += 1;
  }

  testing_support::TempDir dir; // no pictures: missing ones are shown empty
  testing_support::ScopedChdir inDir{dir.path()};
};

TEST_F(ShowRandomOrder, StartUpFirstFrameAndPlasmaSceneDrawInTheirOrder) {
  startShowTables();
  ReferenceRandom ref;
  for (std::size_t i = 0; i < swarmParticles.size(); ++i) {
    const Particle& p = swarmParticles[i];
    SCOPED_TRACE("swarm particle " + std::to_string(i));
    ASSERT_EQ(p.blue, ref.next15() / 16384.0f);
    ASSERT_EQ(p.green, ref.next15() / 16384.0f);
    ASSERT_EQ(p.red, ref.next15() / 16384.0f);
    ASSERT_EQ(p.z, (ref.next15() / 32768.0f - 0.5f) * 15.0f);
    ASSERT_EQ(p.y, (ref.next15() / 32768.0f - 0.5f) * 15.0f);
    ASSERT_EQ(p.x, (ref.next15() / 32768.0f - 0.5f) * 15.0f);
  }
  for (const auto* fountain : {&fountainA, &fountainB}) {
    for (std::size_t i = 0; i < fountain->size(); ++i) {
      const Particle& p = (*fountain)[i];
      SCOPED_TRACE(std::string(fountain == &fountainA ? "fountain A" : "fountain B") + " particle " +
                   std::to_string(i));
      for (int skipped = 0; skipped < 3; ++skipped) ref.next15();
      ASSERT_EQ(p.y, ref.nextUnit() - 0.5f);
      ASSERT_EQ(p.vz, (ref.nextUnit() - 0.5f) * 0.2f);
      ASSERT_EQ(p.vy, (ref.nextUnit() - 0.5f) * 0.2f);
      ASSERT_EQ(p.vx, (ref.nextUnit() - 0.5f) * 0.2f);
    }
  }
  ASSERT_EQ(randomState, ref.state) << "start-up drew more than the swarm and the fountains";

  // The first frame sets the clouds up and moves them once: y has moved,
  // x has not (the clouds drift straight up), size and speed stay.
  frame(0.0);
  for (std::size_t i = 0; i < cloudParticles.size(); ++i) {
    const Particle& p = cloudParticles[i];
    SCOPED_TRACE("cloud " + std::to_string(i));
    ref.next15(); // y
    ASSERT_EQ(p.x, (ref.nextUnit() - 0.5f) * 20.0f);
    ASSERT_EQ(p.halfSize, ref.nextUnit() * 0.6f);
    ASSERT_EQ(p.vy, ref.nextUnit() * 0.1f);
  }
  ASSERT_EQ(randomState, ref.state) << "the first frame drew more than the clouds";

  // The frames up to the plasma scene draw nothing; there, one depth a frame.
  for (const double reading : {1.0, 20.0, 30.95, 45.0, 60.0, 75.0, 80.0, 90.0, 100.0, 112.0, 120.0}) {
    frame(reading);
    ASSERT_EQ(randomState, ref.state) << "a frame at " << reading << " s drew";
  }
  for (int i = 0; i < 5; ++i) {
    frame(126.5 + i * 0.01);
    EXPECT_EQ(cameraZ, static_cast<float>((ref.next15() % 30) - 40.0)) << "plasma frame " << i;
  }
  EXPECT_EQ(randomState, ref.state);
}

} // namespace
