// The screenshot's name, which the desktop programs and the page share: the
// demo time to the millisecond, three digits of seconds, and the copy number
// of a later screenshot of the same time.
#include "host/player/screenshot_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
  double seconds;
  int copy;
  const char* name;
};

const NameCase nameCases[] = {
    {0.0, 1, "vorex-000.000s.png"},
    {84.25, 1, "vorex-084.250s.png"},
    {84.25, 2, "vorex-084.250s-2.png"},
    {84.25, 17, "vorex-084.250s-17.png"},
    {5.0, 0, "vorex-005.000s.png"},          // below the first copy: the plain name
    {201.9996, 1, "vorex-202.000s.png"},     // to the nearest millisecond
    {13.4994, 1, "vorex-013.499s.png"},
    {1.0 / 60.0, 1, "vorex-000.017s.png"},   // a frame of the player's 60 a second
    {199.999, 999, "vorex-199.999s-999.png"},
};

TEST(ScreenshotName, NamesTheDemoTimeAndTheCopy) {
  for (const NameCase& c : nameCases) {
    EXPECT_EQ(screenshotName(c.seconds, c.copy), c.name) << c.seconds << " s, copy " << c.copy;
  }
}

TEST(ScreenshotName, TheFirstCopyIsTheDefault) {
  EXPECT_EQ(screenshotName(84.25), screenshotName(84.25, 1));
}

} // namespace
