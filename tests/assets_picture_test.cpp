// TGA reading: byte order, sizes, log lines, and refusal of files that cannot
// be decoded safely.
#include <gtest/gtest.h>

#include <string>
#include <utility>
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

// Header edits on a file from makeTga, for the fields it leaves at 0.
std::vector<std::uint8_t> withType(std::vector<std::uint8_t> bytes, std::uint8_t imageType) {
  bytes[2] = imageType;
  return bytes;
}

// An ID length with no ID bytes added: the field takes what follows.
std::vector<std::uint8_t> withIdLength(std::vector<std::uint8_t> bytes, std::uint8_t idLength) {
  bytes[0] = idLength;
  return bytes;
}

// An image-ID field of the given bytes between the header and the pixels.
std::vector<std::uint8_t> withId(std::vector<std::uint8_t> bytes, const std::vector<std::uint8_t>& id) {
  bytes = withIdLength(std::move(bytes), static_cast<std::uint8_t>(id.size()));
  bytes.insert(bytes.begin() + 18, id.begin(), id.end());
  return bytes;
}

// A colour map of entries of entryBits bits (mapBytes long) between the
// header and the pixels.
std::vector<std::uint8_t> withColourMap(std::vector<std::uint8_t> bytes, std::uint8_t mapType, int entries,
                                        std::uint8_t entryBits, const std::vector<std::uint8_t>& mapBytes) {
  bytes[1] = mapType;
  bytes[5] = static_cast<std::uint8_t>(entries & 0xff);
  bytes[6] = static_cast<std::uint8_t>(entries >> 8);
  bytes[7] = entryBits;
  bytes.insert(bytes.begin() + 18, mapBytes.begin(), mapBytes.end());
  return bytes;
}

