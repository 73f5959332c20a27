// The particle effects without a display: the shared random source, the
// order in which the effects draw from it, and the motion rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "effects/cloud_field.h"
#include "effects/fountains.h"
#include "effects/random.h"
#include "effects/swarm.h"
#include "reference_random.h"

namespace {


// resetRandom returns the generator to the start of its sequence, so each run gets these same ten
// values. The second reset shows that randomUnit takes one value and divides it by 32768.
TEST(EffectsRandom, FirstValuesOfTheUnseededGenerator) {
  resetRandom();
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  for (int value : expected) EXPECT_EQ(random15(), value);
  resetRandom();
  EXPECT_FLOAT_EQ(randomUnit(), 41.0f / 32768.0f);
  EXPECT_FLOAT_EQ(randomUnit(), 18467.0f / 32768.0f);
}

// random15 and randomUnit take turns drawing from the same state, 400000 draws in all. The 15-bit
// values must reach both ends, 0 and 32767, and every unit value must lie in [0, 1).
TEST(EffectsRandom, ValuesStayWithinFifteenBits) {
  resetRandom();
  int lowest = 32767, highest = 0;
  for (int i = 0; i < 200000; ++i) {
    const int v = random15();
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    const float u = randomUnit();
    ASSERT_GE(u, 0.0f);
    ASSERT_LT(u, 1.0f);
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, 32767);
}

// Start-up initialises the swarm, then the fountains; the first frame
// initialises the clouds. Every field must hold the value the shared
// sequence gives it in that order.
TEST(EffectsDrawOrder, SwarmThenFountainsThenClouds) {
  // Resetting first makes the three initialisations below start at the head of the shared
  // sequence, so the reference generator can replay it from its own start.
  resetRandom();
  initSwarm();
  initFountains();
  initCloudField();

  // ReferenceRandom replays the sequence on its own. Each next15 or nextUnit call uses one value,
  // just as one draw inside the effects does, so the asserts below pin both the field each value
  // lands in and the draw order.
  ReferenceRandom ref;
  for (int i = 0; i < swarmCount; ++i) {
    const Particle& p = swarmParticles[i];
    SCOPED_TRACE(i);
    // Each swarm particle takes six draws: blue, green, red, then z, y, x. The colours are divided
    // by 16384, so they span [0, 2). The positions map [0, 32767] onto [-7.5, 7.5).
    ASSERT_EQ(p.blue, ref.next15() / 16384.0f);
    ASSERT_EQ(p.green, ref.next15() / 16384.0f);
    ASSERT_EQ(p.red, ref.next15() / 16384.0f);
    ASSERT_EQ(p.z, (ref.next15() / 32768.0f - 0.5f) * 15.0f);
    ASSERT_EQ(p.y, (ref.next15() / 32768.0f - 0.5f) * 15.0f);
    ASSERT_EQ(p.x, (ref.next15() / 32768.0f - 0.5f) * 15.0f);
  }
  for (int f = 0; f < 2; ++f) {
    const auto& fountain = f == 0 ? fountainA : fountainB;
    for (int i = 0; i < fountainCount; ++i) {
      const Particle& p = fountain[i];
      SCOPED_TRACE(f * 1000 + i);
      // Each fountain particle throws away three draws before y, then takes y and the three
      // velocities in z, y, x order: seven draws per particle. Speeds lie in [-0.1, 0.1). Only x
      // tells A, at 0, from B, at -1.
      ref.next15();
      ref.next15();
      ref.next15();
      ASSERT_EQ(p.y, ref.nextUnit() - 0.5f);
      ASSERT_EQ(p.vz, (ref.nextUnit() - 0.5f) * 0.2f);
      ASSERT_EQ(p.vy, (ref.nextUnit() - 0.5f) * 0.2f);
      ASSERT_EQ(p.vx, (ref.nextUnit() - 0.5f) * 0.2f);
      ASSERT_EQ(p.x, f == 0 ? 0.0f : -1.0f);
      ASSERT_EQ(p.z, 0.0f);
      ASSERT_EQ(p.red, 1.0f);
      ASSERT_EQ(p.green, 1.0f);
      ASSERT_EQ(p.blue, 1.0f);
    }
  }
  // Each cloud takes four draws: y over [-50, 50), x over [-10, 10), halfSize over [0, 0.6) and vy
  // over [0, 0.1). All other fields are fixed.
  for (int i = 0; i < cloudCount; ++i) {
    const Particle& p = cloudParticles[i];
    SCOPED_TRACE(i);
    ASSERT_EQ(p.y, (ref.nextUnit() - 0.5f) * 100.0f);
    ASSERT_EQ(p.x, (ref.nextUnit() - 0.5f) * 20.0f);
    ASSERT_EQ(p.halfSize, ref.nextUnit() * 0.6f);
    ASSERT_EQ(p.vy, ref.nextUnit() * 0.1f);
    ASSERT_EQ(p.z, 0.0f);
    ASSERT_EQ(p.vx, 0.0f);
    ASSERT_EQ(p.vz, 0.0f);
    ASSERT_EQ(p.red, 1.0f);
    ASSERT_EQ(p.green, 1.0f);
    ASSERT_EQ(p.blue, 1.0f);
  }
  // 3600 + 8400 + 12000 values and no more: the schedule's draws follow.
  EXPECT_EQ(randomState, ref.state);
  // This second check ties the final state to a fixed total of 24000 draws. Changing a particle
  // count or the draws per particle breaks it even when every field above still matches.
  ReferenceRandom counted;
  for (int i = 0; i < 24000; ++i) counted.next15();
  EXPECT_EQ(randomState, counted.state);
}

// The same order, traced by hand. Swarm particle 0 gets 41/16384 as blue. Cloud particle 0 gets y
// = (41/32768 - 0.5) * 100, about -49.87.
TEST(EffectsDrawOrder, FirstSwarmAndCloudValuesGoToTheNamedFields) {
  resetRandom();
  initSwarm();
  EXPECT_EQ(swarmParticles[0].blue, 41.0f / 16384.0f);
  EXPECT_EQ(swarmParticles[0].green, 18467.0f / 16384.0f);
  EXPECT_EQ(swarmParticles[0].red, 6334.0f / 16384.0f);
  EXPECT_EQ(swarmParticles[0].z, (26500.0f / 32768.0f - 0.5f) * 15.0f);
  EXPECT_EQ(swarmParticles[0].y, (19169.0f / 32768.0f - 0.5f) * 15.0f);
  EXPECT_EQ(swarmParticles[0].x, (15724.0f / 32768.0f - 0.5f) * 15.0f);

  resetRandom();
  initCloudField();
  EXPECT_EQ(cloudParticles[0].y, (41.0f / 32768.0f - 0.5f) * 100.0f);
  EXPECT_EQ(cloudParticles[0].x, (18467.0f / 32768.0f - 0.5f) * 20.0f);
  EXPECT_EQ(cloudParticles[0].halfSize, 6334.0f / 32768.0f * 0.6f);
  EXPECT_EQ(cloudParticles[0].vy, 26500.0f / 32768.0f * 0.1f);
}

// ---- cloud field motion ----

void clearClouds() {
  // Clouds not set by a test have zero velocity, so a move leaves them where they are.
  for (Particle& p : cloudParticles) p = Particle{};
}

struct CloudCase {
  const char* name;
  float x, y, vx, vy;
  float expectedX, expectedY;
};

TEST(EffectsCloudField, WrapsAtTheBandEdges) {
  // A cloud wraps to the opposite edge only when it ends a move strictly beyond ±10 while still
  // heading outward. Example: 9.95 + 0.08 = 10.03 becomes -10. Landing on exactly 10 stays put,
  // and so does a cloud outside the band that is still or heading back.
  const CloudCase cases[] = {
      {"rises past the top", 0, 9.95f, 0, 0.08f, 0, -10},
      {"starts far above", 0, 30, 0, 0.05f, 0, -10},
      {"reaches exactly the top", 0, 9.5f, 0, 0.5f, 0, 10},
      {"below and rising", 0, -30, 0, 0.05f, 0, -30 + 0.05f},
      {"above but still", 3, 12, 0, 0, 3, 12},
      {"falls past the bottom", 0, -9.95f, 0, -0.1f, 0, 10},
      {"leaves on the left", -9.9f, 0, -0.2f, 0, 10, 0},
      {"leaves on the right", 9.9f, 0, 0.2f, 0, -10, 0},
      {"outside left, heading back", -12, 0, 0.1f, 0, -11.9f, 0},
      {"outside right, heading back", 12, 5, -0.1f, 0, 11.9f, 5},
  };
  // Case k uses cloud k, so a single moveCloudField call moves every case at once.
  clearClouds();
  for (size_t k = 0; k < std::size(cases); ++k) {
    Particle& p = cloudParticles[k];
    p.x = cases[k].x;
    p.y = cases[k].y;
    p.vx = cases[k].vx;
    p.vy = cases[k].vy;
  }
  moveCloudField();
  for (size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].name);
    EXPECT_FLOAT_EQ(cloudParticles[k].x, cases[k].expectedX);
    EXPECT_FLOAT_EQ(cloudParticles[k].y, cases[k].expectedY);
  }
}

