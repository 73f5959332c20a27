// Which scene and which greeting words each demo time selects, the once-per-run
// set-up of every scene, and the camera and spin steps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "effects/cloud_field.h"
#include "effects/random.h"
#include "timeline_test_helpers.h"

namespace {

using namespace timeline_test;

class TimelineSchedule : public TimelineFixture {};

struct WindowCase {
  double reading; // the clock reading; the frame's demoTime is its float
  int scene;      // 0: none
  std::vector<int> words;
};

TEST_F(TimelineSchedule, EachDemoTimeRunsTheSceneAndWordsOfItsWindow) {
  const WindowCase cases[] = {
      {0.0, 1, {}},
      {13.5, 1, {}},
      // The opening tests the clock reading: above 13.5 it is over even
      // though the reading narrows to the float 13.5.
      {13.5000001, 0, {}},
      {13.55, 0, {}},
      {13.6, 0, {1}}, // the float nearest 13.6 lies just above it
      {15.4, 0, {1}},
      {16.0, 0, {2}},
      {24.0, 0, {9}},
      {29.0, 0, {12}},
      {30.9, 0, {14}}, // the float nearest 30.9 lies just below it
      {30.95, 0, {14, 15}},
      {31.0, 0, {14, 15}},
      {31.01, 0, {15}},
      {36.6, 0, {19}},
      {37.0, 0, {}},
      {37.4, 0, {20}},
      {37.5, 0, {20}},
      {40.89, 0, {22}},
      {40.9, 2, {}}, // the float nearest 40.9 lies just above it
      {54.7, 3, {}}, // likewise for 54.7
      {68.0, 3, {}},
      {68.01, 4, {}},
      {79.0, 4, {}},
      {81.5, 5, {}},
      {81.51, 6, {}},
      {94.0, 6, {}},
      {109.0, 7, {}},
      {116.0, 8, {}},
      {126.0, 9, {}},
      {136.0, 10, {}},
      {156.0, 11, {}},
      {175.0, 12, {}},
      {190.0, 13, {}},
      {199.0, 14, {}},
      {202.0, 15, {}},
      {202.01, 0, {}},
  };
  for (const WindowCase& c : cases) {
    resetSceneSchedule();
    resetDemoState();
    testing_support::captureStdout([&] { frame(c.reading); });
    EXPECT_EQ(sceneTrace.scene, c.scene) << "at " << c.reading;
    const std::vector<int> words(sceneTrace.words, sceneTrace.words + sceneTrace.wordCount);
    EXPECT_EQ(words, c.words) << "at " << c.reading;
  }
}

TEST_F(TimelineSchedule, OpeningReadsTheCloudPictureOnceAndUploadsItIntoSlotZero) {
  const Rgba cloud = {40, 50, 60, 255};
  writeSolidTga(dir, "cloud.tga", 4, 4, cloud);
  neutraliseSlot(cloudSlot);
  EXPECT_EQ(countOf(loggedFrame(0.0), "Loading TGA - cloud.tga - "), 1);
  EXPECT_TRUE(slotIsSolid(cloudSlot, cloud));

  const Rgba later = {1, 200, 1, 255};
  writeSolidTga(dir, "cloud.tga", 4, 4, later);
  std::string log;
  for (double t : {1.0, 5.0, 13.5}) log += loggedFrame(t);
  EXPECT_EQ(countOf(log, "cloud.tga"), 0);
  EXPECT_TRUE(slotIsSolid(cloudSlot, cloud));
}

TEST_F(TimelineSchedule, MissingCloudPictureIsUploadedEmptyAndTheShowGoesOn) {
  emptyRecord(cloudPicture);
  neutraliseSlot(cloudSlot);
  EXPECT_EQ(countOf(loggedFrame(0.0), "Loading TGA - cloud.tga - file not found\n"), 1);
  EXPECT_EQ(readSlot(cloudSlot).width, 0);
  EXPECT_EQ(sceneTrace.scene, 1);
}

// Each upload happens in the scene's first frame only: a record changed after
// that frame does not reach the slot until the once flags are cleared.
struct UploadCase {
  const char* what;
  double first;
  double later;
  Picture* record;
  int slot;
};

TEST_F(TimelineSchedule, ScenesAndWordsUploadTheirPicturesOnlyInTheirFirstFrame) {
  const UploadCase cases[] = {
      {"light4", 41.0, 42.0, &light4Picture, fountainASlot},
      {"mibkelbo", 41.0, 42.0, &mibkelboPicture, sceneSlot},
      {"vorexm", 55.0, 56.0, &vorexmPicture, sceneSlot},
      {"light3", 82.0, 83.0, &light3Picture, sceneSlot},
      {"greetsc", 95.0, 96.0, &greetscPicture, sceneSlot},
      {"tolv", 110.0, 111.0, &tolvPicture, sceneSlot},
      {"shout", 191.0, 192.0, &shoutPicture, sceneSlot},
      {"word 1", 14.0, 15.0, &wordPictures[0], wordSlot},
      {"word 2", 15.5, 16.5, &wordPictures[1], wordSlot},
      {"word 22", 39.5, 40.5, &wordPictures[21], wordSlot},
  };
  const Rgba first = {200, 100, 50, 255};
  const Rgba second = {10, 20, 30, 40};
  for (const UploadCase& c : cases) {
    SCOPED_TRACE(c.what);
    resetSceneSchedule();
    resetDemoState();
    neutraliseSlot(c.slot);
    loadSolid(dir, *c.record, "first.tga", first);
    testing_support::captureStdout([&] { frame(c.first); });
    EXPECT_TRUE(slotIsSolid(c.slot, first));

    loadSolid(dir, *c.record, "second.tga", second);
    testing_support::captureStdout([&] { frame(c.later); });
    EXPECT_TRUE(slotIsSolid(c.slot, first));

    resetSceneSchedule();
    testing_support::captureStdout([&] { frame(c.later); });
    EXPECT_TRUE(slotIsSolid(c.slot, second));
  }
}

TEST_F(TimelineSchedule, SwarmPictureIsReadOnceAndReusedAtOneSeventyFive) {
  const Rgba ball = {255, 128, 0, 255};
  writeSolidTga(dir, "vball.tga", 4, 4, ball);
  std::string log;
  for (double t : {68.5, 70.0, 78.9}) log += loggedFrame(t);
  EXPECT_EQ(countOf(log, "Loading TGA - vball.tga - 4x4x32(4) - OK!\n"), 1);
  EXPECT_TRUE(slotIsSolid(sceneSlot, ball));

  // Another scene puts its picture into slot 16 in between, and the file
  // changes on disk: the second swarm shows the record read at 68 s.
  loadSolid(dir, greetscPicture, "greetsc.tga", {9, 9, 9, 255});
  writeSolidTga(dir, "vball.tga", 4, 4, {1, 2, 3, 255});
  log = loggedFrame(100.0);
  EXPECT_FALSE(slotIsSolid(sceneSlot, ball));
  for (double t : {175.5, 180.0}) log += loggedFrame(t);
  EXPECT_EQ(countOf(log, "vball.tga"), 0);
  EXPECT_TRUE(slotIsSolid(sceneSlot, ball));
}

TEST_F(TimelineSchedule, SceneWithoutAFrameIsSkippedWithItsSetUp) {
  emptyRecord(vballPicture);
  const Rgba logo = {70, 80, 90, 255};
  loadSolid(dir, vorexmPicture, "vorexm.tga", logo);
  writeSolidTga(dir, "vball.tga", 4, 4, {255, 255, 255, 255});
  writeSolidTga(dir, "cloud.tga", 4, 4, {255, 255, 255, 255});

  // The first frame falls after the opening: the clouds are never set up.
  std::string log = loggedFrame(20.0);
  log += loggedFrame(60.0);
  const float afterLogo = static_cast<float>(5.0f - 0.1);
  EXPECT_EQ(cameraZ, afterLogo);

  // No frame in (68, 79]: the swarm at 80 s moves the camera on from where
  // the logo scene left it, and slot 16 still holds the logo.
  log += loggedFrame(80.0);
  EXPECT_EQ(sceneTrace.scene, 5);
  EXPECT_EQ(cameraZ, static_cast<float>(afterLogo + 0.3));
  EXPECT_TRUE(slotIsSolid(sceneSlot, logo));

  // The second swarm uploads the never-read record: an empty texture.
  log += loggedFrame(180.0);
  EXPECT_EQ(sceneTrace.scene, 13);
  EXPECT_EQ(readSlot(sceneSlot).width, 0);
  EXPECT_EQ(countOf(log, "vball.tga"), 0);
  EXPECT_EQ(countOf(log, "cloud.tga"), 0);
}

TEST_F(TimelineSchedule, WordWindowWithoutAFrameNeverUploads) {
  const Rgba let = {1, 1, 1, 255};
  const Rgba us = {2, 2, 2, 255};
  loadSolid(dir, wordPictures[19], "let.tga", let);
  loadSolid(dir, wordPictures[20], "us.tga", us);
  neutraliseSlot(wordSlot);
  frame(37.0); // the pause: nothing uploads
  EXPECT_TRUE(slotIsSolid(wordSlot, {1, 2, 3, 4}, 1, 1));
  frame(37.7); // window 20 (37.4 to 37.6) had no frame
  EXPECT_TRUE(slotIsSolid(wordSlot, us));
}

// The cloud field moves once per active word window: twice in the frames
// where "of" and "hard" overlap.
TEST_F(TimelineSchedule, OverlappingWordsRunTheCloudFieldTwice) {
  testing_support::captureStdout([&] { frame(1.0); }); // sets the clouds up
  ASSERT_GT(cloudCount, 0);
  struct Case {
    double reading;
    int moves;
  };
  for (const Case c : {Case{30.9, 1}, Case{31.0, 2}, Case{30.95, 2}, Case{31.5, 1}, Case{37.0, 0}}) {
    const auto before = cloudParticles;
    const std::uint32_t randomBefore = randomState;
    frame(c.reading);
    const auto drawn = cloudParticles;
    const std::uint32_t randomDrawn = randomState;

    cloudParticles = before;
    randomState = randomBefore;
    for (int i = 0; i < c.moves; ++i) moveCloudField();
    EXPECT_EQ(std::memcmp(drawn.data(), cloudParticles.data(), sizeof drawn), 0) << "at " << c.reading;
    EXPECT_EQ(randomDrawn, randomState) << "at " << c.reading;
    if (c.moves > 0) {
      EXPECT_NE(std::memcmp(before.data(), drawn.data(), sizeof drawn), 0) << "at " << c.reading;
    }
  }
}

// --- camera and spins ---------------------------------------------------------

TEST_F(TimelineSchedule, LogoSceneCameraStopsAtTheFirstValueAtOrBelowMinusTwenty) {
  float expected = 5.0f;
  while (expected > -20.0) expected = static_cast<float>(expected - 0.1);

  std::vector<float> seen;
  for (int i = 0; i < 400; ++i) {
    frame(55.0 + i * 0.02);
    seen.push_back(cameraZ);
  }
  EXPECT_EQ(seen.front(), static_cast<float>(5.0f - 0.1));
  for (size_t i = 1; i < seen.size(); ++i) {
    const float next = seen[i - 1] > -20.0 ? static_cast<float>(seen[i - 1] - 0.1) : seen[i - 1];
    EXPECT_EQ(seen[i], next) << "frame " << i;
  }
  EXPECT_LE(seen.back(), -20.0);
  EXPECT_GT(seen.back(), -20.1);
  EXPECT_EQ(seen.back(), expected);
}

TEST_F(TimelineSchedule, ApproachingModelsCameraRisesToExactlyZero) {
  testing_support::captureStdout([&] { frame(95.0); });
  EXPECT_EQ(cameraX, 0.0f);
  EXPECT_EQ(cameraZ, -69.0f);
  for (int i = 0; i < 100; ++i) frame(95.1 + i * 0.1);
  EXPECT_EQ(cameraZ, 0.0f);
}

// A start value at which adding the step in double precision and rounding
// once gives another float than adding the step's float: only such values
// tell the two apart.
float telltaleStart(double step) {
  float x = 0.01f; // small values have the fine bits where the two differ
  if (static_cast<float>(step) == step) return 90.7f;
  for (int i = 0; i < 100000; ++i, x = std::nextafter(x, 1.0f)) {
    const float single = x + static_cast<float>(step);
    if (static_cast<float>(x + step) != single) return x;
  }
  ADD_FAILURE() << "no telltale start for " << step;
  return x;
}

struct CameraCase {
  double reading;
  float cameraX;
  float cameraZ;
};

// A camera nudged by the keys before each scene's first frame.
TEST_F(TimelineSchedule, FirstFrameCameraOfEveryScene) {
  const float keyZ = telltaleStart(0.3);
  const CameraCase cases[] = {
      {1.0, 0.5f, keyZ},
      {20.0, 0.5f, keyZ},
      {41.0, 0.5f, keyZ},
      {55.0, 0.5f, static_cast<float>(5.0 - 0.1)},
      {70.0, 0.5f, -1.0f},
      {80.0, 0.5f, static_cast<float>(keyZ + 0.3)},
      {82.0, 0.5f, keyZ},
      {95.0, 0.0f, -69.0f},
      {110.0, 0.0f, 30.0f},
      {117.0, 0.0f, 60.0f},
      {137.0, 0.5f, keyZ},
      {157.0, 0.0f, 66.0f}, // reassigned twice in every frame
      {176.0, 0.5f, static_cast<float>(30.0 - 0.3)},
      {191.0, 0.5f, keyZ},
      {200.0, 0.5f, keyZ},
  };
  for (const CameraCase& c : cases) {
    resetSceneSchedule();
    resetDemoState();
    cameraX = 0.5f;
    cameraZ = keyZ;
    testing_support::captureStdout([&] { frame(c.reading); });
    EXPECT_EQ(cameraX, c.cameraX) << "at " << c.reading;
    EXPECT_EQ(cameraY, 0.0f) << "at " << c.reading;
    EXPECT_EQ(cameraZ, c.cameraZ) << "at " << c.reading;
  }
}

struct SpinCase {
  double reading;
  int times; // steps per frame
  double dx, dy, dz;
};

// Spins start from values a mouse drag could have left; each step adds the
// constant in double precision to the float and stores a float.
TEST_F(TimelineSchedule, SpinStepsOfEveryScene) {
  const SpinCase cases[] = {
      {1.0, 0, 0, 0, 0},         {20.0, 0, 0, 0, 0},        {41.0, 0, 0, 0, 0},
      {55.0, 1, 1.6, 2.3, 1.0},  {70.0, 1, 0.3, 0.6, 0.9},  {80.0, 1, 0.3, 0.6, 0.9},
      {82.0, 0, 0, 0, 0},        {95.0, 1, 2.3, 1.0, 1.6},  {110.0, 4, 2.6, 3.3, 2.0},
      {117.0, 0, 0, 0, 0},       {127.0, 1, 1.0, -1.0, 3.0}, {137.0, 1, 1.0, 2.0, 0.9},
      {157.0, 1, 2.0, 1.0, 0.5}, {176.0, 1, 0.3, 0.6, 0.9}, {191.0, 0, 0, 0, 0},
      {200.0, 0, 0, 0, 0},
  };
  for (const SpinCase& c : cases) {
    resetSceneSchedule();
    resetDemoState();
    spinX = telltaleStart(c.dx);
    spinY = telltaleStart(c.dy);
    spinZ = telltaleStart(c.dz);
    float x = spinX, y = spinY, z = spinZ;
    for (int i = 0; i < c.times; ++i) {
      x = static_cast<float>(x + c.dx);
      y = static_cast<float>(y + c.dy);
      z = static_cast<float>(z + c.dz);
    }
    testing_support::captureStdout([&] { frame(c.reading); });
    EXPECT_EQ(spinX, x) << "at " << c.reading;
    EXPECT_EQ(spinY, y) << "at " << c.reading;
    EXPECT_EQ(spinZ, z) << "at " << c.reading;
  }
}

TEST_F(TimelineSchedule, SpinsAccumulateAcrossScenes) {
  float x = spinX, y = spinY, z = spinZ;
  for (int i = 0; i < 30; ++i) {
    frame(55.0 + i * 0.1);
    x = static_cast<float>(x + 1.6);
    y = static_cast<float>(y + 2.3);
    z = static_cast<float>(z + 1.0);
  }
  for (int i = 0; i < 30; ++i) {
    frame(140.0 + i * 0.1);
    x = static_cast<float>(x + 1.0);
    y = static_cast<float>(y + 2.0);
    z = static_cast<float>(z + 0.9);
  }
  EXPECT_EQ(spinX, x);
  EXPECT_EQ(spinY, y);
  EXPECT_EQ(spinZ, z);
}

// The depths of the models over the plasma come from the generator alone.
TEST_F(TimelineSchedule, PlasmaSceneDepthsFollowTheGeneratorNotTheClock) {
  const std::uint32_t start = randomState;
  std::vector<float> expected;
  for (int i = 0; i < 40; ++i) expected.push_back(static_cast<float>((random15() % 30) - 40.0));

  randomState = start;
  std::vector<float> first;
  for (int i = 0; i < 40; ++i) {
    frame(126.5 + i * 0.01);
    first.push_back(cameraZ);
  }
  EXPECT_EQ(first, expected);

  // Other times and other frame counts, same generator position: same depths.
  resetSceneSchedule();
  resetDemoState();
  frameCount = 5000;
  randomState = start;
  std::vector<float> second;
  for (int i = 0; i < 40; ++i) {
    frame(130.0 + i * 0.15);
    second.push_back(cameraZ);
  }
  EXPECT_EQ(second, expected);

  bool varied = false;
  for (float z : expected) {
    EXPECT_GE(z, -40.0f);
    EXPECT_LE(z, -11.0f);
    EXPECT_EQ(z, std::floor(z));
    varied = varied || z != expected.front();
  }
  EXPECT_TRUE(varied);
}

} // namespace
