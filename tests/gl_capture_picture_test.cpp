// vorexcap's pictures: at 640 x 480 every choice gives the show's own frames;
// on a larger frame the original picture is the show's own frame scaled
// evenly by the full-screen window's presenter and the whole picture is that
// frame in whole multiples, both with black bars; an enhanced picture too
// large to draw at twice its size is averaged down from the largest one.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "capture_fixture.h"
#include "host/picture/screen_fit.h"
#include "platforms/linux/offscreen/offscreen.h"

using namespace capture_fixture;

namespace {

// The frames every test here compares: just after the opening's first
// second, at 10 fps.
constexpr const char* someFrames = "--fps 10 --from 1 --to 1.3";
constexpr int frameCount = 3;

std::string pngName(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "vorex_%06d.png", n);
  return name;
}

Outcome capture(const std::string& arguments) {
  return runCommand(vorexcap + " --data '" + showDataFolder() + "' " + someFrames + " " + arguments);
}

// The show's own frames, captured once for all the tests.
class CapturePictures : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    folder = new testing_support::TempDir;
    own = capture("--png '" + folder->file("own") + "'");
    for (int n = 0; n < frameCount; ++n) {
      ownFrames.push_back(decodePng(folder->file("own/" + pngName(n)), folder->file("own_raw")));
    }
  }
  static void TearDownTestSuite() {
    delete folder;
    folder = nullptr;
    ownFrames.clear();
  }

  // Frame n of a capture into `name` (the folder of that name).
  static std::vector<std::uint8_t> frameOf(const std::string& name, int n) {
    return decodePng(folder->file(name + "/" + pngName(n)), folder->file(name + "_raw"));
  }

  static testing_support::TempDir* folder;
  static Outcome own;
  static std::vector<std::vector<std::uint8_t>> ownFrames;
};

testing_support::TempDir* CapturePictures::folder = nullptr;
Outcome CapturePictures::own;
std::vector<std::vector<std::uint8_t>> CapturePictures::ownFrames;

struct OwnCase {
  const char* name;
  const char* arguments;
};

class ShowsOwnSize : public CapturePictures, public ::testing::WithParamInterface<OwnCase> {};

TEST_P(ShowsOwnSize, EveryPictureIsTheShowsOwnFrames) {
  ASSERT_EQ(own.status, 0) << own.output;
  const OwnCase& c = GetParam();
  const Outcome run = capture(std::string(c.arguments) + " --png '" + folder->file(c.name) + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  // The start-up line is the one it always was.
  EXPECT_NE(run.output.find("vorexcap: 640x480 at 10 fps, frames 10 to 12"), std::string::npos) << run.output;
  for (int n = 0; n < frameCount; ++n) {
    ASSERT_EQ(ownFrames[n].size(), 640u * 480u * 3u) << "frame " << n;
    EXPECT_GT(colourCount(ownFrames[n]), 16u) << "frame " << n << " is blank";
    EXPECT_EQ(frameOf(c.name, n), ownFrames[n]) << "frame " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ShowsOwnSize,
                         ::testing::Values(OwnCase{"original", "--picture original"},
                                           OwnCase{"whole", "--picture whole"},
                                           OwnCase{"enhanced", "--picture enhanced"},
                                           OwnCase{"supersampled", "--picture enhanced --supersample 2"}),
                         [](const ::testing::TestParamInfo<OwnCase>& info) { return std::string(info.param.name); });

constexpr int wideWidth = 1920;
constexpr int wideHeight = 1080;

// A frame of wideWidth x wideHeight, rows top-down.
struct WideFrame {
  const std::vector<std::uint8_t>& rgb;
  const std::uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * wideWidth + x) * 3]; }
};

const std::uint8_t* showPixel(const std::vector<std::uint8_t>& show, int x, int y) {
  return &show[(static_cast<size_t>(y) * showWidth + x) * 3];
}

