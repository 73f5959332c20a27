// TGA reading: byte order, sizes, log lines, and refusal of files that cannot
// be decoded safely.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/picture.h"
#include "support/support.h"

using testing_support::captureStdout;
using testing_support::makeTga;
using testing_support::TempDir;

namespace {

const std::vector<std::uint8_t> twoByOnePixels = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80};

// The record releases its buffer itself when the test ends.
using OwnedPicture = Picture;

std::vector<std::uint8_t> bytesOf(const Picture& picture) {
  return std::vector<std::uint8_t>(picture.pixels, picture.pixels + picture.byteSize);
}

} // namespace

TEST(Picture, TwoByOne32BitSwapsRedAndBlueAndLogsSize) {
  TempDir dir;
  dir.write("p.tga", makeTga(2, 1, 32, twoByOnePixels));
  OwnedPicture picture;
  const std::string name = dir.file("p.tga");
  const std::string log = captureStdout([&] { loadPicture(picture, name.c_str()); });

  EXPECT_EQ(log, "Loading TGA - " + name + " - 2x1x32(4) - OK!\n");
  ASSERT_NE(picture.pixels, nullptr);
  EXPECT_EQ(picture.width, 2);
  EXPECT_EQ(picture.height, 1);
  EXPECT_EQ(picture.byteSize, 8);
  EXPECT_EQ(picture.bitsPerPixel, 32);
  EXPECT_EQ(picture.bytesPerPixel, 4);
  EXPECT_EQ(bytesOf(picture), (std::vector<std::uint8_t>{0x30, 0x20, 0x10, 0x40, 0x70, 0x60, 0x50, 0x80}));
}

TEST(Picture, ReadPicturePixelsLogsSizeWithoutBytesPerPixel) {
  TempDir dir;
  dir.write("p.tga", makeTga(2, 1, 32, twoByOnePixels));
  const std::string name = dir.file("p.tga");
  std::int16_t width = 0, height = 0;
  std::int8_t bits = 0;
  std::uint8_t* pixels = nullptr;
  const std::string log = captureStdout([&] { pixels = readPicturePixels(name.c_str(), width, height, bits); });

  EXPECT_EQ(log, "Loading TGA - " + name + " - 2x1x32 - OK!\n");
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(width, 2);
  EXPECT_EQ(height, 1);
  EXPECT_EQ(bits, 32);
  EXPECT_EQ(std::vector<std::uint8_t>(pixels, pixels + 8),
            (std::vector<std::uint8_t>{0x30, 0x20, 0x10, 0x40, 0x70, 0x60, 0x50, 0x80}));
  delete[] pixels;
}