// Reaching 10 exactly does not wrap. The next move ends at 10.5, which is past the edge, and the
// cloud lands on -10 itself, not on -10 plus the overshoot.
TEST(EffectsCloudField, ExactlyAtTheTopWrapsOnTheNextMove) {
  clearClouds();
  cloudParticles[0].y = 9.5f;
  cloudParticles[0].vy = 0.5f;
  moveCloudField();
  EXPECT_EQ(cloudParticles[0].y, 10.0f);
  moveCloudField();
  EXPECT_EQ(cloudParticles[0].y, -10.0f);
}

// -30 + 390 * 0.05 gives about -10.5, still below the band and not wrapped. Twenty more moves give
// about -9.5, inside it.
TEST(EffectsCloudField, ARisingCloudFromBelowEntersTheBandAfterAbout400Moves) {
  clearClouds();
  cloudParticles[0].y = -30.0f;
  cloudParticles[0].vy = 0.05f;
  for (int i = 0; i < 390; ++i) moveCloudField();
  EXPECT_LT(cloudParticles[0].y, -10.0f);
  EXPECT_GT(cloudParticles[0].y, -11.0f);
  for (int i = 0; i < 20; ++i) moveCloudField();
  EXPECT_GE(cloudParticles[0].y, -10.0f);
  EXPECT_LT(cloudParticles[0].y, -9.0f);
}

