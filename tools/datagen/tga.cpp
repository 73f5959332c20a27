#include "tga.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

unsigned char toByte(float v) {
  v = clamp01(v);
  return static_cast<unsigned char>(std::lround(v * 255.0f));
}

std::vector<unsigned char> header(const Image& image, int imageType) {
  std::vector<unsigned char> bytes(18, 0);
  bytes[2] = static_cast<unsigned char>(imageType);
  bytes[12] = static_cast<unsigned char>(image.width & 0xFF);
  bytes[13] = static_cast<unsigned char>(image.width >> 8);
  bytes[14] = static_cast<unsigned char>(image.height & 0xFF);
  bytes[15] = static_cast<unsigned char>(image.height >> 8);
  bytes[16] = 32;
  // 8 alpha bits; the rows are stored top row first, and the descriptor says
  // so, so that other viewers show the picture the way the demo does.
  bytes[17] = 0x28;
  return bytes;
}

// One row as the file stores pixels: B G R A.
void rowBytes(const Image& image, int y, unsigned char* out) {
  for (int x = 0; x < image.width; ++x) {
    const float* p = image.at(x, y);
    *out++ = toByte(p[2]);
    *out++ = toByte(p[1]);
    *out++ = toByte(p[0]);
    *out++ = toByte(p[3]);
  }
}

bool save(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

constexpr int longestPacket = 128; // a packet header counts 1 to 128 pixels

} // namespace

bool writeTga(const std::string& path, const Image& image) {
  std::vector<unsigned char> bytes = header(image, 2);
  bytes.resize(18 + static_cast<size_t>(image.width) * image.height * 4);
  for (int y = 0; y < image.height; ++y) rowBytes(image, y, &bytes[18 + static_cast<size_t>(y) * image.width * 4]);
  return save(path, bytes);
}

bool writeTgaRunLength(const std::string& path, const Image& image) {
  std::vector<unsigned char> bytes = header(image, 10);
  std::vector<unsigned char> row(static_cast<size_t>(image.width) * 4);
  auto same = [&](int a, int b) {
    return std::memcmp(&row[static_cast<size_t>(a) * 4], &row[static_cast<size_t>(b) * 4], 4) == 0;
  };
  auto append = [&](int from, int count) {
    const unsigned char* p = &row[static_cast<size_t>(from) * 4];
    bytes.insert(bytes.end(), p, p + static_cast<size_t>(count) * 4);
  };
  for (int y = 0; y < image.height; ++y) {
    rowBytes(image, y, row.data());
    // Packets stay within a row, as other readers of the format expect.
    int x = 0;
    while (x < image.width) {
      int run = 1;
      while (x + run < image.width && run < longestPacket && same(x, x + run)) ++run;
      if (run >= 2) {
        bytes.push_back(static_cast<unsigned char>(0x80 | (run - 1)));
        append(x, 1);
        x += run;
        continue;
      }
      // Stored pixels, up to where a run of two or more begins.
      int end = x + 1;
      while (end < image.width && end - x < longestPacket && !(end + 1 < image.width && same(end, end + 1))) ++end;
      bytes.push_back(static_cast<unsigned char>(end - x - 1));
      append(x, end - x);
      x = end;
    }
  }
  return save(path, bytes);
}

bool writePicture(const std::string& folder, const std::string& name, const std::function<Image(int)>& draw) {
  return writeTga(folder + "/" + name, draw(1)) &&
         writeTgaRunLength(folder + "/" + finerPictureFolder + "/" + name, draw(finerScale));
}