TEST(Picture, TwentyFourBitPixelsSwapInThreeByteSteps) {
  TempDir dir;
  // 2 x 2 with 3-byte pixels: rows stay in file order, no padding.
  dir.write("p.tga", makeTga(2, 2, 24, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  OwnedPicture picture;
  const std::string name = dir.file("p.tga");
  const std::string log = captureStdout([&] { loadPicture(picture, name.c_str()); });
  EXPECT_EQ(log, "Loading TGA - " + name + " - 2x2x24(3) - OK!\n");
  EXPECT_EQ(picture.byteSize, 12);
  EXPECT_EQ(picture.bytesPerPixel, 3);
  EXPECT_EQ(bytesOf(picture), (std::vector<std::uint8_t>{3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}));
}

TEST(Picture, TopDownFileIsUsedAsStored) {
  TempDir dir;
  // Descriptor bit 5 (top-down) is not looked at: rows keep their file order.
  dir.write("p.tga", makeTga(1, 2, 32, {1, 2, 3, 4, 5, 6, 7, 8}, 0x20));
  OwnedPicture picture;
  captureStdout([&] { loadPicture(picture, dir.file("p.tga").c_str()); });
  EXPECT_EQ(bytesOf(picture), (std::vector<std::uint8_t>{3, 2, 1, 4, 7, 6, 5, 8}));
}

TEST(Picture, TrailingBytesAreNotRead) {
  TempDir dir;
  std::vector<std::uint8_t> bytes = makeTga(1, 1, 32, {1, 2, 3, 4});
  for (int i = 0; i < 26; ++i) bytes.push_back(0xEE); // a TGA 2.0 footer, say
  dir.write("p.tga", bytes);
  OwnedPicture picture;
  captureStdout([&] { loadPicture(picture, dir.file("p.tga").c_str()); });
  EXPECT_EQ(picture.byteSize, 4);
  EXPECT_EQ(bytesOf(picture), (std::vector<std::uint8_t>{3, 2, 1, 4}));
}

TEST(Picture, NullNameDoesNothing) {
  OwnedPicture picture;
  std::int16_t width = 7, height = 8;
  std::int8_t bits = 9;
  const std::string log = captureStdout([&] {
    loadPicture(picture, nullptr);
    EXPECT_EQ(readPicturePixels(nullptr, width, height, bits), nullptr);
  });
  EXPECT_EQ(log, "");
  EXPECT_EQ(picture.pixels, nullptr);
  EXPECT_EQ(width, 7);
  EXPECT_EQ(height, 8);
  EXPECT_EQ(bits, 9);
}

TEST(Picture, MissingFileKeepsRecordAndCallerVariables) {
  TempDir dir;
  dir.write("p.tga", makeTga(2, 1, 32, twoByOnePixels));
  OwnedPicture picture;
  captureStdout([&] { loadPicture(picture, dir.file("p.tga").c_str()); });
  std::uint8_t* const before = picture.pixels;

  const std::string missing = dir.file("none.tga");
  std::int16_t width = 7, height = 8;
  std::int8_t bits = 9;
  std::uint8_t* pixels = reinterpret_cast<std::uint8_t*>(1);
  const std::string log = captureStdout([&] {
    loadPicture(picture, missing.c_str());
    pixels = readPicturePixels(missing.c_str(), width, height, bits);
  });
  const std::string line = "Loading TGA - " + missing + " - file not found\n";
  EXPECT_EQ(log, line + line);
  EXPECT_EQ(picture.pixels, before);
  EXPECT_EQ(picture.width, 2);
  EXPECT_EQ(picture.byteSize, 8);
  EXPECT_EQ(bytesOf(picture), (std::vector<std::uint8_t>{0x30, 0x20, 0x10, 0x40, 0x70, 0x60, 0x50, 0x80}));
  EXPECT_EQ(pixels, nullptr);
  EXPECT_EQ(width, 7);
  EXPECT_EQ(height, 8);
  EXPECT_EQ(bits, 9);
}

TEST(Picture, SecondFileReplacesTheFirst) {
  TempDir dir;
  dir.write("a.tga", makeTga(2, 1, 32, twoByOnePixels));
  dir.write("b.tga", makeTga(1, 1, 24, {1, 2, 3}));
  OwnedPicture picture;
  captureStdout([&] {
    loadPicture(picture, dir.file("a.tga").c_str());
    loadPicture(picture, dir.file("b.tga").c_str());
  });
  // The first buffer is released (the address sanitizer build reports a leak
  // otherwise); the record describes the second file alone.
  EXPECT_EQ(picture.width, 1);
  EXPECT_EQ(picture.height, 1);
  EXPECT_EQ(picture.bitsPerPixel, 24);
  EXPECT_EQ(picture.bytesPerPixel, 3);
  EXPECT_EQ(bytesOf(picture), (std::vector<std::uint8_t>{3, 2, 1}));
}

struct RefusedCase {
  const char* label;
  std::vector<std::uint8_t> bytes;
  std::string expectedTail; // after "Loading TGA - <name> - "
};

class PictureRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(PictureRefused, RecordKeepsItsPictureAndReaderReturnsNull) {
  const RefusedCase& c = GetParam();
  TempDir dir;
  dir.write("good.tga", makeTga(2, 1, 32, twoByOnePixels));
  dir.write("bad.tga", c.bytes);
  OwnedPicture picture;
  captureStdout([&] { loadPicture(picture, dir.file("good.tga").c_str()); });
  std::uint8_t* const before = picture.pixels;

  const std::string name = dir.file("bad.tga");
  const std::string log = captureStdout([&] { loadPicture(picture, name.c_str()); });
  EXPECT_EQ(log, "Loading TGA - " + name + " - " + c.expectedTail);
  EXPECT_EQ(picture.pixels, before);
  EXPECT_EQ(picture.width, 2);
  EXPECT_EQ(picture.height, 1);
  EXPECT_EQ(picture.byteSize, 8);
  EXPECT_EQ(picture.bitsPerPixel, 32);

  std::int16_t width = 7, height = 8;
  std::int8_t bits = 9;
  std::uint8_t* pixels = nullptr;
  const std::string rawLog = captureStdout([&] { pixels = readPicturePixels(name.c_str(), width, height, bits); });
  EXPECT_EQ(pixels, nullptr);
  EXPECT_EQ(width, 7);
  EXPECT_EQ(height, 8);
  EXPECT_EQ(bits, 9);
  // One line, closed by a line break, naming the refusal.
  ASSERT_FALSE(rawLog.empty());
  EXPECT_EQ(rawLog.back(), '\n');
  EXPECT_EQ(rawLog.find('\n'), rawLog.size() - 1);
  EXPECT_NE(rawLog.find("refused: "), std::string::npos);
}

struct EmptyCase {
  const char* label;
  int width;
  int height;
  int bits;
  std::vector<std::uint8_t> pixelBytes; // anything after the header is not read
};

class PictureWithNoPixels : public ::testing::TestWithParam<EmptyCase> {};

// A side of 0 leaves nothing to read: "OK!", the header's sizes, byteSize 0
// and a buffer of no bytes in place of the old one.
TEST_P(PictureWithNoPixels, EndsInOkWithAnEmptyBuffer) {
  const EmptyCase& c = GetParam();
  TempDir dir;
  dir.write("good.tga", makeTga(2, 1, 32, twoByOnePixels));
  dir.write("empty.tga", makeTga(c.width, c.height, c.bits, c.pixelBytes));
  OwnedPicture picture;
  captureStdout([&] { loadPicture(picture, dir.file("good.tga").c_str()); });

  const std::string name = dir.file("empty.tga");
  const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height) + "x" + std::to_string(c.bits);
  const std::string log = captureStdout([&] { loadPicture(picture, name.c_str()); });
  EXPECT_EQ(log, "Loading TGA - " + name + " - " + size + "(" + std::to_string(c.bits / 8) + ") - OK!\n");
  EXPECT_NE(picture.pixels, nullptr); // the first buffer was released (the sanitizer build sees a leak otherwise)
  EXPECT_EQ(picture.width, c.width);
  EXPECT_EQ(picture.height, c.height);
  EXPECT_EQ(picture.byteSize, 0);
  EXPECT_EQ(picture.bitsPerPixel, c.bits);
  EXPECT_EQ(picture.bytesPerPixel, c.bits / 8);

  std::int16_t width = 7, height = 8;
  std::int8_t bits = 9;
  std::uint8_t* pixels = nullptr;
  const std::string rawLog = captureStdout([&] { pixels = readPicturePixels(name.c_str(), width, height, bits); });
  EXPECT_EQ(rawLog, "Loading TGA - " + name + " - " + size + " - OK!\n");
  EXPECT_NE(pixels, nullptr);
  EXPECT_EQ(width, c.width);
  EXPECT_EQ(height, c.height);
  EXPECT_EQ(bits, c.bits);
  delete[] pixels;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PictureWithNoPixels,
    ::testing::Values(EmptyCase{"widthZero", 0, 4, 32, {}}, EmptyCase{"heightZero", 4, 0, 32, {}},
                      EmptyCase{"bothZero24", 0, 0, 24, {}}, EmptyCase{"widestRowOfNone", 32767, 0, 32, {}},
                      EmptyCase{"zeroWithTrailingBytes", 0, 3, 24, {1, 2, 3, 4, 5, 6, 7, 8, 9}}),
    [](const ::testing::TestParamInfo<EmptyCase>& info) { return std::string(info.param.label); });

// Sides above the old 8192 limit are real pictures.
TEST(Picture, WideRowAbove8192Loads) {
  constexpr int width = 9000;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * 4);
  for (int x = 0; x < width; ++x) {
    bytes[x * 4] = static_cast<std::uint8_t>(x); // blue
    bytes[x * 4 + 2] = static_cast<std::uint8_t>(x >> 8); // red
  }
  TempDir dir;
  dir.write("p.tga", makeTga(width, 1, 32, bytes));
  OwnedPicture picture;
  const std::string name = dir.file("p.tga");
  const std::string log = captureStdout([&] { loadPicture(picture, name.c_str()); });
  EXPECT_EQ(log, "Loading TGA - " + name + " - 9000x1x32(4) - OK!\n");
  ASSERT_NE(picture.pixels, nullptr);
  EXPECT_EQ(picture.byteSize, width * 4);
  EXPECT_EQ(picture.pixels[8999 * 4], 8999 >> 8);
  EXPECT_EQ(picture.pixels[8999 * 4 + 2], 8999 & 0xff);
}