// moveCloudField(n) moves only the first n clouds: 2 moves clouds 0 and 1, while 0 and -1 move
// none. z never wraps, so cloud 0 reaches 50 + 2 * 50 = 150. A count above cloudCount is clipped
// to the field.
TEST(EffectsCloudField, MovesOnlyTheCountedParticlesAndZHasNoBound) {
  clearClouds();
  for (Particle& p : cloudParticles) {
    p.vy = 1.0f;
    p.vz = 50.0f;
  }
  moveCloudField(2);
  moveCloudField(0);
  moveCloudField(-1);
  EXPECT_EQ(cloudParticles[0].y, 1.0f);
  EXPECT_EQ(cloudParticles[1].z, 50.0f);
  EXPECT_EQ(cloudParticles[2].y, 0.0f);
  EXPECT_EQ(cloudParticles[cloudCount - 1].z, 0.0f);
  moveCloudField(); // the show's: every cloud
  moveCloudField();
  EXPECT_EQ(cloudParticles[0].z, 150.0f);
  EXPECT_EQ(cloudParticles[cloudCount - 1].z, 100.0f);
  moveCloudField(cloudCount + 100); // clipped: stays inside the field
  EXPECT_EQ(cloudParticles[cloudCount - 1].z, 150.0f);
}

// ---- fountain motion ----

void clearFountains() {
  // Zeroes both fountains, so any particle a move touches shows it through gravity on vy.
  for (Particle& p : fountainA) p = Particle{};
  for (Particle& p : fountainB) p = Particle{};
}

struct Motion {
  float x, y, z, vx, vy, vz;
};

// fountainB picks which fountain's first particle is set, and which single fountain gets moved.
struct FountainCase {
  const char* name;
  bool fountainB;
  Motion start;
  Motion expected; // after one move
};

