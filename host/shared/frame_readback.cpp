/*
 * Reads into a bottom-up scratch buffer, then copies its rows in reverse order into the caller's
 * top-down buffer.
 */
#include "host/shared/frame_readback.h"

#include <GL/gl.h>

#include <cstddef>
#include <cstring>
#include <vector>

void readFrameRgb(int width, int height, std::uint8_t* rgb) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
  std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height));
  glFinish();
  // The show never chooses a draw buffer: read the one it drew into.
  GLint drawBuffer = GL_BACK;
  glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
  glReadBuffer(static_cast<GLenum>(drawBuffer));
  // Packed rows: at the default alignment of 4, a width of 641 would pad each 1923-byte row to
  // 1924.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  for (int row = 0; row < height; ++row) {
    std::memcpy(rgb + rowBytes * row, bottomUp.data() + rowBytes * (height - 1 - row), rowBytes);
  }
}
