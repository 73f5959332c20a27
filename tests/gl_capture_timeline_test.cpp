// vorexcap's enhanced picture over the whole show: at 1280 x 960 (drawn at
// twice that and averaged) and brought back to 640 x 480, it is the show's
// own picture in every part of the timeline, but for smoother pictures and
// edges; the models' edges are blended where the show's own are hard steps;
// and no frame leaves a GL error.
//
// Both runs go through the whole show at 1 frame a second, which reaches
// every part with frames of its own at a cost a test can bear (the enhanced
// run draws 2560 x 1920). The particles move once a frame, so at this rate
// the second swarm has not come into view by the middle of its part: that
// frame is dark in both pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "capture_fixture.h"
#include "core/facts.h"
#include "timeline/scene_table.h"

using namespace capture_fixture;

namespace {

constexpr int framesPerSecond = 1;
constexpr int enhancedWidth = 2 * showWidth;
constexpr int enhancedHeight = 2 * showHeight;

std::string pngName(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "vorex_%06d.png", n);
  return name;
}

// The frame in the middle of a part of the timeline.
int middleFrame(const ShowPart& part) {
  return static_cast<int>(std::lround((part.start + part.end) / 2 * framesPerSecond));
}

using Rgb = std::vector<std::uint8_t>;

// An enhanced frame brought to 640 x 480, each pixel the mean of its 2 x 2
// block (halves rounded up).
Rgb averageBlocks(const Rgb& large) {
  Rgb small(static_cast<size_t>(showWidth) * showHeight * 3);
  for (int y = 0; y < showHeight; ++y) {
    for (int x = 0; x < showWidth; ++x) {
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) sum += large[((static_cast<size_t>(2 * y + dy)) * enhancedWidth + 2 * x + dx) * 3 + c];
        small[(static_cast<size_t>(y) * showWidth + x) * 3 + c] = static_cast<std::uint8_t>((sum + 2) / 4);
      }
    }
  }
  return small;
}

double meanAbsoluteDifference(const Rgb& a, const Rgb& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
  return sum / static_cast<double>(a.size());
}

struct Pixel {
  double c[3];
};

Pixel pixelAt(const Rgb& rgb, int width, int x, int y) {
  const std::uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
  return Pixel{{double(p[0]), double(p[1]), double(p[2])}};
}

double distance(const Pixel& a, const Pixel& b) {
  double sum = 0;
  for (int c = 0; c < 3; ++c) sum += (a.c[c] - b.c[c]) * (a.c[c] - b.c[c]);
  return std::sqrt(sum);
}

// Whether p, between l and r, blends them: l and r differ clearly, each goes
// on flat outward (ll and rr), and p's colour lies on the way from l to r,
// at least a fifth from either end.
bool blends(const Pixel& ll, const Pixel& l, const Pixel& p, const Pixel& r, const Pixel& rr) {
  const double step = distance(l, r);
  if (step < 96 || distance(ll, l) > step / 10 || distance(r, rr) > step / 10) return false;
  double along = 0;
  for (int c = 0; c < 3; ++c) along += (p.c[c] - l.c[c]) * (r.c[c] - l.c[c]);
  along /= step * step;
  if (along < 0.2 || along > 0.8) return false;
  Pixel onTheWay{};
  for (int c = 0; c < 3; ++c) onTheWay.c[c] = l.c[c] + along * (r.c[c] - l.c[c]);
  return distance(onTheWay, p) <= step * 0.15;
}

// The pixels of a frame that blend the two sides of a hard step, across or
// down.
long blendedEdgePixels(const Rgb& rgb, int width, int height) {
  long count = 0;
  for (int y = 2; y < height - 2; ++y) {
    for (int x = 2; x < width - 2; ++x) {
      auto at = [&](int dx, int dy) { return pixelAt(rgb, width, x + dx, y + dy); };
      if (blends(at(-2, 0), at(-1, 0), at(0, 0), at(1, 0), at(2, 0)) ||
          blends(at(0, -2), at(0, -1), at(0, 0), at(0, 1), at(0, 2))) {
        ++count;
      }
    }
  }
  return count;
}

