#include "host/shared/screen_fit.h"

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

} // namespace