// The position moves first, then gravity takes 0.005 from vy, then a speed flips sign only if the
// particle is strictly past a wall and still heading outward. A's box is x, y in ±5 and z in [-15,
// 5]. B's walls are at ±4, including its far z wall. Example: y -5.2 - 0.025 = -5.225, vy -0.03,
// which flips to 0.03.
TEST(EffectsFountains, OneMoveWithGravityAndBounces) {
  const FountainCase cases[] = {
      {"A hits the right wall", false, {4.99f, 0, 0, 0.04f, 0.005f, 0}, {5.03f, 0.005f, 0, -0.04f, 0, 0}},
      {"A outside, already heading back", false, {5.05f, 0, 0, -0.02f, 0.005f, 0}, {5.03f, 0.005f, 0, -0.02f, 0, 0}},
      {"A exactly on the right wall", false, {4.5f, 0, 0, 0.5f, 0.005f, 0}, {5, 0.005f, 0, 0.5f, 0, 0}},
      {"A exactly on the floor", false, {0, -4.5f, 0, 0, -0.5f, 0}, {0, -5, 0, 0, -0.505f, 0}},
      {"A exactly on the far wall", false, {0, 0, -14.5f, 0, 0.005f, -0.5f}, {0, 0.005f, -15, 0, 0, -0.5f}},
      {"A through the far wall", false, {0, 0, -14.9f, 0, 0.005f, -0.2f}, {0, 0.005f, -15.1f, 0, 0, 0.2f}},
      {"A through the near wall", false, {0, 0, 4.9f, 0, 0.005f, 0.2f}, {0, 0.005f, 5.1f, 0, 0, -0.2f}},
      {"A below the floor, gravity then bounce", false, {0, -5.2f, 0, 0, -0.025f, 0}, {0, -5.225f, 0, 0, 0.03f, 0}},
      {"A through the left wall", false, {-4.95f, 0, 0, -0.1f, 0.005f, 0}, {-5.05f, 0.005f, 0, 0.1f, 0, 0}},
      {"A through the ceiling", false, {0, 4.95f, 0, 0, 0.1f, 0}, {0, 5.05f, 0, 0, -0.095f, 0}},
      {"B through its far wall", true, {0, 0, -3.9f, 0, 0.005f, -0.2f}, {0, 0.005f, -4.1f, 0, 0, 0.2f}},
      {"B far beyond its wall (A would not bounce)", true, {0, 0, -14.9f, 0, 0.005f, -0.2f}, {0, 0.005f, -15.1f, 0, 0, 0.2f}},
      {"B exactly on its right wall", true, {3.5f, 0, 0, 0.5f, 0.005f, 0}, {4, 0.005f, 0, 0.5f, 0, 0}},
      {"B through its right wall", true, {3.95f, 0, 0, 0.1f, 0.005f, 0}, {4.05f, 0.005f, 0, -0.1f, 0, 0}},
      {"B exactly on its floor", true, {0, -3.5f, 0, 0, -0.5f, 0}, {0, -4, 0, 0, -0.505f, 0}},
  };
  for (const FountainCase& c : cases) {
    SCOPED_TRACE(c.name);
    clearFountains();
    Particle& p = c.fountainB ? fountainB[0] : fountainA[0];
    p.x = c.start.x;
    p.y = c.start.y;
    p.z = c.start.z;
    p.vx = c.start.vx;
    p.vy = c.start.vy;
    p.vz = c.start.vz;
    moveFountains(!c.fountainB, c.fountainB);
    EXPECT_NEAR(p.x, c.expected.x, 1e-5);
    EXPECT_NEAR(p.y, c.expected.y, 1e-5);
    EXPECT_NEAR(p.z, c.expected.z, 1e-5);
    EXPECT_NEAR(p.vx, c.expected.vx, 1e-6);
    EXPECT_NEAR(p.vy, c.expected.vy, 1e-6);
    EXPECT_NEAR(p.vz, c.expected.vz, 1e-6);
  }
}

