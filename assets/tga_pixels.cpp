// TGA run-length packets and stored orientation.
#include "assets/tga_pixels.h"

#include <algorithm>
#include <cstddef>

// filled counts the bytes written so far, and each packet adds count * bytesPerPixel to it.
RunLength readRunLengthPixels(std::FILE* file, std::uint8_t* pixels, std::int32_t byteSize, int bytesPerPixel) {
  std::int32_t filled = 0;
  while (filled < byteSize) {
    const int header = std::fgetc(file);
    if (header == EOF) return RunLength::cutShort;
    // The low 7 bits count the pixels less one; the top bit marks a run of
    // one repeated pixel, otherwise that many pixels follow as stored.
    const std::int32_t count = (header & 0x7F) + 1;
    const std::int32_t bytes = count * bytesPerPixel;
    // The check comes before any read, so a packet that would overflow writes nothing. With
    // byteSize 12, 3 bytes per pixel, 9 filled and header 0x81, the packet gives 2 pixels (6
    // bytes) into 3 bytes of room, so the result is pastLastPixel.
    if (bytes > byteSize - filled) return RunLength::pastLastPixel;
    std::uint8_t* const out = pixels + filled;
    if ((header & 0x80) != 0) {
      if (std::fread(out, 1, static_cast<std::size_t>(bytesPerPixel), file) != static_cast<std::size_t>(bytesPerPixel)) {
        return RunLength::cutShort;
      }
      // The first pixel, once read, is copied forward one pixel at a time. With header 0x82 and 4
      // bytes per pixel, the run is 3 pixels (12 bytes), and copies land at offsets 4 and 8.
      for (std::int32_t offset = bytesPerPixel; offset < bytes; offset += bytesPerPixel) {
        std::copy(out, out + bytesPerPixel, out + offset);
      }
    } else if (std::fread(out, 1, static_cast<std::size_t>(bytes), file) != static_cast<std::size_t>(bytes)) {
      return RunLength::cutShort;
    }
    filled += bytes;
  }
  return RunLength::complete;
}

void turnToTopLeft(std::uint8_t* pixels, int width, int height, int bytesPerPixel, bool bottomUp, bool rightToLeft) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * bytesPerPixel;
  if (bottomUp) {
    // Rows swap in pairs from both ends until they meet, so with an odd height the middle row
    // stays where it is.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
      std::uint8_t* const upper = pixels + rowBytes * top;
      std::swap_ranges(upper, upper + rowBytes, pixels + rowBytes * bottom);
    }
  }
  if (rightToLeft) {
    for (int y = 0; y < height; ++y) {
      std::uint8_t* const row = pixels + rowBytes * y;
      // Each row is mirrored on its own, and the same middle-pixel rule holds for odd widths.
      for (int left = 0, right = width - 1; left < right; ++left, --right) {
        std::uint8_t* const a = row + static_cast<std::size_t>(left) * bytesPerPixel;
        std::swap_ranges(a, a + bytesPerPixel, row + static_cast<std::size_t>(right) * bytesPerPixel);
      }
    }
  }
}