// The bars' pixels that are not black.
long litBarPixels(const WideFrame& frame, const ScreenArea& area) {
  const int top = wideHeight - area.y - area.height;
  long lit = 0;
  for (int y = 0; y < wideHeight; ++y) {
    for (int x = 0; x < wideWidth; ++x) {
      if (x >= area.x && x < area.x + area.width && y >= top && y < top + area.height) continue;
      const std::uint8_t* p = frame.at(x, y);
      if (p[0] | p[1] | p[2]) ++lit;
    }
  }
  return lit;
}

TEST_F(CapturePictures, WholeShowsEachShowPixelAsASquareOfTheMultiple) {
  ASSERT_EQ(own.status, 0) << own.output;
  const Outcome run = capture("--picture whole --size 1920x1080 --png '" + folder->file("whole") + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  const EvenScale scale = fitEvenScale(wideWidth, wideHeight, ShowScaling::wholeOnly);
  ASSERT_EQ(scale.multiple, 2);
  ASSERT_EQ(scale.area.width, 2 * showWidth);
  EXPECT_NE(run.output.find("1920x1080 (whole picture 1280x960, black bars)"), std::string::npos) << run.output;
  const int top = wideHeight - scale.area.y - scale.area.height;
  for (int n = 0; n < frameCount; ++n) {
    const std::vector<std::uint8_t> rgb = frameOf("whole", n);
    ASSERT_EQ(rgb.size(), static_cast<size_t>(wideWidth) * wideHeight * 3) << "frame " << n;
    const WideFrame frame{rgb};
    EXPECT_EQ(litBarPixels(frame, scale.area), 0) << "frame " << n;
    long differences = 0;
    for (int y = 0; y < scale.area.height; ++y) {
      for (int x = 0; x < scale.area.width; ++x) {
        const std::uint8_t* shown = frame.at(scale.area.x + x, top + y);
        const std::uint8_t* want = showPixel(ownFrames[n], x / scale.multiple, y / scale.multiple);
        if (shown[0] != want[0] || shown[1] != want[1] || shown[2] != want[2]) ++differences;
      }
    }
    EXPECT_EQ(differences, 0) << "frame " << n;
  }
}

// The original picture: the show's frame made twice its size by the nearest
// pixel, then scaled linearly to the area. Every area pixel therefore lies
// within the colours of the (at most 2 x 2) show pixels its sample falls
// between, and where they differ it is often a blend of them.
TEST_F(CapturePictures, OriginalIsTheShowsFrameScaledEvenly) {
  ASSERT_EQ(own.status, 0) << own.output;
  const Outcome run = capture("--picture original --size 1920x1080 --png '" + folder->file("original") + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  const EvenScale scale = fitEvenScale(wideWidth, wideHeight, ShowScaling::even);
  ASSERT_EQ(scale.multiple, 2);
  ASSERT_TRUE(scale.smooth);
  EXPECT_NE(run.output.find("1920x1080 (original picture 1440x1080, black bars)"), std::string::npos)
      << run.output;
  const int top = wideHeight - scale.area.y - scale.area.height;
  // Where a sample falls in the whole-multiple picture: the pixels on either
  // side of it, as show pixels.
  auto between = [](int shown, int areaSide, int wholeSide, int showSide, int multiple, int& low, int& high) {
    const double at = (shown + 0.5) * wholeSide / areaSide - 0.5;
    const int left = std::max(0, static_cast<int>(at));
    low = left / multiple;
    high = std::min(wholeSide - 1, left + 1) / multiple;
    if (high >= showSide) high = showSide - 1;
  };
  for (int n = 0; n < frameCount; ++n) {
    const std::vector<std::uint8_t> rgb = frameOf("original", n);
    ASSERT_EQ(rgb.size(), static_cast<size_t>(wideWidth) * wideHeight * 3) << "frame " << n;
    const WideFrame frame{rgb};
    EXPECT_EQ(litBarPixels(frame, scale.area), 0) << "frame " << n;
    long outside = 0; // further than rounding from every colour it may take
    long blended = 0; // a colour of none of the show pixels it lies between
    for (int y = 0; y < scale.area.height; ++y) {
      int y0 = 0, y1 = 0;
      between(y, scale.area.height, scale.wholeHeight, showHeight, scale.multiple, y0, y1);
      for (int x = 0; x < scale.area.width; ++x) {
        int x0 = 0, x1 = 0;
        between(x, scale.area.width, scale.wholeWidth, showWidth, scale.multiple, x0, x1);
        const std::uint8_t* shown = frame.at(scale.area.x + x, top + y);
        const std::uint8_t* corners[4] = {showPixel(ownFrames[n], x0, y0), showPixel(ownFrames[n], x1, y0),
                                          showPixel(ownFrames[n], x0, y1), showPixel(ownFrames[n], x1, y1)};
        bool isCorner = false;
        bool inRange = true;
        for (const std::uint8_t* corner : corners) {
          isCorner = isCorner || (corner[0] == shown[0] && corner[1] == shown[1] && corner[2] == shown[2]);
        }
        for (int c = 0; c < 3; ++c) {
          int low = 255, high = 0;
          for (const std::uint8_t* corner : corners) {
            low = std::min<int>(low, corner[c]);
            high = std::max<int>(high, corner[c]);
          }
          inRange = inRange && shown[c] + 1 >= low && shown[c] <= high + 1;
        }
        if (!inRange) ++outside;
        if (!isCorner) ++blended;
      }
    }
    EXPECT_EQ(outside, 0) << "frame " << n;
    // The seams between show pixels are blended: a good part of the area.
    EXPECT_GT(blended, static_cast<long>(scale.area.width) * scale.area.height / 50) << "frame " << n;
  }
}

// A picture at twice a size the offscreen host cannot make is drawn at the
// largest 4:3 size it makes and averaged down by a ratio that is not whole:
// the same picture as one drawn at its own size, but for smoother edges.
// Measured in the opening: a mean difference of 0.06 between the two (turned
// upside down, 11).
TEST(CaptureSupersample, PastTheLargestFramebufferAveragesByTheRatioBetween) {
  testing_support::TempDir out;
  const std::string frames = vorexcap + " --data '" + showDataFolder() + "' --fps 10 --from 1 --to 1.1 --size 3840x2160 ";
  const Outcome averaged = runCommand(frames + "--png '" + out.file("averaged") + "'");
  ASSERT_EQ(averaged.status, 0) << averaged.output;
  const ScreenArea largest = fitShowArea(offscreenMaxSize, offscreenMaxSize);
  const std::string drawn = std::to_string(largest.width) + "x" + std::to_string(largest.height);
  EXPECT_NE(averaged.output.find("3840x2160 (enhanced picture 2880x2160, drawn at " + drawn + " and averaged, black bars)"),
            std::string::npos)
      << averaged.output;
  const Outcome plain = runCommand(frames + "--supersample 1 --png '" + out.file("plain") + "'");
  ASSERT_EQ(plain.status, 0) << plain.output;
  EXPECT_NE(plain.output.find("3840x2160 (enhanced picture 2880x2160, black bars)"), std::string::npos)
      << plain.output;

  const std::vector<std::uint8_t> a = decodePng(out.file("averaged/" + pngName(0)), out.file("a"));
  const std::vector<std::uint8_t> b = decodePng(out.file("plain/" + pngName(0)), out.file("b"));
  ASSERT_EQ(a.size(), 3840u * 2160u * 3u);
  ASSERT_EQ(b.size(), a.size());
  EXPECT_GT(colourCount(a), 16u);
  const ScreenArea area = fitShowArea(3840, 2160);
  double difference = 0;
  long lit = 0; // in the bars
  for (int y = 0; y < 2160; ++y) {
    for (int x = 0; x < 3840; ++x) {
      const size_t at = (static_cast<size_t>(y) * 3840 + x) * 3;
      if (x < area.x || x >= area.x + area.width) {
        if (a[at] | a[at + 1] | a[at + 2]) ++lit;
        continue;
      }
      for (int c = 0; c < 3; ++c) difference += std::abs(a[at + c] - b[at + c]);
    }
  }
  EXPECT_EQ(lit, 0);
  EXPECT_LT(difference / (static_cast<double>(area.width) * area.height * 3), 1.0);
}

} // namespace