// The bounce leaves x at 5.03 outside the wall. The reversed speed carries it back to 4.99 on the
// next move.
TEST(EffectsFountains, BounceReturnsTheParticleWithoutClamping) {
  clearFountains();
  fountainA[0].x = 4.99f;
  fountainA[0].vx = 0.04f;
  moveFountains(true, false);
  EXPECT_NEAR(fountainA[0].x, 5.03f, 1e-5);
  moveFountains(true, false);
  EXPECT_NEAR(fountainA[0].x, 4.99f, 1e-5);
  EXPECT_NEAR(fountainA[0].vx, -0.04f, 1e-7);
}

// Starting from rest, the first move changes y by the old vy of 0, and only then does vy become
// -0.005. Particle 7 of B shows that the whole of B was moved too.
TEST(EffectsFountains, GravityActsAfterThePositionMoves) {
  clearFountains();
  moveFountains(true, true);
  EXPECT_EQ(fountainA[0].y, 0.0f);
  EXPECT_EQ(fountainA[0].vy, -0.005f);
  EXPECT_EQ(fountainB[7].vy, -0.005f);
  moveFountains(true, true);
  EXPECT_EQ(fountainA[0].y, -0.005f);
  EXPECT_EQ(fountainA[0].vy, -0.005f - 0.005f);
}

// memcmp compares the whole arrays byte for byte. A fountain whose flag is false must stay bitwise
// unchanged while the other one moves.
TEST(EffectsFountains, AFountainNotMovedStaysFrozen) {
  resetRandom();
  initFountains();
  const auto savedA = fountainA;
  const auto savedB = fountainB;
  for (int i = 0; i < 50; ++i) moveFountains(false, true);
  EXPECT_EQ(std::memcmp(&savedA, &fountainA, sizeof savedA), 0);
  EXPECT_NE(std::memcmp(&savedB, &fountainB, sizeof savedB), 0);
  const auto movedB = fountainB;
  for (int i = 0; i < 50; ++i) moveFountains(true, false);
  EXPECT_EQ(std::memcmp(&movedB, &fountainB, sizeof movedB), 0);
  EXPECT_NE(std::memcmp(&savedA, &fountainA, sizeof savedA), 0);
  moveFountains(false, false);
  EXPECT_EQ(std::memcmp(&movedB, &fountainB, sizeof movedB), 0);
}

// Bounces in x and z only change the sign of the speed, so |vx| keeps its first drawn size. The
// 0.2 margin past each wall covers the one step a particle may take before it turns back.
TEST(EffectsFountains, BouncingKeepsEveryParticleNearItsBoxForever) {
  resetRandom();
  initFountains();
  for (int frame = 0; frame < 20000; ++frame) moveFountains(true, true);
  // No energy is lost or gained beyond the reach of one frame's gravity.
  for (const Particle& p : fountainA) {
    EXPECT_LT(std::abs(p.x), 5.2f);
    EXPECT_LT(p.z, 5.2f);
    EXPECT_GT(p.z, -15.2f);
    EXPECT_LT(std::abs(p.vx), 0.1f);
  }
  for (const Particle& p : fountainB) {
    EXPECT_LT(std::abs(p.x), 4.2f);
    EXPECT_LT(std::abs(p.z), 4.2f);
  }
}

// The third argument is the number of particles moved in each fountain, clipped to [0,
// fountainCount]. A moved particle that started at rest shows vy = -0.005, and an unmoved one
// still shows 0.
TEST(EffectsFountains, CountsAreClippedToTheFountain) {
  struct CountCase {
    int count;
    int moved; // particles of each fountain moved
  };
  for (const CountCase c : {CountCase{fountainCount + 100, fountainCount}, CountCase{fountainCount, fountainCount},
                            CountCase{3, 3}, CountCase{0, 0}, CountCase{-5, 0}}) {
    SCOPED_TRACE(c.count);
    clearFountains();
    moveFountains(true, true, c.count); // must stay inside the arrays
    for (int i = 0; i < fountainCount; ++i) {
      const float expected = i < c.moved ? -0.005f : 0.0f;
      ASSERT_EQ(fountainA[i].vy, expected) << "A " << i;
      ASSERT_EQ(fountainB[i].vy, expected) << "B " << i;
    }
  }
}

} // namespace
