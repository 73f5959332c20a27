#include "host/shared/screen_fit.h"

#include <cstdint>

ScreenArea fitShowArea(int displayWidth, int displayHeight) {
  ScreenArea area;
  if (displayWidth <= 0 || displayHeight <= 0) return area;
  // 64-bit products: a display of 40000 x 40000 must not overflow.
  const std::int64_t w = displayWidth;
  const std::int64_t h = displayHeight;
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
