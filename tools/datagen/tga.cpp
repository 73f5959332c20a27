#include "tga.h"

#include <cmath>
#include <cstdio>
#include <vector>

static unsigned char toByte(float v) {
  v = clamp01(v);
  return static_cast<unsigned char>(std::lround(v * 255.0f));
}

bool writeTga(const std::string& path, const Image& image) {
  std::vector<unsigned char> bytes(18 + static_cast<size_t>(image.width) * image.height * 4, 0);
  bytes[2] = 2; // uncompressed true colour
  bytes[12] = static_cast<unsigned char>(image.width & 0xFF);
  bytes[13] = static_cast<unsigned char>(image.width >> 8);
  bytes[14] = static_cast<unsigned char>(image.height & 0xFF);
  bytes[15] = static_cast<unsigned char>(image.height >> 8);
  bytes[16] = 32;
  // 8 alpha bits; the rows are stored top row first, and the descriptor says
  // so, so that other viewers show the picture the way the demo does.
  bytes[17] = 0x28;
  size_t o = 18;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const float* p = image.at(x, y);
      bytes[o++] = toByte(p[2]);
      bytes[o++] = toByte(p[1]);
      bytes[o++] = toByte(p[0]);
      bytes[o++] = toByte(p[3]);
    }
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}
