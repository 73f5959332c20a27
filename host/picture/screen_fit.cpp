/*
 * Fits the show into a display as its largest centred area of the same shape, then works out the
 * whole pixel multiple and whether smooth scaling must finish the way.
 */
#include "host/picture/screen_fit.h"

#include <cstdint>

ScreenArea fitShowArea(int displayWidth, int displayHeight) {
  ScreenArea area;
  if (displayWidth <= 0 || displayHeight <= 0) return area;
  // 64-bit products: a display of 40000 x 40000 must not overflow.
  const std::int64_t w = displayWidth;
  const std::int64_t h = displayHeight;
  // Compares the two ratios by cross products: 1920 x 1080 with a 640 x 480 show gives 921600 >=
  // 691200, so the bars go at the sides and the area is 1440 x 1080 at x 240.
  if (w * showHeight >= h * showWidth) {
    area.height = displayHeight; // bars at the sides
    area.width = static_cast<int>(h * showWidth / showHeight);
  } else {
    area.width = displayWidth; // bars above and below
    area.height = static_cast<int>(w * showHeight / showWidth);
  }
  area.x = (displayWidth - area.width) / 2;
  area.y = (displayHeight - area.height) / 2;
  return area;
}

EvenScale fitEvenScale(int displayWidth, int displayHeight, ShowScaling scaling) {
  EvenScale scale;
  const ScreenArea area = fitShowArea(displayWidth, displayHeight);
  if (area.width <= 0 || area.height <= 0) return scale;
  const int byWidth = area.width / showWidth;
  const int byHeight = area.height / showHeight;
  scale.multiple = byWidth < byHeight ? byWidth : byHeight;
  if (scale.multiple < 1) scale.multiple = 1;
  scale.wholeWidth = scale.multiple * showWidth;
  scale.wholeHeight = scale.multiple * showHeight;
  const bool fitsWhole = scale.wholeWidth <= displayWidth && scale.wholeHeight <= displayHeight;
  // On 1920 x 1080 the multiple is min(2, 2) = 2, so wholeOnly centres 1280 x 960 at (320, 60).
  if (scaling == ShowScaling::wholeOnly && fitsWhole) {
    scale.area = ScreenArea{(displayWidth - scale.wholeWidth) / 2, (displayHeight - scale.wholeHeight) / 2,
                            scale.wholeWidth, scale.wholeHeight};
  } else {
    scale.area = area;
  }
  // Even scaling on that display leaves an area of 1440 x 1080 against a whole picture of 1280 x
  // 960, so smooth is true.
  scale.smooth = scale.area.width != scale.wholeWidth || scale.area.height != scale.wholeHeight;
  return scale;
}
