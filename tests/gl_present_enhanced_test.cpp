// The enhanced picture as the programs draw it: every scene at the 4:3
// area's own size, multisampled in a window, with black bars. Whole runs go
// through vorexframes (the show's state is program-wide), on a window as the
// programs' (the test's X server is 1280 x 1024) and on the offscreen host,
// which has no framebuffer objects to hand and draws straight into the area.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "capture_fixture.h"
#include "host/shared/fixed_rate.h"
#include "host/picture/screen_fit.h"
#include "timeline/scene_table.h"

using namespace capture_fixture;

namespace {

constexpr int fps = 2;
constexpr int enhancedWidth = 1280; // twice the show: each show pixel is 2 x 2 drawn ones
constexpr int enhancedHeight = 960;

// The middle of every part of the show, as frames at `fps`.
std::vector<int> partFrames() {
  std::vector<int> frames;
  for (const ShowPart& part : showParts) {
    const int frame = firstFrameAt((part.start + part.end) / 2.0, fps);
    if (frames.empty() || frames.back() != frame) frames.push_back(frame);
  }
  return frames;
}

std::string listOf(const std::vector<int>& frames) {
  std::string list;
  for (int n : frames) list += (list.empty() ? "" : ",") + std::to_string(n);
  return list;
}

std::string partName(int frame) {
  const double seconds = showFrameTime(frame, fps);
  for (const ShowPart& part : showParts) {
    if (seconds >= part.start && seconds < part.end) return part.name;
  }
  return "?";
}

// The mean difference per channel between an enhanced frame averaged down by
// two each way and the show's own frame.
double meanDifferenceReduced(const std::vector<std::uint8_t>& enhanced, const std::vector<std::uint8_t>& show) {
  double sum = 0.0;
  for (int y = 0; y < showHeight; ++y) {
    for (int x = 0; x < showWidth; ++x) {
      for (int c = 0; c < 3; ++c) {
        int block = 0;
        for (int dy = 0; dy < 2; ++dy) {
          for (int dx = 0; dx < 2; ++dx) {
            block += enhanced[((static_cast<size_t>(2 * y + dy)) * enhancedWidth + 2 * x + dx) * 3 + c];
          }
        }
        sum += std::fabs(block / 4.0 - show[(static_cast<size_t>(y) * showWidth + x) * 3 + c]);
      }
    }
  }
  return sum / (static_cast<double>(showWidth) * showHeight * 3);
}

class EnhancedPicture : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    folder = new testing_support::TempDir;
    const std::string common = " --fps " + std::to_string(fps) + " --data '" + showDataFolder() + "'";
    original = runCommand(vorexframes + " --host window --size 640x480 --frames " + listOf(partFrames()) + common +
                          " --out '" + folder->file("original_") + "'");
    enhanced = runCommand(vorexframes + " --host window --display " + std::to_string(enhancedWidth) + "x" +
                          std::to_string(enhancedHeight) + " --picture enhanced --frames " +
                          listOf(partFrames()) + common + " --out '" + folder->file("enhanced_") + "'");
  }
  static void TearDownTestSuite() {
    delete folder;
    folder = nullptr;
  }
  static testing_support::TempDir* folder;
  static Outcome original;
  static Outcome enhanced;
};

testing_support::TempDir* EnhancedPicture::folder = nullptr;
Outcome EnhancedPicture::original;
Outcome EnhancedPicture::enhanced;

// Same scenes, same camera, same timeline: drawn at twice the size and
// averaged back down, every part of the show comes within a small mean
// difference of the show's own frame. What remains is the smoothing itself
// (linear texels, blended edges, the larger pictures' finer detail),
// measured at 0 to 8.1 levels, the most where the fountains' many small
// sprites overlap; a scene drawn elsewhere, at another scale, with a wrong
// texture or a frame late is tens of levels off.
TEST_F(EnhancedPicture, EveryPartDrawsTheSameScenesAtTwiceTheSize) {
  ASSERT_EQ(original.status, 0) << original.output;
  ASSERT_EQ(enhanced.status, 0) << enhanced.output; // also: no GL error in any frame
  constexpr double bound = 12.0;
  for (int n : partFrames()) {
    const auto show = readFile(folder->file("original_" + std::to_string(n) + ".rgb"));
    const auto drawn = readFile(folder->file("enhanced_" + std::to_string(n) + ".rgb"));
    ASSERT_EQ(show.size(), static_cast<size_t>(showWidth) * showHeight * 3) << n;
    ASSERT_EQ(drawn.size(), static_cast<size_t>(enhancedWidth) * enhancedHeight * 3) << n;
    const double difference = meanDifferenceReduced(drawn, show);
    EXPECT_LE(difference, bound) << "frame " << n << " (" << partName(n) << ")";
    std::printf("frame %d (%s): mean difference %.2f\n", n, partName(n).c_str(), difference);
  }
}

