// What the timeline leaves on the screen: full-screen pictures, words over
// the clouds, the plasma, and the frames that draw nothing.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <set>

#include "timeline_test_helpers.h"

namespace {

using namespace timeline_test;
using testing_support::readBackBuffer;
using testing_support::readPixel;

constexpr int screenWidth = 640;
constexpr int screenHeight = 480;

class TimelineScreen : public TimelineFixture {
protected:
  void SetUp() override {
    TimelineFixture::SetUp();
    // Black sprites add nothing to an additive blend: the particle effects
    // stay out of the colours these tests look at.
    writeSolidTga(dir, "cloud.tga", 4, 4, black);
    writeSolidTga(dir, "vball.tga", 4, 4, black);
    loadSolid(dir, light4Picture, "light4.tga", black);
  }

  // Share of the screen's pixels that have this colour.
  double shareOf(Rgba colour) {
    const auto pixels = readBackBuffer(screenWidth, screenHeight);
    size_t match = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
      if (near(pixels[i], colour[0]) && near(pixels[i + 1], colour[1]) && near(pixels[i + 2], colour[2])) ++match;
    return static_cast<double>(match) / (pixels.size() / 4);
  }

  void fillScreen(Rgba colour) {
    glClearColor(colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  static constexpr Rgba black = {0, 0, 0, 255};
};

struct PictureCase {
  const char* file;
  Picture* record;
  double setUp;   // a frame of the scene that uploads the picture, or 0
  double reading;
  double share; // at least this much of the screen shows the picture
};

TEST_F(TimelineScreen, PictureScenesFillTheScreenWithTheirPicture) {
  const PictureCase cases[] = {
      {"mibkelbo.tga", &mibkelboPicture, 0, 41.0, 0.9},
      {"vorexm.tga", &vorexmPicture, 0, 55.0, 0.99},
      {"greetsc.tga", &greetscPicture, 0, 95.0, 0.99},
      {"tolv.tga", &tolvPicture, 0, 110.0, 0.99},
      // Fountain B's sprites are the picture itself, added on top.
      {"shout.tga", &shoutPicture, 0, 191.0, 0.5},
      // The last scene has no set-up of its own: it shows what 190 s uploaded.
      {"shout.tga", &shoutPicture, 191.0, 200.0, 1.0},
  };
  const Rgba colour = {90, 60, 30, 255};
  for (const PictureCase& c : cases) {
    resetSceneSchedule();
    resetDemoState();
    neutraliseSlot(sceneSlot);
    loadSolid(dir, *c.record, c.file, colour);
    testing_support::captureStdout([&] {
      if (c.setUp > 0) frame(c.setUp);
      fillScreen({0, 255, 0, 255});
      frame(c.reading);
    });
    EXPECT_GE(shareOf(colour), c.share) << c.file << " at " << c.reading;
  }
}

// The closing picture alone (uploaded at 190 s), with four differently coloured pixels: the first
// row of the file runs along the top of the screen. The 24-bit file is shown
// with the same colours: its pixels are taken three bytes at a time.
TEST_F(TimelineScreen, ClosingPictureQuartersKeepTheirColoursAt24And32Bits) {
  const std::vector<Rgba> quarters = {{200, 10, 10, 255}, {10, 200, 10, 255}, {10, 10, 200, 255}, {200, 200, 10, 255}};
  for (int bits : {32, 24}) {
    SCOPED_TRACE(bits);
    resetSceneSchedule();
    resetDemoState();
    dir.write("shout.tga", tgaBytes(2, 2, bits, quarters));
    testing_support::captureStdout([&] { loadPicture(shoutPicture, "shout.tga"); });
    ASSERT_EQ(shoutPicture.bitsPerPixel, bits);
    testing_support::captureStdout([&] {
      frame(190.5);
      frame(200.0);
    });
    EXPECT_TRUE(rgbNear(readPixel(160, 360), quarters[0]));
    EXPECT_TRUE(rgbNear(readPixel(480, 360), quarters[1]));
    EXPECT_TRUE(rgbNear(readPixel(160, 120), quarters[2]));
    EXPECT_TRUE(rgbNear(readPixel(480, 120), quarters[3]));
  }
}

// A word of 64 x 32 pixels covers a quarter by a fifteenth of the screen from
// its centre (256 pixels span the whole width) on the pulsing blue.
TEST_F(TimelineScreen, WordShowsOverTheCloudsOnThePulsingBlue) {
  testing_support::captureStdout([&] { frame(0.0); }); // the clouds and their black sprite
  const Rgba red = {200, 0, 0, 255};
  const Rgba green = {0, 180, 0, 255};
  loadSolid(dir, wordPictures[0], "wel.tga", red, 64, 32);
  loadSolid(dir, wordPictures[1], "come.tga", green, 64, 32);

  frameCount = 90; // the blue is at its brightest, a third
  frame(14.0);
  const Rgba background = {0, 0, 85, 255};
  EXPECT_TRUE(rgbNear(readPixel(100, 100), background));
  EXPECT_TRUE(rgbNear(readPixel(630, 470), background));
  EXPECT_TRUE(rgbNear(readPixel(330, 250), {200, 0, 85, 255}));
  EXPECT_TRUE(rgbNear(readPixel(470, 290), {200, 0, 85, 255}));
  EXPECT_TRUE(rgbNear(readPixel(490, 250), background));
  EXPECT_TRUE(rgbNear(readPixel(330, 310), background));

  // The second word stands 0.2 screen units (64 pixels) further right.
  frameCount = 180; // blue back at 0
  frame(16.0);
  EXPECT_TRUE(rgbNear(readPixel(350, 250), black));
  EXPECT_TRUE(rgbNear(readPixel(400, 250), green));
  EXPECT_TRUE(rgbNear(readPixel(540, 290), green));
  EXPECT_TRUE(rgbNear(readPixel(560, 250), black));
}

// Where "of" and "hard" overlap, the second window clears what the first drew.
TEST_F(TimelineScreen, OverlapShowsOnlyTheSecondWord) {
  testing_support::captureStdout([&] { frame(0.0); });
  const Rgba red = {200, 0, 0, 255};
  const Rgba green = {0, 180, 0, 255};
  loadSolid(dir, wordPictures[13], "of.tga", red, 128, 64);
  loadSolid(dir, wordPictures[14], "hard.tga", green, 64, 32);
  for (double t : {30.95, 31.0}) {
    frameCount = 180; // no blue
    frame(t);
    EXPECT_TRUE(rgbNear(readPixel(400, 270), green)) << t;
    EXPECT_TRUE(rgbNear(readPixel(560, 330), black)) << t; // only "of" reaches here
  }
  frameCount = 180;
  frame(30.9); // before "hard" begins, "of" alone (times never go back in a run)
  EXPECT_TRUE(rgbNear(readPixel(560, 330), green)); // slot 1 now holds "hard"
}

// The opening clears to a blue that follows the frames drawn, not the time:
// dark at frame 0, a third at frame 90, dark again at 180.
TEST_F(TimelineScreen, OpeningBackgroundPulsesWithTheFrameCount) {
  struct Case {
    int frames;
    double reading;
    int blue;
  };
  for (const Case c : {Case{0, 0.0, 0}, Case{90, 0.5, 85}, Case{30, 13.5, 43}, Case{180, 6.0, 0}, Case{270, 1.0, 85}}) {
    frameCount = c.frames;
    fillScreen({10, 200, 30, 255});
    testing_support::captureStdout([&] { frame(c.reading); });
    EXPECT_EQ(sceneTrace.scene, 1);
    EXPECT_GE(shareOf({0, 0, static_cast<std::uint8_t>(c.blue), 255}), 0.99) << c.frames;
  }
}

// Between the opening and the first word, and in the pause of the words,
// nothing is cleared or drawn: the frame keeps what the buffer held.
TEST_F(TimelineScreen, GapsLeaveTheScreenUntouched) {
  testing_support::captureStdout([&] { frame(0.0); });
  const Rgba marker = {10, 200, 30, 255};
  for (double t : {13.55, 13.59, 36.7, 37.0, 37.39}) {
    fillScreen(marker);
    frame(t);
    EXPECT_EQ(shareOf(marker), 1.0) << t;
  }
}

// The plasma goes into the texture slot 16 holds since 109 s; the full-screen
// quad shows it (256 x 256 texels stretched over 640 x 480, first row on top).
void expectScreenShowsPlasma(const char* scene) {
  const auto screen = readBackBuffer(screenWidth, screenHeight);
  const std::uint8_t* plasma = plasmaPicture.pixels;
  std::set<int> colours;
  int compared = 0;
  for (int y = 3; y < screenHeight; y += 23) {
    const double row = (screenHeight - 0.5 - y) * 256.0 / screenHeight;
    if (row - std::floor(row) < 0.1 || row - std::floor(row) > 0.9) continue; // too near a texel edge
    for (int x = 2; x < screenWidth; x += 29) {
      const double column = (x + 0.5) * 256.0 / screenWidth;
      if (column - std::floor(column) < 0.1 || column - std::floor(column) > 0.9) continue;
      const std::uint8_t* texel = plasma + (static_cast<int>(row) * 256 + static_cast<int>(column)) * 4;
      const std::uint8_t* pixel = screen.data() + (static_cast<size_t>(y) * screenWidth + x) * 4;
      for (int c = 0; c < 3; ++c) ASSERT_EQ(pixel[c], texel[c]) << scene << " at " << x << "," << y;
      colours.insert(pixel[0] << 16 | pixel[1] << 8 | pixel[2]);
      ++compared;
    }
  }
  EXPECT_GT(compared, 100) << scene;
  EXPECT_GT(colours.size(), 10u) << scene; // a plasma, not a flat picture
}

TEST_F(TimelineScreen, PlasmaScenesShowThePlasmaComputedThisFrame) {
  const Rgba grey = {5, 5, 5, 255};
  loadSolid(dir, tolvPicture, "tolv.tga", grey, 256, 256);
  frameCount = 7;
  frame(110.0); // the 256 x 256 picture that the plasma will overwrite
  ASSERT_GE(shareOf(grey), 0.99);

  frame(117.0);
  expectScreenShowsPlasma("scene 9");
  const std::vector<std::uint8_t> first(plasmaPicture.pixels, plasmaPicture.pixels + 256 * 256 * 4);

  frameCount = 300;
  frame(127.0);
  expectScreenShowsPlasma("scene 10");
  EXPECT_NE(std::vector<std::uint8_t>(plasmaPicture.pixels, plasmaPicture.pixels + 256 * 256 * 4), first);
}

} // namespace