std::vector<std::uint8_t> truncated(std::vector<std::uint8_t> bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PictureRefused,
    ::testing::Values(
        RefusedCase{"depth16", makeTga(2, 1, 16, {1, 2, 3, 4}), "2x1x16(2) - refused: 16-bit depth, only 24 or 32 bits are read\n"},
        RefusedCase{"depth8", makeTga(2, 1, 8, {1, 2}), "2x1x8(1) - refused: 8-bit depth, only 24 or 32 bits are read\n"},
        RefusedCase{"depth0", makeTga(2, 1, 0, {}), "2x1x0(0) - refused: 0-bit depth, only 24 or 32 bits are read\n"},
        RefusedCase{"depthNegative", makeTga(1, 1, 0xE0, {1, 2, 3, 4}),
                    "1x1x-32(-4) - refused: -32-bit depth, only 24 or 32 bits are read\n"},
        RefusedCase{"zeroWidthDepth16", makeTga(0, 4, 16, {}), "0x4x16(2) - refused: 16-bit depth, only 24 or 32 bits are read\n"},
        RefusedCase{"widthNegative", makeTga(-2, 1, 32, std::vector<std::uint8_t>(8, 1)),
                    "-2x1x32(4) - refused: width and height must not be negative\n"},
        RefusedCase{"heightNegative", makeTga(2, -1, 32, std::vector<std::uint8_t>(8, 1)),
                    "2x-1x32(4) - refused: width and height must not be negative\n"},
        RefusedCase{"negativeTimesNegative", makeTga(-2, -2, 32, std::vector<std::uint8_t>(16, 1)),
                    "-2x-2x32(4) - refused: width and height must not be negative\n"},
        RefusedCase{"negativeWidthZeroHeight", makeTga(-1, 0, 24, {}),
                    "-1x0x24(3) - refused: width and height must not be negative\n"},
        // byteSize is a signed 32-bit number: one row more than it holds.
        RefusedCase{"oneRowPast32Bit", makeTga(32767, 16385, 32, {}),
                    "32767x16385x32(4) - refused: more than 2147483647 bytes of pixels\n"},
        RefusedCase{"oneColumnPast32Bit", makeTga(16385, 32767, 32, {}),
                    "16385x32767x32(4) - refused: more than 2147483647 bytes of pixels\n"},
        RefusedCase{"oneRowPast32Bit24", makeTga(32767, 21847, 24, {}),
                    "32767x21847x24(3) - refused: more than 2147483647 bytes of pixels\n"},
        RefusedCase{"largestSides", makeTga(32767, 32767, 32, {1, 2, 3, 4}),
                    "32767x32767x32(4) - refused: more than 2147483647 bytes of pixels\n"},
        // The largest sizes that fit get as far as the length check, which
        // refuses them without allocating: the files are a few bytes long.
        RefusedCase{"largest32BitButShort", makeTga(32767, 16384, 32, {1, 2, 3, 4}),
                    "32767x16384x32(4) - refused: pixel data cut short (4 of 2147418112 bytes)\n"},
        RefusedCase{"largest24BitButShort", makeTga(32767, 21846, 24, {}),
                    "32767x21846x24(3) - refused: pixel data cut short (0 of 2147483646 bytes)\n"},
        RefusedCase{"shortPixels", makeTga(2, 2, 32, {1, 2, 3, 4, 5, 6, 7}),
                    "2x2x32(4) - refused: pixel data cut short (7 of 16 bytes)\n"},
        RefusedCase{"hugeButShort", makeTga(8192, 8192, 32, {1, 2, 3, 4}),
                    "8192x8192x32(4) - refused: pixel data cut short (4 of 268435456 bytes)\n"},
        RefusedCase{"headerOnlyPartly", truncated(makeTga(2, 1, 32, {}), 15), "refused: header cut short\n"},
        RefusedCase{"emptyFile", {}, "refused: header cut short\n"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.label); });
