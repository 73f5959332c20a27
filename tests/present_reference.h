// What the full-screen window must show, worked out apart from GL: the
// 640 x 480 frame made `multiple` times larger by whole pixels, then, where
// the area is larger still, scaled linearly the rest of the way (texel
// centres at half-texel offsets, edges clamped, as GL samples), and black
// everywhere outside the area (see fitEvenScale). Frames are RGB, rows
// top-down.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "host/picture/screen_fit.h"

namespace present_reference {

// How far a smoothed channel may lie from the exact blend: the renderer
// keeps the blend's weights to 8 bits, which moves a channel by at most one
// level, and rounds once more.
constexpr int smoothTolerance = 3;

// Where one display pixel takes its colour from along one axis: two pixels
// of the show and the share of the second (0 for a pixel of one show pixel).
struct Sample {
  int first = 0;
  int second = 0;
  double share = 0.0;
};

// Display pixel `d` of an area `areaSize` long, along an axis of `showSize`
// show pixels made `multiple` times larger first. Without the smooth step
// the area is the whole multiple and every display pixel shows one show
// pixel.
inline Sample sampleAt(int d, const EvenScale& scale, int areaSize, int wholeSize) {
  Sample s;
  if (!scale.smooth) {
    s.first = s.second = d / scale.multiple;
    return s;
  }
  // The first step's texel coordinate under the centre of display pixel d.
  const double u = (d + 0.5) * wholeSize / areaSize - 0.5;
  int low = static_cast<int>(std::floor(u));
  double share = u - low;
  if (low < 0) {
    low = 0;
    share = 0.0;
  }
  if (low >= wholeSize - 1) {
    low = wholeSize - 1;
    share = 0.0;
  }
  s.first = low / scale.multiple;
  s.second = (low + 1 < wholeSize ? low + 1 : low) / scale.multiple;
  s.share = s.first == s.second ? 0.0 : share;
  return s;
}

struct Mismatch {
  long areaPixels = 0; // pixels of the area that are not the show as scaled
  long barPixels = 0;  // pixels outside the area that are not black
  int firstX = -1;     // the first wrong pixel, display coordinates from the top
  int firstY = -1;
};

inline Mismatch comparePresented(const std::vector<std::uint8_t>& show, const std::vector<std::uint8_t>& display,
                                 int width, int height, ShowScaling scaling = ShowScaling::even) {
  Mismatch result;
  const EvenScale scale = fitEvenScale(width, height, scaling);
  const ScreenArea& area = scale.area;
  const int top = height - area.y - area.height;
  auto note = [&](int x, int y) {
    if (result.firstX < 0) {
      result.firstX = x;
      result.firstY = y;
    }
  };
  auto showPixel = [&](int sx, int sy) { return &show[(static_cast<size_t>(sy) * showWidth + sx) * 3]; };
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
      // Rows count from the bottom, as GL samples them.
      const Sample sx = sampleAt(x - area.x, scale, area.width, scale.wholeWidth);
      const Sample sy = sampleAt(top + area.height - 1 - y, scale, area.height, scale.wholeHeight);
      const int rowFirst = showHeight - 1 - sy.first;
      const int rowSecond = showHeight - 1 - sy.second;
      bool wrong = false;
      for (int c = 0; c < 3; ++c) {
        const double bottom = (1.0 - sx.share) * showPixel(sx.first, rowFirst)[c] +
                              sx.share * showPixel(sx.second, rowFirst)[c];
        const double upper = (1.0 - sx.share) * showPixel(sx.first, rowSecond)[c] +
                             sx.share * showPixel(sx.second, rowSecond)[c];
        const double want = (1.0 - sy.share) * bottom + sy.share * upper;
        // Where both texels of a blend are the same show pixel's the
        // pixel is that show pixel's colour, exactly.
        const bool blended = sx.first != sx.second || sy.first != sy.second;
        wrong = wrong || std::fabs(pixel[c] - want) > (blended ? smoothTolerance : 0);
      }
      if (wrong) {
        ++result.areaPixels;
        note(x, y);
      }
    }
  }
  return result;
}

} // namespace present_reference