// A run-length file (type 10): the header of makeTga, then the packets as given.
std::vector<std::uint8_t> runLengthTga(int width, int height, int bits, const std::vector<std::uint8_t>& packets,
                                       std::uint8_t descriptor = 0x20) {
  return withType(makeTga(width, height, bits, packets, descriptor), 10);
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

struct OrientationCase {
  const char* label;
  std::uint8_t descriptor;
  std::vector<std::uint8_t> expected; // RGBA, top row first, left to right
};

class PictureOrientation : public ::testing::TestWithParam<OrientationCase> {};

// A 2 x 2 picture whose stored pixels are A B / C D, stored from the corner
// the descriptor's bits 4 and 5 name: it comes out with its top-left pixel
// first whichever corner that is.
TEST_P(PictureOrientation, RowsAndColumnsComeOutTopLeftFirst) {
  const OrientationCase& c = GetParam();
  TempDir dir;
  // Blue, green, red, alpha: A = 1 2 3 4, B = 5 6 7 8, C = 9 10 11 12, D = 13 14 15 16.
  dir.write("p.tga", makeTga(2, 2, 32, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, c.descriptor));
  OwnedPicture picture;
  const std::string name = dir.file("p.tga");
  const std::string log = captureStdout([&] { loadPicture(picture, name.c_str()); });
  EXPECT_EQ(log, "Loading TGA - " + name + " - 2x2x32(4) - OK!\n");
  EXPECT_EQ(bytesOf(picture), c.expected);

  std::int16_t width = 0, height = 0;
  std::int8_t bits = 0;
  std::uint8_t* pixels = nullptr;
  captureStdout([&] { pixels = readPicturePixels(name.c_str(), width, height, bits); });
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(std::vector<std::uint8_t>(pixels, pixels + 16), c.expected);
  delete[] pixels;
}

INSTANTIATE_TEST_SUITE_P(
    Corners, PictureOrientation,
    ::testing::Values(
        // The show's own files: top-left, 8 alpha bits. Used as stored.
        OrientationCase{"topLeft", 0x28, {3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 12, 15, 14, 13, 16}},
        // Most paint programs' default: the bottom row first.
        OrientationCase{"bottomLeft", 0x08, {11, 10, 9, 12, 15, 14, 13, 16, 3, 2, 1, 4, 7, 6, 5, 8}},
        OrientationCase{"bottomLeftNoAlphaBits", 0x00, {11, 10, 9, 12, 15, 14, 13, 16, 3, 2, 1, 4, 7, 6, 5, 8}},
        OrientationCase{"topRight", 0x30, {7, 6, 5, 8, 3, 2, 1, 4, 15, 14, 13, 16, 11, 10, 9, 12}},
        OrientationCase{"bottomRight", 0x18, {15, 14, 13, 16, 11, 10, 9, 12, 7, 6, 5, 8, 3, 2, 1, 4}}),
    [](const ::testing::TestParamInfo<OrientationCase>& info) { return std::string(info.param.label); });

// An odd number of 24-bit rows, bottom row first: the middle row stays, the
// outer ones trade places whole.
TEST(Picture, BottomUpOddRowCountOf24BitPixels) {
  TempDir dir;
  dir.write("p.tga", makeTga(1, 3, 24, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0x00));
  OwnedPicture picture;
  captureStdout([&] { loadPicture(picture, dir.file("p.tga").c_str()); });
  EXPECT_EQ(bytesOf(picture), (std::vector<std::uint8_t>{9, 8, 7, 6, 5, 4, 3, 2, 1}));
}

struct LayoutCase {
  const char* label;
  std::vector<std::uint8_t> bytes;
  std::string sizeText;
  std::vector<std::uint8_t> expected; // RGB(A), top row first
};

class PictureLayout : public ::testing::TestWithParam<LayoutCase> {};

// Files whose pixels do not start right after the header, or are packed
// in runs: each decodes to the picture it holds, with "OK!".
TEST_P(PictureLayout, DecodesThePictureItHolds) {
  const LayoutCase& c = GetParam();
  TempDir dir;
  dir.write("p.tga", c.bytes);
  OwnedPicture picture;
  const std::string name = dir.file("p.tga");
  const std::string log = captureStdout([&] { loadPicture(picture, name.c_str()); });
  EXPECT_EQ(log, "Loading TGA - " + name + " - " + c.sizeText + " - OK!\n");
  EXPECT_EQ(bytesOf(picture), c.expected);
}

const std::vector<std::uint8_t> twoByOneRgba = {0x30, 0x20, 0x10, 0x40, 0x70, 0x60, 0x50, 0x80};

INSTANTIATE_TEST_SUITE_P(
    Files, PictureLayout,
    ::testing::Values(
        // 20 bytes of ID once moved the picture by 5 pixels.
        LayoutCase{"idField20", withId(makeTga(2, 1, 32, twoByOnePixels), std::vector<std::uint8_t>(20, 0xAB)),
                   "2x1x32(4)", twoByOneRgba},
        LayoutCase{"idField255", withId(makeTga(2, 1, 32, twoByOnePixels), std::vector<std::uint8_t>(255, 0x11)),
                   "2x1x32(4)", twoByOneRgba},
        // A true-colour picture may carry a colour map it does not use.
        LayoutCase{"unusedColourMap",
                   withColourMap(makeTga(2, 1, 32, twoByOnePixels), 1, 3, 24, {9, 9, 9, 8, 8, 8, 7, 7, 7}),
                   "2x1x32(4)", twoByOneRgba},
        LayoutCase{"idFieldAndColourMap",
                   withId(withColourMap(makeTga(2, 1, 32, twoByOnePixels), 1, 2, 15, {9, 9, 8, 8}), {1, 2, 3}),
                   "2x1x32(4)", twoByOneRgba},
        // Two raw packets of one pixel each: 10 bytes for 8 bytes of
        // pixels, so the file is longer than the raw picture would be.
        LayoutCase{"runLengthLongerThanRaw",
                   runLengthTga(2, 1, 32, {0x00, 0x10, 0x20, 0x30, 0x40, 0x00, 0x50, 0x60, 0x70, 0x80}), "2x1x32(4)",
                   twoByOneRgba},
        LayoutCase{"runLengthOneRawPacket",
                   runLengthTga(2, 1, 32, {0x01, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80}), "2x1x32(4)",
                   twoByOneRgba},
        // One run fills both rows: packets may cross a row's end.
        LayoutCase{"runAcrossRows", runLengthTga(3, 2, 24, {0x85, 1, 2, 3}), "3x2x24(3)",
                   {3, 2, 1, 3, 2, 1, 3, 2, 1, 3, 2, 1, 3, 2, 1, 3, 2, 1}},
        // Run, raw, run, stored bottom row first.
        LayoutCase{"runRawRunBottomUp",
                   runLengthTga(2, 2, 24, {0x81, 1, 2, 3, 0x00, 4, 5, 6, 0x80, 7, 8, 9}, 0x00), "2x2x24(3)",
                   {6, 5, 4, 9, 8, 7, 3, 2, 1, 3, 2, 1}},
        // The longest run, 128 pixels, in one packet of 5 bytes.
        LayoutCase{"longestRun", runLengthTga(128, 1, 32, {0xFF, 1, 2, 3, 4}), "128x1x32(4)",
                   [] {
                     std::vector<std::uint8_t> rgba;
                     for (int i = 0; i < 128; ++i) rgba.insert(rgba.end(), {3, 2, 1, 4});
                     return rgba;
                   }()},
        LayoutCase{"runLengthEmpty", runLengthTga(0, 5, 32, {}), "0x5x32(4)", {}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.label); });

// The picture of tests/pictures/source.txt, RGBA, top row first: runs of
// one colour and rows of all different pixels, so that run-length files have
// both kinds of packet and a picture upside down or mirrored differs.
const std::vector<std::uint8_t> paintedPicture = {
    255, 0,   0,   255, 255, 0,   0,   255, 255, 0,   0,   255, 255, 0,   0,   255, 0,   255, 0,   255, 0,   0,   255, 255,
    255, 255, 255, 255, 0,   0,   0,   255, 255, 255, 255, 200, 0,   0,   0,   150, 255, 255, 255, 100, 0,   0,   0,   50,
    10,  20,  30,  255, 10,  20,  30,  255, 10,  20,  30,  255, 10,  20,  30,  255, 10,  20,  30,  255, 10,  20,  30,  255,
    255, 255, 0,   128, 0,   255, 255, 64,  255, 0,   255, 32,  40,  80,  120, 16,  40,  80,  120, 16,  200, 100, 50,  8};

std::vector<std::uint8_t> withoutAlpha(const std::vector<std::uint8_t>& rgba) {
  std::vector<std::uint8_t> rgb;
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
  return rgb;
}

std::string paintedFile(const char* name) { return std::string(VOREX_SOURCE_DIR) + "/tests/pictures/" + name; }

struct PaintedCase {
  const char* file;
  std::string tail; // after "Loading TGA - <name> - "
  std::vector<std::uint8_t> expected; // empty when refused
};

class PictureFromImageMagick : public ::testing::TestWithParam<PaintedCase> {};

// Files as ImageMagick's convert writes them (tests/pictures/make.sh): the
// true-colour ones show the source picture the right way up, the others
// are refused and leave the record as it was.
TEST_P(PictureFromImageMagick, ShowsTheSourcePictureOrIsRefused) {
  const PaintedCase& c = GetParam();
  OwnedPicture picture;
  const std::string name = paintedFile(c.file);
  const std::string log = captureStdout([&] { loadPicture(picture, name.c_str()); });
  EXPECT_EQ(log, "Loading TGA - " + name + " - " + c.tail);
  if (c.expected.empty()) {
    EXPECT_EQ(picture.pixels, nullptr);
    EXPECT_EQ(picture.width, 0);
    return;
  }
  EXPECT_EQ(picture.width, 6);
  EXPECT_EQ(picture.height, 4);
  EXPECT_EQ(bytesOf(picture), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PictureFromImageMagick,
    ::testing::Values(PaintedCase{"rle32_top.tga", "6x4x32(4) - OK!\n", paintedPicture},
                      PaintedCase{"raw32_bottom.tga", "6x4x32(4) - OK!\n", paintedPicture},
                      PaintedCase{"rle24_bottom.tga", "6x4x24(3) - OK!\n", withoutAlpha(paintedPicture)},
                      PaintedCase{"raw24_top_comment.tga", "6x4x24(3) - OK!\n", withoutAlpha(paintedPicture)},
                      PaintedCase{"rle32_bottom_comment.tga", "6x4x32(4) - OK!\n", paintedPicture},
                      PaintedCase{"palette.tga",
                                  "6x4x8(1) - refused: colour-mapped picture (image type 1), only true colour is read\n",
                                  {}},
                      PaintedCase{"palette_rle.tga",
                                  "6x4x8(1) - refused: colour-mapped picture (image type 9), only true colour is read\n",
                                  {}},
                      PaintedCase{"grey.tga",
                                  "6x4x8(1) - refused: image type 3, only true colour (2, or 10 run-length) is read\n",
                                  {}}),
    [](const ::testing::TestParamInfo<PaintedCase>& info) {
      std::string label = info.param.file;
      return label.substr(0, label.find('.'));
    });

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
        // Only true colour is read: colour-mapped, grey and empty types are
        // refused whatever their depth.
        RefusedCase{"colourMapped", withColourMap(withType(makeTga(2, 1, 8, {0, 1}), 1), 1, 2, 24, {1, 2, 3, 4, 5, 6}),
                    "2x1x8(1) - refused: colour-mapped picture (image type 1), only true colour is read\n"},
        RefusedCase{"colourMappedRunLength", withType(makeTga(2, 1, 8, {0x81, 0}), 9),
                    "2x1x8(1) - refused: colour-mapped picture (image type 9), only true colour is read\n"},
        RefusedCase{"grey", withType(makeTga(2, 1, 8, {7, 9}), 3),
                    "2x1x8(1) - refused: image type 3, only true colour (2, or 10 run-length) is read\n"},
        RefusedCase{"greyRunLength32", withType(makeTga(2, 1, 32, twoByOnePixels), 11),
                    "2x1x32(4) - refused: image type 11, only true colour (2, or 10 run-length) is read\n"},
        RefusedCase{"noImageData", withType(makeTga(2, 1, 32, twoByOnePixels), 0),
                    "2x1x32(4) - refused: image type 0, only true colour (2, or 10 run-length) is read\n"},
        RefusedCase{"unknownColourMapType", withColourMap(makeTga(2, 1, 32, twoByOnePixels), 2, 0, 0, {}),
                    "2x1x32(4) - refused: unknown colour-map type 2\n"},
        // The ID field and the colour map count in what the file must hold.
        RefusedCase{"idFieldLeavesTooFewPixels", withIdLength(makeTga(2, 2, 32, std::vector<std::uint8_t>(16, 1)), 4),
                    "2x2x32(4) - refused: pixel data cut short (12 of 16 bytes)\n"},
        RefusedCase{"idLongerThanFile", withIdLength(makeTga(2, 1, 32, twoByOnePixels), 200),
                    "2x1x32(4) - refused: pixel data cut short (0 of 8 bytes)\n"},
        RefusedCase{"colourMapLeavesTooFewPixels", withColourMap(makeTga(2, 1, 32, twoByOnePixels), 1, 256, 32, {}),
                    "2x1x32(4) - refused: pixel data cut short (0 of 8 bytes)\n"},
        // Run-length data that ends early, or overruns the picture.
        RefusedCase{"runLengthCutInPacket", runLengthTga(2, 1, 32, {0x01, 0x10, 0x20, 0x30, 0x40, 0x50}),
                    "2x1x32(4) - refused: run-length data cut short\n"},
        RefusedCase{"runLengthMissingPacket", runLengthTga(4, 1, 32, {0x82, 1, 2, 3, 4}),
                    "4x1x32(4) - refused: run-length data cut short\n"},
        RefusedCase{"runPastLastPixel", runLengthTga(2, 1, 32, {0x82, 1, 2, 3, 4}),
                    "2x1x32(4) - refused: a run-length packet runs past the last pixel\n"},
        RefusedCase{"rawPacketPastLastPixel", runLengthTga(1, 1, 24, {0x01, 1, 2, 3, 4, 5, 6}),
                    "1x1x24(3) - refused: a run-length packet runs past the last pixel\n"},
        // A few bytes cannot hold a large picture even in the longest runs:
        // refused before anything is allocated.
        RefusedCase{"runLengthHugeButShort", runLengthTga(32767, 16384, 32, {0xFF, 1, 2, 3, 4}),
                    "32767x16384x32(4) - refused: run-length data cut short (5 bytes cannot give 2147418112 bytes of "
                    "pixels)\n"},
        RefusedCase{"runLengthOneByteShortOfRuns", runLengthTga(129, 1, 32, {0xFF, 1, 2, 3, 4}),
                    "129x1x32(4) - refused: run-length data cut short (5 bytes cannot give 516 bytes of pixels)\n"},
        RefusedCase{"headerOnlyPartly", truncated(makeTga(2, 1, 32, {}), 15), "refused: header cut short\n"},
        RefusedCase{"emptyFile", {}, "refused: header cut short\n"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.label); });
