// A screenshot (F12) is one request: it writes exactly one PNG, of the
// picture the frame put on the display (the show's own, without the
// overlay), whether the show runs or is paused; a paused show puts its held
// picture on the display again unchanged. Through the desktop host's frame
// cycle under the test's X server; every swap's back buffer is read through
// the linker (--wrap, tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/scene_pictures.h"
#include "capture_fixture.h"
#include "core/demo_state.h"
#include "host/glut/frame_cycle.h"
#include "host/player/player.h"
#include "host/player/player_host.h"
#include "host/player/screenshot_name.h"
#include "host/shared/frame_step.h"
#include "host/shared/start_up.h"
#include "support.h"

namespace {

using Picture = std::vector<std::uint8_t>; // RGB, rows top-down

constexpr int width = 640;
constexpr int height = 480;

std::vector<Picture> swapped; // what each swap put on the display

Picture topDownRgb(const std::vector<std::uint8_t>& rgba) {
  Picture rgb(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* from = &rgba[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
      std::uint8_t* to = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
      for (int c = 0; c < 3; ++c) to[c] = from[c];
    }
  }
  return rgb;
}

} // namespace

extern "C" {
void __real_glutSwapBuffers();
void __wrap_glutSwapBuffers() {
  swapped.push_back(topDownRgb(testing_support::readBackBuffer(width, height)));
  __real_glutSwapBuffers();
}
}

namespace {

using namespace capture_fixture;

class Screenshot : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    testing_support::ensureGlWindow();
    testing_support::ScopedChdir inData(showDataFolder());
    testing_support::captureStdout([] { loadShowData(); });
  }
  void SetUp() override {
    testing_support::ensureGlWindow();
    startShowTables();
    showPlayer.paused = false;
    showPlayer.frameDue = false;
    showPlayer.screenshotAsked = false;
    hidePlayerOverlay();
    // Into the greeting: pictures and words, many colours.
    setDemoClock(25.0);
    swapped.clear();
  }
  void TearDown() override {
    if (showPlayer.paused) togglePause();
    hidePlayerOverlay();
  }

  // The screenshots written into the starting folder (the desktop's, the
  // working folder here).
  std::vector<std::string> screenshots() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("vorex-", 0) == 0 && entry.path().extension() == ".png") names.push_back(name);
    }
    return names;
  }

  Picture screenshot(const std::string& name) const { return decodePng(folder.file(name), scratch.file("decoded")); }

  // A frame as GLUT's display callback draws it; its log is not wanted.
  void frame() {
    testing_support::captureStdout([] { displayFrame(); });
  }

  void pressF12() {
    testing_support::captureStdout([] { specialKeyPressed(GLUT_KEY_F12, 0, 0); });
  }

  testing_support::TempDir folder;
  testing_support::TempDir scratch;
  testing_support::ScopedChdir inFolder{folder.path()};
};

TEST_F(Screenshot, WhileRunningOneRequestWritesTheNextFramesPictureOnce) {
  frame();
  ASSERT_EQ(swapped.size(), 1u);
  pressF12();
  pressF12(); // asked again before a frame: still the one request
  EXPECT_TRUE(screenshots().empty()) << "written before a frame was shown";
  frame();
  const double shownAt = demoTime;
  for (int n = 0; n < 3; ++n) frame();
  ASSERT_EQ(swapped.size(), 5u);

  const std::vector<std::string> written = screenshots();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0], screenshotName(shownAt));
  const Picture shot = screenshot(written[0]);
  ASSERT_EQ(shot.size(), swapped[1].size());
  EXPECT_GT(colourCount(shot), 10u) << "a picture of the show, not a cleared buffer";
  // The key brought up the overlay, which the display shows over the
  // picture (top left) and the screenshot leaves out: elsewhere the two
  // are the same pixels.
  std::size_t outside = 0;
  std::size_t inside = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
      const bool same =
          shot[at] == swapped[1][at] && shot[at + 1] == swapped[1][at + 1] && shot[at + 2] == swapped[1][at + 2];
      if (same) continue;
      if (x < width / 2 && y < 40)
        ++inside;
      else
        ++outside;
    }
  }
  EXPECT_EQ(outside, 0u) << "the screenshot is not the picture shown";
  EXPECT_GT(inside, 0u) << "the overlay was not over the picture shown";
}

TEST_F(Screenshot, PausedTheHeldPictureIsWrittenAtOnceAndShownAgainUnchanged) {
  frame();
  togglePause();
  frame(); // the frame at the held time, drawn and held
  hidePlayerOverlay();
  ASSERT_EQ(swapped.size(), 2u);
  const Picture held = swapped[1];
  ASSERT_TRUE(screenshots().empty());

  pressF12();
  hidePlayerOverlay();
  std::vector<std::string> written = screenshots();
  ASSERT_EQ(written.size(), 1u) << "paused, the held picture is written at once";
  EXPECT_EQ(differingPixels(screenshot(written[0]), held), 0u);

  // Shown again while paused (an exposed window): the held picture, and no
  // second screenshot.
  for (int n = 0; n < 2; ++n) frame();
  ASSERT_EQ(swapped.size(), 4u);
  EXPECT_EQ(differingPixels(swapped[2], held), 0u);
  EXPECT_EQ(differingPixels(swapped[3], held), 0u);
  EXPECT_EQ(screenshots().size(), 1u);
}

TEST_F(Screenshot, PausedWithAFrameDueTheRequestWaitsForThatFrame) {
  frame();
  togglePause();
  frame();
  stepPausedFrame(); // the next frame is due, not yet drawn
  pressF12();
  hidePlayerOverlay();
  EXPECT_TRUE(screenshots().empty()) << "written before the due frame was drawn";
  frame();
  const double shownAt = demoTime;
  frame();
  ASSERT_EQ(swapped.size(), 4u);
  const std::vector<std::string> written = screenshots();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0], screenshotName(shownAt));
  EXPECT_EQ(differingPixels(screenshot(written[0]), swapped[2]), 0u);
  EXPECT_EQ(differingPixels(swapped[3], swapped[2]), 0u) << "the stepped frame is the one held";
}

} // namespace
