// Pixels put straight into the show's top-left corner of a display, the way
// the scenes cannot disturb: what a presenter test then scales. The test
// defines GL_GLEXT_PROTOTYPES (glWindowPos2i) before its first GL header.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/facts.h"

// `rgb` is showWidth x showHeight, rows top-down as the display is read;
// glDrawPixels takes them bottom-up.
inline void drawIntoCorner(const std::vector<std::uint8_t>& rgb, int displayHeight) {
  std::vector<std::uint8_t> bottomUp(rgb.size());
  const std::size_t row = static_cast<std::size_t>(showWidth) * 3;
  for (int y = 0; y < showHeight; ++y) {
    std::memcpy(&bottomUp[static_cast<std::size_t>(y) * row], &rgb[static_cast<std::size_t>(showHeight - 1 - y) * row],
                row);
  }
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glWindowPos2i(0, displayHeight - showHeight);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glDrawPixels(showWidth, showHeight, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  glPopAttrib();
}

// A pattern drawn into the corner whose every texel differs from its
// neighbours, so a texel shifted by one, a flip, a stretch or a blend by the
// wrong share shows; returned as drawIntoCorner takes it.
inline std::vector<std::uint8_t> drawBusyPattern(int displayHeight) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(showWidth) * showHeight * 3);
  for (int y = 0; y < showHeight; ++y) {
    for (int x = 0; x < showWidth; ++x) {
      std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * showWidth + x) * 3];
      p[0] = static_cast<std::uint8_t>(x * 37 + y);
      p[1] = static_cast<std::uint8_t>(y * 53 + (x >> 3));
      p[2] = static_cast<std::uint8_t>((x ^ y) * 11 + 1);
    }
  }
  drawIntoCorner(rgb, displayHeight);
  return rgb;
}
