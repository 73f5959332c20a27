#include "icon.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "pictures.h"
#include "tools/shared/png_frames.h"

namespace {

// Each icon pixel is the mean of the square of title pixels it covers, taken
// from the bytes the TGA file holds, so the icon matches the shown picture.
// The title is opaque: the icon keeps red, green and blue.
std::vector<std::uint8_t> shrink(const Image& picture, int size) {
  const int step = picture.width / size;
  std::vector<std::uint8_t> rgb(static_cast<size_t>(size) * size * 3);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      for (int c = 0; c < 3; ++c) {
        float sum = 0.0f;
        for (int sy = 0; sy < step; ++sy)
          for (int sx = 0; sx < step; ++sx) sum += std::lround(clamp01(picture.at(x * step + sx, y * step + sy)[c]) * 255.0f);
        rgb[(static_cast<size_t>(y) * size + x) * 3 + c] = static_cast<std::uint8_t>(std::lround(sum / (step * step)));
      }
  return rgb;
}

} // namespace

bool writeIcons(const std::string& folder) {
  const Image title = titlePicture();
  for (int size : iconSizes) {
    if (title.width % size != 0 || title.height != title.width) return false;
    const std::vector<std::uint8_t> rgb = shrink(title, size);
    std::string error;
    if (!writePngFrame(folder + "/vorex_" + std::to_string(size) + ".png", size, size, rgb.data(), error)) return false;
  }
  return true;
}
