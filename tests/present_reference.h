// What the full-screen window must show: the 640 x 480 frame scaled with
// nearest texels into the largest 4:3 area, black everywhere else. Frames
// are RGB, rows top-down.
#pragma once

#include <cstdint>
#include <vector>

#include "host/shared/screen_fit.h"

namespace present_reference {

struct Mismatch {
  long areaPixels = 0; // pixels of the 4:3 area that show no candidate texel
  long barPixels = 0;  // pixels outside the area that are not black
  int firstX = -1;     // the first wrong pixel, display coordinates from the top
  int firstY = -1;
};

// The texel (along one axis) whose centre lies nearest the centre of display
// pixel `d` of an area `areaSize` pixels long showing `showSize` texels, and
// whether that centre falls exactly between two texels: then the renderer's
// rounding may pick either (the only freedom the comparison allows).
inline int nearestTexel(int d, int areaSize, int showSize, bool& tie) {
  const long long scaled = (2LL * d + 1) * showSize;
  tie = scaled % (2LL * areaSize) == 0 && scaled > 0;
  return static_cast<int>(scaled / (2LL * areaSize));
}

inline bool samePixel(const std::uint8_t* a, const std::uint8_t* b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

inline Mismatch comparePresented(const std::vector<std::uint8_t>& show, const std::vector<std::uint8_t>& display,
                                 int width, int height) {
  Mismatch result;
  const ScreenArea area = fitShowArea(width, height);
  const int top = height - area.y - area.height;
  auto note = [&](int x, int y) {
    if (result.firstX < 0) {
      result.firstX = x;
      result.firstY = y;
    }
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* pixel = &display[(static_cast<size_t>(y) * width + x) * 3];
      const bool inside = x >= area.x && x < area.x + area.width && y >= top && y < top + area.height;
      if (!inside) {
        if (pixel[0] | pixel[1] | pixel[2]) {
          ++result.barPixels;
          note(x, y);
        }
        continue;
      }
      // Texel rows count from the bottom, as GL samples them.
      bool tieX = false;
      bool tieY = false;
      const int tx = nearestTexel(x - area.x, area.width, showWidth, tieX);
      const int ty = nearestTexel(top + area.height - 1 - y, area.height, showHeight, tieY);
      bool matched = false;
      for (int bx = 0; bx <= (tieX ? 1 : 0) && !matched; ++bx) {
        for (int by = 0; by <= (tieY ? 1 : 0) && !matched; ++by) {
          const int row = showHeight - 1 - (ty - by);
          matched = samePixel(pixel, &show[(static_cast<size_t>(row) * showWidth + (tx - bx)) * 3]);
        }
      }
      if (!matched) {
        ++result.areaPixels;
        note(x, y);
      }
    }
  }
  return result;
}

} // namespace present_reference
