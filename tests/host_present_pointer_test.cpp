// The full-screen window's pointer and viewport rules: positions on the
// display become the 640 x 480 show's own (as game mode gives them), the
// show's viewport stays 640 x 480 in its corner. No display needed.
#include <gtest/gtest.h>

#include "core/demo_state.h"
#include "host/glut/frame_cycle.h"
#include "host/shared/present.h"

namespace {

class PresentPointer : public ::testing::Test {
protected:
  void SetUp() override {
    resetDemoState();
    showPresenter = ShowPresenter{};
  }
  void TearDown() override { showPresenter = ShowPresenter{}; }
};

struct PointerCase {
  int displayWidth;
  int displayHeight;
  int x; // display pixels, from the top left
  int y;
  int showX;
  int showY;
};

TEST_F(PresentPointer, DisplayPositionsBecomeShowPixelsClampedOverTheBars) {
  const PointerCase cases[] = {
      // 1920 x 1080: the show is 1440 x 1080 from x = 240.
      {1920, 1080, 240, 0, 0, 0},
      {1920, 1080, 1679, 1079, 639, 479},
      {1920, 1080, 960, 540, 320, 240},
      {1920, 1080, 241, 1, 0, 0},     // 2.25 display pixels to a show pixel
      {1920, 1080, 242, 2, 1, 1},
      {1920, 1080, 0, 500, 0, 222},   // left bar: the show's left edge
      {1920, 1080, 239, 1079, 0, 479},
      {1920, 1080, 1680, 0, 639, 0},  // right bar
      {1920, 1080, 1919, 700, 639, 311},
      // 1280 x 1024: 1280 x 960 from y = 32, exactly twice the show.
      {1280, 1024, 0, 31, 0, 0},      // bar above
      {1280, 1024, 0, 32, 0, 0},
      {1280, 1024, 1, 33, 0, 0},
      {1280, 1024, 2, 34, 1, 1},
      {1280, 1024, 1279, 991, 639, 479},
      {1280, 1024, 1279, 1023, 639, 479}, // bar below
      // Off the display altogether (a drag may leave the window).
      {1920, 1080, -50, -50, 0, 0},
      {1920, 1080, 5000, 5000, 639, 479},
  };
  for (const PointerCase& c : cases) {
    startPresenter(c.displayWidth, c.displayHeight);
    int x = c.x;
    int y = c.y;
    pointerToShow(x, y);
    EXPECT_EQ(x, c.showX) << c.displayWidth << "x" << c.displayHeight << " at " << c.x << "," << c.y;
    EXPECT_EQ(y, c.showY) << c.displayWidth << "x" << c.displayHeight << " at " << c.x << "," << c.y;
  }
}

TEST_F(PresentPointer, PositionsStayAsTheyAreWhenNotPresenting) {
  int x = 1500;
  int y = 900;
  pointerToShow(x, y); // never started: a window or game mode
  EXPECT_EQ(x, 1500);
  EXPECT_EQ(y, 900);
  startPresenter(320, 200); // a display smaller than the show: drawn at its own size
  pointerToShow(x, y);
  EXPECT_EQ(x, 1500);
  EXPECT_EQ(y, 900);
}

TEST_F(PresentPointer, DragsTurnTheSceneByShowPixels) {
  startPresenter(1920, 1080);
  mouseMotion(960, 540); // the first drag of a run counts from (0, 0) of the show
  EXPECT_EQ(spinY, 320.0f);
  EXPECT_EQ(spinX, 90.0f + 240.0f);
  EXPECT_EQ(lastMouseX, 320);
  EXPECT_EQ(lastMouseY, 240);
  mouseMotion(960 + 9, 540); // 9 display pixels are 4 show pixels
  EXPECT_EQ(spinY, 324.0f);
  EXPECT_EQ(spinX, 330.0f);
}

struct ViewCase {
  bool started;
  int displayWidth;
  int displayHeight;
  ScreenArea view;
};

TEST_F(PresentPointer, ReshapeViewIsTheShowCornerOnlyWhilePresenting) {
  const ViewCase cases[] = {
      {false, 1920, 1080, {0, 0, 1920, 1080}},
      {true, 1920, 1080, {0, 600, 640, 480}},
      {true, 1280, 1024, {0, 544, 640, 480}},
      {true, 640, 480, {0, 0, 640, 480}},
      {true, 639, 480, {0, 0, 639, 480}}, // too small for the show: the plain rule
      {true, 800, 0, {0, 0, 800, 0}},
  };
  for (const ViewCase& c : cases) {
    showPresenter = ShowPresenter{};
    if (c.started) startPresenter(100, 100);
    const ScreenArea view = reshapeShowView(c.displayWidth, c.displayHeight);
    EXPECT_EQ(view.x, c.view.x) << c.displayWidth << "x" << c.displayHeight;
    EXPECT_EQ(view.y, c.view.y) << c.displayWidth << "x" << c.displayHeight;
    EXPECT_EQ(view.width, c.view.width) << c.displayWidth << "x" << c.displayHeight;
    EXPECT_EQ(view.height, c.view.height) << c.displayWidth << "x" << c.displayHeight;
    if (c.started) {
      EXPECT_EQ(showPresenter.displayWidth, c.displayWidth);
      EXPECT_EQ(showPresenter.displayHeight, c.displayHeight);
    }
  }
}

} // namespace
