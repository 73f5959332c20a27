// TGA reader: any file either yields a consistent picture or is refused.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "assets/picture.h"
#include "fuzz/fuzz_file.h"

namespace {
Picture picture;
volatile unsigned sink;

// Reads every byte the record claims, so the address sanitizer sees any
// buffer smaller than its size.
void touch(const std::uint8_t* pixels, std::int32_t size) {
  unsigned sum = 0;
  for (std::int32_t i = 0; i < size; ++i) sum += pixels[i];
  sink = sum;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::quietStdout();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzzing::workFolder() + "/picture.tga";
  fuzzing::writeFile(path, data, size);

  loadPicture(picture, path.c_str());
  if (picture.pixels != nullptr) {
    if (picture.bitsPerPixel != 24 && picture.bitsPerPixel != 32) std::abort();
    if (picture.bytesPerPixel * 8 != picture.bitsPerPixel) std::abort();
    if (picture.width < 0 || picture.height < 0) std::abort();
    if (picture.byteSize != picture.width * picture.height * picture.bytesPerPixel) std::abort();
    touch(picture.pixels, picture.byteSize);
  }

  std::int16_t width = 0, height = 0;
  std::int8_t bits = 0;
  std::uint8_t* pixels = readPicturePixels(path.c_str(), width, height, bits);
  if (pixels != nullptr) {
    if ((bits != 24 && bits != 32) || width < 0 || height < 0) std::abort();
    touch(pixels, width * height * (bits / 8));
    delete[] pixels;
  }
  return 0;
}
