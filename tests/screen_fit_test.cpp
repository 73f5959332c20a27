#include "host/picture/screen_fit.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
  int displayWidth, displayHeight;
  int x, y, width, height;
};

TEST(ScreenFit, LargestCentredFourByThreeArea) {
  const FitCase cases[] = {
      {640, 480, 0, 0, 640, 480},          // the show's own size
      {1920, 1080, 240, 0, 1440, 1080},    // wide: bars at the sides
      {3840, 2160, 480, 0, 2880, 2160},
      {1280, 1024, 0, 32, 1280, 960},      // 5:4: bars above and below
      {1281, 480, 320, 0, 640, 480},       // the odd spare pixel goes to the right
      {641, 480, 0, 0, 640, 480},
      {1, 1, 0, 0, 1, 0},                  // too small for a 4:3 area of height 1
      {0, 480, 0, 0, 0, 0},
      {640, -1, 0, 0, 0, 0},
      {40000, 40000, 0, 5000, 40000, 30000},
  };
  for (const FitCase& c : cases) {
    const ScreenArea a = fitShowArea(c.displayWidth, c.displayHeight);
    SCOPED_TRACE(testing::Message() << c.displayWidth << "x" << c.displayHeight);
    EXPECT_EQ(a.x, c.x);
    EXPECT_EQ(a.y, c.y);
    EXPECT_EQ(a.width, c.width);
    EXPECT_EQ(a.height, c.height);
  }
}

struct EvenCase {
  int displayWidth, displayHeight;
  ShowScaling scaling;
  int multiple;
  int x, y, width, height;
  bool smooth;
};

TEST(ScreenFit, EvenScaleWholeMultipleThenSmooth) {
  const EvenCase cases[] = {
      {640, 480, ShowScaling::even, 1, 0, 0, 640, 480, false},          // nothing to scale
      {1920, 1080, ShowScaling::even, 2, 240, 0, 1440, 1080, true},     // x2 to 1280 x 960, then smooth
      {1920, 1080, ShowScaling::wholeOnly, 2, 320, 60, 1280, 960, false},
      {1366, 768, ShowScaling::even, 1, 171, 0, 1024, 768, true},       // x1, then smooth to 1024 x 768
      {1366, 768, ShowScaling::wholeOnly, 1, 363, 144, 640, 480, false},
      {3840, 2160, ShowScaling::even, 4, 480, 0, 2880, 2160, true},     // x4 to 2560 x 1920
      {3840, 2160, ShowScaling::wholeOnly, 4, 640, 120, 2560, 1920, false},
      {1280, 960, ShowScaling::even, 2, 0, 0, 1280, 960, false},        // a whole multiple already
      {1280, 1024, ShowScaling::wholeOnly, 2, 0, 32, 1280, 960, false},
      {320, 240, ShowScaling::even, 1, 0, 0, 320, 240, true},           // smaller than the show: shrunk
      {320, 240, ShowScaling::wholeOnly, 1, 0, 0, 320, 240, true},      // no whole multiple fits
      {0, 480, ShowScaling::even, 0, 0, 0, 0, 0, false},
  };
  for (const EvenCase& c : cases) {
    const EvenScale e = fitEvenScale(c.displayWidth, c.displayHeight, c.scaling);
    SCOPED_TRACE(testing::Message() << c.displayWidth << "x" << c.displayHeight
                                    << (c.scaling == ShowScaling::wholeOnly ? " whole" : " even"));
    EXPECT_EQ(e.multiple, c.multiple);
    EXPECT_EQ(e.wholeWidth, c.multiple * showWidth);
    EXPECT_EQ(e.wholeHeight, c.multiple * showHeight);
    EXPECT_EQ(e.area.x, c.x);
    EXPECT_EQ(e.area.y, c.y);
    EXPECT_EQ(e.area.width, c.width);
    EXPECT_EQ(e.area.height, c.height);
    EXPECT_EQ(e.smooth, c.smooth);
  }
}

} // namespace
