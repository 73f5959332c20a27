// The full-screen window's pointer and viewport rules: positions on the
// display become the 640 x 480 show's own (as game mode gives them), the
// show's viewport stays 640 x 480 in its corner. No display needed.
#include <gtest/gtest.h>

#include "core/demo_state.h"
#include "host/glut/frame_cycle.h"
#include "host/picture/present.h"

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
  ShowScaling scaling;
  int x; // display pixels, from the top left
  int y;
  int showX;
  int showY;
};

TEST_F(PresentPointer, DisplayPositionsBecomeShowPixelsClampedOverTheBars) {
  constexpr ShowScaling even = ShowScaling::even;
  constexpr ShowScaling whole = ShowScaling::wholeOnly;
  const PointerCase cases[] = {
      // 1920 x 1080: the show is 1440 x 1080 from x = 240.
      {1920, 1080, even, 240, 0, 0, 0},
      {1920, 1080, even, 1679, 1079, 639, 479},
      {1920, 1080, even, 960, 540, 320, 240},
      {1920, 1080, even, 241, 1, 0, 0},     // 2.25 display pixels to a show pixel
      {1920, 1080, even, 242, 2, 1, 1},
      {1920, 1080, even, 0, 500, 0, 222},   // left bar: the show's left edge
      {1920, 1080, even, 239, 1079, 0, 479},
      {1920, 1080, even, 1680, 0, 639, 0},  // right bar
      {1920, 1080, even, 1919, 700, 639, 311},
      // 1280 x 1024: 1280 x 960 from y = 32, exactly twice the show.
      {1280, 1024, even, 0, 31, 0, 0},      // bar above
      {1280, 1024, even, 0, 32, 0, 0},
      {1280, 1024, even, 1, 33, 0, 0},
      {1280, 1024, even, 2, 34, 1, 1},
      {1280, 1024, even, 1279, 991, 639, 479},
      {1280, 1024, even, 1279, 1023, 639, 479}, // bar below
      // Whole multiples only, 1920 x 1080: 1280 x 960 from (320, 60), bars
      // all round; where the original picture would be, the bars clamp.
      {1920, 1080, whole, 320, 60, 0, 0},
      {1920, 1080, whole, 321, 61, 0, 0},
      {1920, 1080, whole, 322, 62, 1, 1},
      {1920, 1080, whole, 960, 540, 320, 240},
      {1920, 1080, whole, 1599, 1019, 639, 479},
      {1920, 1080, whole, 300, 59, 0, 0},       // left bar, bar above
      {1920, 1080, whole, 1600, 1020, 639, 479}, // right bar, bar below
      {1920, 1080, whole, 250, 500, 0, 220},    // inside the original picture's area, outside this one
      // 1366 x 768: 640 x 480 from (363, 144), one display pixel to a show pixel.
      {1366, 768, whole, 363, 144, 0, 0},
      {1366, 768, whole, 373, 164, 10, 20},
      {1366, 768, whole, 1002, 623, 639, 479},
      {1366, 768, whole, 1003, 624, 639, 479},
      // Off the display altogether (a drag may leave the window).
      {1920, 1080, even, -50, -50, 0, 0},
      {1920, 1080, even, 5000, 5000, 639, 479},
      {1920, 1080, whole, -50, 5000, 0, 479},
  };
  for (const PointerCase& c : cases) {
    choosePresentScaling(c.scaling);
    startPresenter(c.displayWidth, c.displayHeight);
    int x = c.x;
    int y = c.y;
    pointerToShow(x, y);
    SCOPED_TRACE(testing::Message() << c.displayWidth << "x" << c.displayHeight
                                    << (c.scaling == whole ? " whole" : " even") << " at " << c.x << "," << c.y);
    EXPECT_EQ(x, c.showX);
    EXPECT_EQ(y, c.showY);
  }
}

TEST_F(PresentPointer, ChoosingTheScalingWhilePresentingMovesTheArea) {
  startPresenter(1920, 1080);
  choosePresentScaling(ShowScaling::wholeOnly);
  int x = 320;
  int y = 60;
  pointerToShow(x, y); // the whole-multiple picture's top left
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  choosePresentScaling(ShowScaling::even);
  x = 320;
  y = 60;
  pointerToShow(x, y); // (80, 60) into the 1440 x 1080 picture
  EXPECT_EQ(x, 35);
  EXPECT_EQ(y, 26);
  stopPresenter();
  startPresenter(1920, 1080); // the choice outlasts a stop and a start
  EXPECT_EQ(showPresenter.scaling, ShowScaling::even);
  choosePresentScaling(ShowScaling::wholeOnly);
  stopPresenter();
  startPresenter(1920, 1080);
  EXPECT_EQ(showPresenter.scale.area.width, 1280);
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
