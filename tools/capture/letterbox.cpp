/*
 * Copies the picture's rows into the frame at its area, leaving the bars untouched.
 */
#include "tools/capture/letterbox.h"

#include <cstddef>
#include <cstring>

void placeInFrame(const std::uint8_t* picture, const ScreenArea& area, int width, int height, std::uint8_t* frame) {
  const std::size_t pictureRow = static_cast<std::size_t>(area.width) * 3;
  // Height 600, area.y 20, area.height 480: the top row is 100.
  const int top = height - area.y - area.height; // the area counts from the bottom
  for (int row = 0; row < area.height; ++row) {
    std::uint8_t* to = frame + (static_cast<std::size_t>(top + row) * width + area.x) * 3;
    std::memcpy(to, picture + pictureRow * row, pictureRow);
  }
}