class EnhancedShow : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    folder = new testing_support::TempDir;
    const std::string data = binaryDir + "/data";
    dataBuilt = fileExists(data + "/data.txt");
    if (!dataBuilt) return;
    const std::string run = vorexcap + " --data '" + data + "' --fps " + std::to_string(framesPerSecond);
    original = runCommand(run + " --png '" + folder->file("original") + "'");
    enhanced = runCommand(run + " --size 1280x960 --png '" + folder->file("enhanced") + "'");
  }
  static void TearDownTestSuite() {
    delete folder;
    folder = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(dataBuilt) << "the data set is not built in " << binaryDir << "/data";
    ASSERT_EQ(original.status, 0) << original.output;
    ASSERT_EQ(enhanced.status, 0) << enhanced.output;
  }

  static Rgb frameOf(const std::string& run, int n) {
    return decodePng(folder->file(run + "/" + pngName(n)), folder->file(run + "_raw"));
  }

  static testing_support::TempDir* folder;
  static bool dataBuilt;
  static Outcome original;
  static Outcome enhanced;
};

testing_support::TempDir* EnhancedShow::folder = nullptr;
bool EnhancedShow::dataBuilt = false;
Outcome EnhancedShow::original;
Outcome EnhancedShow::enhanced;

// Measured on this show (llvmpipe, LLVM 15): 0.2 in the plain parts (the
// opening, the plasma) to 3.6 where the wire-frames and sprites are, and 6.3
// in the greetings, whose lettering smooth filtering softens. The bound
// leaves half as much again; a blank or upside-down picture lies above it in
// every part but the darkest (11 to 160).
constexpr double largestMeanDifference = 10.0;

TEST_F(EnhancedShow, EveryPartIsTheShowsOwnPictureWhenAveragedBack) {
  EXPECT_NE(enhanced.output.find("1280x960 (enhanced picture 1280x960, drawn at 2560x1920 and averaged)"),
            std::string::npos)
      << enhanced.output;
  for (const ShowPart& part : showParts) {
    const int n = middleFrame(part);
    SCOPED_TRACE(std::string(part.name) + ", frame " + std::to_string(n));
    const Rgb own = frameOf("original", n);
    const Rgb large = frameOf("enhanced", n);
    ASSERT_EQ(own.size(), static_cast<size_t>(showWidth) * showHeight * 3);
    ASSERT_EQ(large.size(), static_cast<size_t>(enhancedWidth) * enhancedHeight * 3);
    EXPECT_LT(meanAbsoluteDifference(averageBlocks(large), own), largestMeanDifference);
  }
}

// Where models turn over the plasma, the smooth background has no hard steps
// of its own: the steps are the models' edges. Measured in the middle of
// that part: 80 blending pixels in the show's own picture (the models' own
// shades and texels, a pixel wide where a face is seen edge-on, not blends),
// 969 in the enhanced one, twice as large, and 91 in the enhanced one drawn
// without supersampling.
TEST_F(EnhancedShow, ModelEdgesAreBlendedWhereTheShowsOwnAreHardSteps) {
  const ShowPart* models = nullptr;
  for (const ShowPart& part : showParts) {
    if (std::string(part.name) == "plasma+models") models = &part;
  }
  ASSERT_NE(models, nullptr);
  const int n = middleFrame(*models);
  const Rgb own = frameOf("original", n);
  const Rgb large = frameOf("enhanced", n);
  ASSERT_EQ(own.size(), static_cast<size_t>(showWidth) * showHeight * 3);
  ASSERT_EQ(large.size(), static_cast<size_t>(enhancedWidth) * enhancedHeight * 3);
  const long ownBlends = blendedEdgePixels(own, showWidth, showHeight);
  const long enhancedBlends = blendedEdgePixels(large, enhancedWidth, enhancedHeight);
  EXPECT_GT(enhancedBlends, 400) << "frame " << n;
  EXPECT_GT(enhancedBlends, 5 * ownBlends) << "frame " << n << ": " << ownBlends << " in the show's own picture";
}

TEST_F(EnhancedShow, NoFrameLeavesAGlError) {
  EXPECT_EQ(enhanced.output.find("GL error"), std::string::npos) << enhanced.output;
  EXPECT_EQ(original.output.find("GL error"), std::string::npos) << original.output;
  const int frames = static_cast<int>(showLength) * framesPerSecond;
  EXPECT_NE(enhanced.output.find("wrote " + std::to_string(frames) + " PNG frames"), std::string::npos)
      << enhanced.output;
}

} // namespace
