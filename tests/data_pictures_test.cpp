// The pictures that vorexdata writes: formats the demo's reader takes, sizes
// the show needs, words that stay on the screen, sprites that blend cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/picture.h"
#include "data_test_helpers.h"
#include "support/support.h"

using data_test::Tga;

namespace {

testing_support::TempDir* folder = nullptr;

class DataPictures : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    folder = new testing_support::TempDir();
    ASSERT_EQ(data_test::runTool(folder->path(), "pictures"), 0) << "vorexdata failed";
  }
  static void TearDownTestSuite() {
    delete folder;
    folder = nullptr;
  }
  static Tga tga(const std::string& name) { return data_test::readTga(folder->file(name)); }
};

struct WordCase {
  const char* file;
  float x; // where the greeting puts the picture's lower-left corner, in screen units
};

// The word windows: every word at the screen centre, "come" 0.2 to its right.
const std::vector<WordCase> wordCases = {
    {"txt_wel.tga", 0.0f},  {"txt_come.tga", 0.2f}, {"txt_to.tga", 0.0f},    {"txt_our.tga", 0.0f},
    {"txt_demo.tga", 0.0f}, {"txt_for.tga", 0.0f},  {"txt_fimo.tga", 0.0f},  {"txt_qo.tga", 0.0f},
    {"txt_from.tga", 0.0f}, {"txt_mib.tga", 0.0f},  {"txt_kelbo.tga", 0.0f}, {"txt_two.tga", 0.0f},
    {"txt_weeks.tga", 0.0f}, {"txt_of.tga", 0.0f},  {"txt_hard.tga", 0.0f},  {"txt_work.tga", 0.0f},
    {"txt_we.tga", 0.0f},   {"txt_are.tga", 0.0f},  {"txt_tired.tga", 0.0f}, {"txt_let.tga", 0.0f},
    {"txt_us.tga", 0.0f},   {"txt_sleep.tga", 0.0f}};

const std::vector<std::string> spriteFiles = {"cloud.tga", "light4.tga", "light3.tga", "vball.tga"};
const std::vector<std::string> screenFiles = {"mibkelbo.tga", "vorexm.tga", "greetsc.tga", "tolv.tga", "shout.tga"};

std::vector<std::string> allPictureFiles() {
  std::vector<std::string> files;
  for (const WordCase& w : wordCases) files.push_back(w.file);
  files.insert(files.end(), spriteFiles.begin(), spriteFiles.end());
  files.insert(files.end(), screenFiles.begin(), screenFiles.end());
  return files;
}

bool lit(const std::uint8_t* p) { return p[0] > 0 || p[1] > 0 || p[2] > 0; }

} // namespace

TEST_F(DataPictures, EveryPictureIsAnUncompressed32BitTgaOfTextureSize) {
  for (const std::string& name : allPictureFiles()) {
    SCOPED_TRACE(name);
    const Tga t = tga(name);
    EXPECT_TRUE(t.complete) << "missing, not 32 bits, or wrong length";
    EXPECT_EQ(t.idLength, 0);
    EXPECT_EQ(t.colourMapType, 0);
    EXPECT_EQ(t.imageType, 2);
    EXPECT_TRUE(data_test::powerOfTwo(t.width)) << t.width;
    EXPECT_TRUE(data_test::powerOfTwo(t.height)) << t.height;
  }
}

TEST_F(DataPictures, TheDemosReaderTakesEveryPicture) {
  for (const std::string& name : allPictureFiles()) {
    SCOPED_TRACE(name);
    const Tga t = tga(name);
    Picture picture;
    const std::string path = folder->file(name);
    const std::string log = testing_support::captureStdout([&] { loadPicture(picture, path.c_str()); });
    EXPECT_EQ(log, "Loading TGA - " + path + " - " + std::to_string(t.width) + "x" + std::to_string(t.height) +
                       "x32(4) - OK!\n");
    ASSERT_NE(picture.pixels, nullptr);
    EXPECT_EQ(picture.byteSize, t.width * t.height * 4);
    // The files say their top row comes first, so the reader keeps every
    // row where it is and only swaps blue and red.
    EXPECT_EQ(t.descriptor & 0x30, 0x20);
    std::vector<std::uint8_t> expected = t.pixels;
    for (size_t i = 0; i + 3 < expected.size(); i += 4) std::swap(expected[i], expected[i + 2]);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), picture.pixels, picture.pixels + picture.byteSize));
  }
}

