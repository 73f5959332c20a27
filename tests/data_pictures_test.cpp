// The pictures that vorexdata writes: formats the demo's reader takes, sizes
// the show needs, words that stay on the screen, sprites that blend cleanly;
// and their finer versions in x4/, the same pictures at four times the
// width and height, which must keep all of that.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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
// the models' textures
const std::vector<std::string> matcapFiles = {"mc_chrome.tga", "mc_gold.tga",   "mc_jade.tga", "mc_ruby.tga",
                                              "mc_copper.tga", "mc_pearl.tga", "mc_neon.tga"};

std::vector<std::string> allPictureFiles() {
  std::vector<std::string> files;
  for (const WordCase& w : wordCases) files.push_back(w.file);
  files.insert(files.end(), spriteFiles.begin(), spriteFiles.end());
  files.insert(files.end(), screenFiles.begin(), screenFiles.end());
  files.insert(files.end(), matcapFiles.begin(), matcapFiles.end());
  return files;
}

bool lit(const std::uint8_t* p) { return p[0] > 0 || p[1] > 0 || p[2] > 0; }

// The data set's own pictures and their finer versions: where each lies
// and how many of its pixels span one of the original's.
struct Version {
  const char* folder; // prefix of the file name in the data set
  int scale;
};
const std::vector<Version> versions = {{"", 1}, {"x4/", 4}};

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
  for (const Version& v : versions) {
    for (const std::string& file : allPictureFiles()) {
      const std::string name = v.folder + file;
      SCOPED_TRACE(name);
      const Tga t = tga(name);
      ASSERT_TRUE(t.complete);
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
}

TEST_F(DataPictures, FullScreenPicturesAre256By256AndNotBlank) {
  for (const Version& v : versions) {
    for (const std::string& file : screenFiles) {
      const std::string name = v.folder + file;
      SCOPED_TRACE(name);
      const Tga t = tga(name);
      ASSERT_TRUE(t.complete);
      // the plasma is written into the texture made from tolv.tga: 256 x 256 at least
      EXPECT_EQ(t.width, 256 * v.scale);
      EXPECT_EQ(t.height, 256 * v.scale);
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
}

// The greeting draws a word with its lower-left corner at (x, 0) and 256
// pixels to the whole screen (2 units): only the columns left of the right
// edge and the 128 rows above the centre are seen.
TEST_F(DataPictures, EveryWordLiesWhollyOnTheScreen) {
  for (const Version& v : versions) {
    for (const WordCase& w : wordCases) {
      const std::string name = v.folder + std::string(w.file);
      SCOPED_TRACE(name);
      const Tga t = tga(name);
      ASSERT_TRUE(t.complete);
      const float visibleColumns = (1.0f - w.x) * 256.0f / 2.0f * v.scale;
      const int visibleRows = 128 * v.scale; // counted from the picture's bottom row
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
}

TEST_F(DataPictures, WordsAreWhiteLettersWithTheirCoverageAsAlpha) {
  for (const Version& v : versions) {
    for (const WordCase& w : wordCases) {
      const std::string name = v.folder + std::string(w.file);
      SCOPED_TRACE(name);
      const Tga t = tga(name);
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
      EXPECT_GT(solid, 50 * v.scale * v.scale);
    }
  }
}

// Clouds and glows are added onto the screen: their edges must be black, or
// every square would show its outline.
TEST_F(DataPictures, AddedSpritesFadeToBlackAtTheirEdges) {
  for (const Version& v : versions) {
    for (const std::string file : {"cloud.tga", "light4.tga", "light3.tga"}) {
      const std::string name = v.folder + file;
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
}

// The swarm keeps only texels of alpha 255: the ball must have them inside
// and none outside, or every sprite shows as a square.
TEST_F(DataPictures, TheBallIsOpaqueInsideAndClearOutside) {
  for (const Version& v : versions) {
    const std::string name = v.folder + std::string("vball.tga");
    SCOPED_TRACE(name);
    const Tga t = tga(name);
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
}

// The finer pictures: for every picture of the data set one in x4/ under
// the same name, four times as wide and high, with the same pixel format and
// orientation, run-length encoded in packets that keep to their rows (as
// other readers of the format expect).
TEST_F(DataPictures, EveryPictureHasAFinerVersionFourTimesAsLarge) {
  for (const std::string& name : allPictureFiles()) {
    SCOPED_TRACE(name);
    const Tga original = tga(name);
    const Tga finer = tga("x4/" + name);
    ASSERT_TRUE(original.complete);
    ASSERT_TRUE(data_test::fileExists(folder->file("x4/" + name))) << "no finer version";
    EXPECT_TRUE(finer.complete) << "not 32 bits, or its packets do not give exactly its pixels";
    EXPECT_EQ(finer.imageType, 10);
    EXPECT_EQ(finer.idLength, 0);
    EXPECT_EQ(finer.colourMapType, 0);
    EXPECT_EQ(finer.width, original.width * 4);
    EXPECT_EQ(finer.height, original.height * 4);
    EXPECT_EQ(finer.bits, original.bits);
    EXPECT_EQ(finer.descriptor, original.descriptor) << "alpha bits or orientation differ";
    EXPECT_TRUE(finer.packetsWithinRows);
  }
}

// A finer picture is the same picture: each 4 x 4 block, averaged, gives
// the original's pixel. Not exactly: the original samples each pixel once,
// the finer one sixteen times, so whatever is sharper than a pixel (thin
// grid lines, hinted glyph edges, the ball's hard rim) averages out
// differently. The bounds are the mean absolute difference over all pixels
// and the four channels, in byte steps, a little above what was measured.
namespace {

struct AverageCase {
  const char* file;
  double bound;
};

const std::vector<AverageCase> averageCases = {
    {"txt_wel.tga", 0.45},   {"txt_come.tga", 0.65},  {"txt_to.tga", 0.30},    {"txt_our.tga", 0.45},
    {"txt_demo.tga", 0.65},  {"txt_for.tga", 0.55},   {"txt_fimo.tga", 0.50},  {"txt_qo.tga", 0.40},
    {"txt_from.tga", 0.65},  {"txt_mib.tga", 0.35},   {"txt_kelbo.tga", 0.75}, {"txt_two.tga", 0.40},
    {"txt_weeks.tga", 0.80}, {"txt_of.tga", 0.40},    {"txt_hard.tga", 0.70},  {"txt_work.tga", 0.50},
    {"txt_we.tga", 0.35},    {"txt_are.tga", 0.60},   {"txt_tired.tga", 0.65}, {"txt_let.tga", 0.40},
    {"txt_us.tga", 0.30},    {"txt_sleep.tga", 1.25}, {"cloud.tga", 0.25},     {"light4.tga", 0.25},
    {"light3.tga", 0.25},    {"vball.tga", 1.25},     {"mibkelbo.tga", 1.50},  {"vorexm.tga", 1.20},
    {"greetsc.tga", 2.45},   {"tolv.tga", 2.40},      {"shout.tga", 2.60},     {"mc_chrome.tga", 0.25},
    {"mc_gold.tga", 0.20},   {"mc_jade.tga", 0.20},   {"mc_ruby.tga", 0.20},   {"mc_copper.tga", 0.20},
    {"mc_pearl.tga", 0.20},  {"mc_neon.tga", 0.25}};

} // namespace

TEST_F(DataPictures, EachFinerPictureAveragesToItsOriginal) {
  ASSERT_EQ(averageCases.size(), allPictureFiles().size()) << "a picture without a bound";
  for (const AverageCase& c : averageCases) {
    SCOPED_TRACE(c.file);
    const Tga original = tga(c.file);
    const Tga finer = tga(std::string("x4/") + c.file);
    ASSERT_TRUE(original.complete);
    ASSERT_TRUE(finer.complete);
    ASSERT_EQ(finer.width, original.width * 4);
    ASSERT_EQ(finer.height, original.height * 4);
    double sum = 0.0;
    for (int y = 0; y < original.height; ++y)
      for (int x = 0; x < original.width; ++x)
        for (int channel = 0; channel < 4; ++channel) {
          int block = 0;
          for (int fy = 0; fy < 4; ++fy)
            for (int fx = 0; fx < 4; ++fx) block += finer.at(x * 4 + fx, y * 4 + fy)[channel];
          sum += std::fabs(block / 16.0 - original.at(x, y)[channel]);
        }
    const double mean = sum / (static_cast<double>(original.width) * original.height * 4);
    EXPECT_LE(mean, c.bound);
  }
}

// Drawn finer, not enlarged: where the original changes from one pixel to
// the next, the finer picture has detail inside the pixel's block. A
// nearest-pixel enlargement would make every such block one flat colour.
TEST_F(DataPictures, FinerPicturesHaveDetailWithinEachOriginalPixel) {
  for (const std::string& name : allPictureFiles()) {
    SCOPED_TRACE(name);
    const Tga original = tga(name);
    const Tga finer = tga("x4/" + name);
    ASSERT_TRUE(original.complete);
    ASSERT_TRUE(finer.complete);
    ASSERT_EQ(finer.width, original.width * 4);
    int edges = 0, detailed = 0;
    for (int y = 0; y + 1 < original.height; ++y)
      for (int x = 0; x + 1 < original.width; ++x) {
        bool edge = false;
        for (int c = 0; c < 4; ++c) {
          const int here = original.at(x, y)[c];
          if (std::abs(here - original.at(x + 1, y)[c]) >= 4 || std::abs(here - original.at(x, y + 1)[c]) >= 4)
            edge = true;
        }
        if (!edge) continue;
        ++edges;
        const std::uint8_t* first = finer.at(x * 4, y * 4);
        bool flat = true;
        for (int fy = 0; fy < 4 && flat; ++fy)
          for (int fx = 0; fx < 4 && flat; ++fx) flat = std::equal(first, first + 4, finer.at(x * 4 + fx, y * 4 + fy));
        if (!flat) ++detailed;
      }
    ASSERT_GT(edges, 0);
    EXPECT_GT(detailed, edges * 3 / 4) << detailed << " of " << edges << " blocks at an edge have detail";
  }
}