// The model scenes with and without multisampling differ only where the
// models' edges cross pixels, and there the multisampled pixel is a blend:
// it lies between the two sides' colours, as no single-sample pixel does.
TEST_F(EnhancedPicture, ModelEdgesAreBlendedByMultisampling) {
  ASSERT_EQ(enhanced.status, 0) << enhanced.output;
  // The turning models over a picture, 60 s in.
  const int frame = firstFrameAt(60.0, fps);
  const std::string common = " --host window --fps " + std::to_string(fps) + " --display " +
                             std::to_string(enhancedWidth) + "x" + std::to_string(enhancedHeight) +
                             " --picture enhanced --frames " + std::to_string(frame) + " --data '" +
                             showDataFolder() + "'";
  const Outcome single = runCommand(vorexframes + common + " --samples 0 --out '" + folder->file("single_") + "'");
  const Outcome multi = runCommand(vorexframes + common + " --samples 4 --out '" + folder->file("multi_") + "'");
  ASSERT_EQ(single.status, 0) << single.output;
  ASSERT_EQ(multi.status, 0) << multi.output;
  const auto one = readFile(folder->file("single_" + std::to_string(frame) + ".rgb"));
  const auto four = readFile(folder->file("multi_" + std::to_string(frame) + ".rgb"));
  ASSERT_EQ(one.size(), four.size());
  ASSERT_EQ(one.size(), static_cast<size_t>(enhancedWidth) * enhancedHeight * 3);

  // A pixel differs where an edge crosses it; a blended one has a colour
  // strictly between its left and right neighbours in the single-sample
  // frame, in some channel, where those differ by much.
  int differing = 0;
  int blended = 0;
  for (int y = 0; y < enhancedHeight; ++y) {
    for (int x = 1; x + 1 < enhancedWidth; ++x) {
      const size_t at = (static_cast<size_t>(y) * enhancedWidth + x) * 3;
      bool differs = false;
      bool between = false;
      for (int c = 0; c < 3; ++c) {
        const int a = one[at + c];
        const int b = four[at + c];
        if (std::abs(a - b) < 24) continue;
        differs = true;
        const int left = one[at - 3 + c];
        const int right = one[at + 3 + c];
        const int low = std::min(left, right);
        const int high = std::max(left, right);
        if (high - low >= 48 && b > low && b < high) between = true;
      }
      differing += differs ? 1 : 0;
      blended += between ? 1 : 0;
    }
  }
  std::printf("multisampling changed %d pixels, %d of them blends\n", differing, blended);
  // The models' outlines are thousands of pixels long at this size.
  EXPECT_GT(blended, 1000);
  EXPECT_GT(differing, 1000);
}

// Drawn straight into the area (no framebuffer objects, the offscreen host):
// the bars are black, and the area is the scenes' at its own size.
TEST(EnhancedPictureDisplay, WideDisplayHasBlackBarsAndTheSceneInTheArea) {
  testing_support::TempDir folder;
  constexpr int width = 1920;
  constexpr int height = 1080;
  const int frame = firstFrameAt(60.0, fps);
  const Outcome run = runCommand(vorexframes + " --host offscreen --fps " + std::to_string(fps) + " --display " +
                                 std::to_string(width) + "x" + std::to_string(height) +
                                 " --picture enhanced --only --frames " + std::to_string(frame) + " --data '" +
                                 showDataFolder() + "' --out '" + folder.file("wide_") + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  const auto rgb = readFile(folder.file("wide_" + std::to_string(frame) + ".rgb"));
  ASSERT_EQ(rgb.size(), static_cast<size_t>(width) * height * 3);
  const ScreenArea area = fitShowArea(width, height);
  ASSERT_EQ(area.width, 1440);
  long long barLight = 0;
  long long areaLight = 0;
  int areaColumnsLit = 0;
  for (int x = 0; x < width; ++x) {
    const bool inArea = x >= area.x && x < area.x + area.width;
    bool lit = false;
    for (int y = 0; y < height; ++y) {
      const size_t at = (static_cast<size_t>(y) * width + x) * 3;
      const int light = rgb[at] + rgb[at + 1] + rgb[at + 2];
      (inArea ? areaLight : barLight) += light;
      lit = lit || light > 0;
    }
    areaColumnsLit += inArea && lit ? 1 : 0;
  }
  EXPECT_EQ(barLight, 0);
  EXPECT_GT(areaLight, 0);
  // The scene reaches across the whole area, not a 640 x 480 corner of it.
  EXPECT_EQ(areaColumnsLit, area.width);
}

} // namespace