TEST_F(DataPictures, FullScreenPicturesAre256By256AndNotBlank) {
  for (const std::string& name : screenFiles) {
    SCOPED_TRACE(name);
    const Tga t = tga(name);
    ASSERT_TRUE(t.complete);
    // the plasma is written into the texture made from tolv.tga: 256 x 256 at least
    EXPECT_EQ(t.width, 256);
    EXPECT_EQ(t.height, 256);
    int darkest = 255 * 3, brightest = 0;
    for (int y = 0; y < t.height; ++y)
      for (int x = 0; x < t.width; ++x) {
        const std::uint8_t* p = t.at(x, y);
        darkest = std::min(darkest, p[0] + p[1] + p[2]);
        brightest = std::max(brightest, p[0] + p[1] + p[2]);
      }
    EXPECT_GT(brightest - darkest, 400) << "a flat picture";
  }
}

// The greeting draws a word with its lower-left corner at (x, 0) and 256
// pixels to the whole screen (2 units): only the columns left of the right
// edge and the 128 rows above the centre are seen.
TEST_F(DataPictures, EveryWordLiesWhollyOnTheScreen) {
  for (const WordCase& w : wordCases) {
    SCOPED_TRACE(w.file);
    const Tga t = tga(w.file);
    ASSERT_TRUE(t.complete);
    const float visibleColumns = (1.0f - w.x) * 256.0f / 2.0f;
    const int visibleRows = 128; // counted from the picture's bottom row
    int right = -1, top = t.height, inked = 0;
    bool border = false;
    for (int y = 0; y < t.height; ++y)
      for (int x = 0; x < t.width; ++x) {
        if (!lit(t.at(x, y))) continue;
        ++inked;
        right = std::max(right, x);
        top = std::min(top, y);
        if (x == 0 || y == 0 || x == t.width - 1 || y == t.height - 1) border = true;
      }
    EXPECT_GT(inked, 100) << "no letters";
    EXPECT_LE(static_cast<float>(right + 1), visibleColumns) << "the word runs off the right edge";
    EXPECT_LE(t.height - top, visibleRows) << "the word runs off the top";
    EXPECT_FALSE(border) << "letters cut at the picture's edge";
  }
}

TEST_F(DataPictures, WordsAreWhiteLettersWithTheirCoverageAsAlpha) {
  for (const WordCase& w : wordCases) {
    SCOPED_TRACE(w.file);
    const Tga t = tga(w.file);
    ASSERT_TRUE(t.complete);
    int solid = 0;
    for (int y = 0; y < t.height; ++y)
      for (int x = 0; x < t.width; ++x) {
        const std::uint8_t* p = t.at(x, y);
        if (p[3] == 255) {
          ++solid;
          EXPECT_EQ(p[0] + p[1] + p[2], 3 * 255) << "at " << x << "," << y;
        }
        // coverage and brightness go together: no alpha on black
        if (p[3] > 0) {
          EXPECT_GE(std::min({p[0], p[1], p[2]}), p[3] - 1) << "at " << x << "," << y;
        }
      }
    EXPECT_GT(solid, 50);
  }
}

// Clouds and glows are added onto the screen: their edges must be black, or
// every square would show its outline.
TEST_F(DataPictures, AddedSpritesFadeToBlackAtTheirEdges) {
  for (const std::string name : {"cloud.tga", "light4.tga", "light3.tga"}) {
    SCOPED_TRACE(name);
    const Tga t = tga(name);
    ASSERT_TRUE(t.complete);
    for (int i = 0; i < t.width; ++i) {
      EXPECT_FALSE(lit(t.at(i, 0)));
      EXPECT_FALSE(lit(t.at(i, t.height - 1)));
      EXPECT_FALSE(lit(t.at(0, i)));
      EXPECT_FALSE(lit(t.at(t.width - 1, i)));
    }
    EXPECT_TRUE(lit(t.at(t.width / 2, t.height / 2))) << "dark in the middle";
  }
}

// The swarm keeps only texels of alpha 255: the ball must have them inside
// and none outside, or every sprite shows as a square.
TEST_F(DataPictures, TheBallIsOpaqueInsideAndClearOutside) {
  const Tga t = tga("vball.tga");
  ASSERT_TRUE(t.complete);
  int opaque = 0, clear = 0;
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) (t.at(x, y)[3] == 255 ? opaque : clear)++;
  EXPECT_GT(opaque, t.width * t.height / 2);
  EXPECT_GT(clear, 0);
  EXPECT_EQ(t.at(t.width / 2, t.height / 2)[3], 255);
  EXPECT_LT(t.at(0, 0)[3], 255);
  EXPECT_LT(t.at(t.width - 1, t.height - 1)[3], 255);
  EXPECT_LT(t.at(0, t.height / 2)[3], 255);
}
