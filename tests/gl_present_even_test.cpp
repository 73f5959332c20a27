// Even scaling, pixel by pixel: a frame of single-pixel stripes presented on
// displays of three sizes, as the original picture (every show pixel the
// same size on the display, only the seams between them blended) and with
// whole multiples only (no blended pixel at all, black bars). Run on the
// offscreen host: its framebuffer is a window-system buffer like the
// full-screen window's, and holds a 3840 x 2160 display, which the tests' X
// server does not. Each display is the lower-left part of that framebuffer,
// where the presenter draws for a display of its size.
#define GL_GLEXT_PROTOTYPES // glWindowPos2i
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/shared/frame_readback.h"
#include "host/picture/present.h"
#include "platforms/linux/offscreen/offscreen.h"
#include "corner_pixels.h"
#include "present_reference.h"

namespace {

constexpr int largestWidth = 3840;
constexpr int largestHeight = 2160;

using Colour = std::array<std::uint8_t, 3>;
// The stripes' two colours: neither is black, so a bar tells from them, and
// red and green run opposite ways, so a blend of the two is neither.
constexpr Colour oddColour = {230, 40, 10};
constexpr Colour evenColour = {20, 190, 250};

enum class Stripes { vertical, horizontal };

struct EvenCase {
  int width;
  int height;
  Stripes stripes;
  ShowScaling scaling;
};

// How far a show pixel's share of the display may lie from the scale: the
// smooth step's blend of a stripe pattern evens out to within a tenth of a
// display pixel (at 1.6 display pixels to a show pixel; closer at larger
// scales). Nearest texels alone at such a scale give shares a half to
// three quarters of a pixel off.
constexpr double shareTolerance = 0.2;

const std::uint8_t* at(const std::vector<std::uint8_t>& rgb, int width, int x, int y) {
  return &rgb[(static_cast<size_t>(y) * width + x) * 3];
}

bool isColour(const std::uint8_t* pixel, const Colour& colour) {
  return pixel[0] == colour[0] && pixel[1] == colour[1] && pixel[2] == colour[2];
}

// The colour of show pixel `index` across the stripes.
const Colour& stripeColour(int index) { return index % 2 ? oddColour : evenColour; }

// Single-pixel stripes drawn into the show's corner of a display this high
// (rows top-down in the returned frame, as the display is read).
std::vector<std::uint8_t> drawStripes(Stripes stripes, int displayHeight) {
  std::vector<std::uint8_t> rgb(static_cast<size_t>(showWidth) * showHeight * 3);
  for (int y = 0; y < showHeight; ++y) {
    for (int x = 0; x < showWidth; ++x) {
      const Colour& colour = stripeColour(stripes == Stripes::vertical ? x : y);
      std::memcpy(&rgb[(static_cast<size_t>(y) * showWidth + x) * 3], colour.data(), 3);
    }
  }
  drawIntoCorner(rgb, displayHeight);
  return rgb;
}

// Each show pixel's share of one line of display pixels across the stripes,
// in display pixels: a pixel of one show pixel counts whole to it, a
// blended one is split between its two by its measured colour.
std::vector<double> sharesOfLine(const std::vector<std::uint8_t>& display, const EvenCase& c, const EvenScale& scale,
                                 int line) {
  const bool across = c.stripes == Stripes::vertical;
  const ScreenArea& area = scale.area;
  const int top = c.height - area.y - area.height;
  const int length = across ? area.width : area.height;
  std::vector<double> shares(across ? showWidth : showHeight, 0.0);
  for (int d = 0; d < length; ++d) {
    // Down the display for horizontal stripes; GL's rows, and so the
    // samples, count from the bottom.
    const int x = across ? area.x + d : area.x + line;
    const int y = across ? top + line : top + area.height - 1 - d;
    const std::uint8_t* pixel = at(display, c.width, x, y);
    const present_reference::Sample s =
        present_reference::sampleAt(d, scale, length, across ? scale.wholeWidth : scale.wholeHeight);
    const int first = across ? s.first : showHeight - 1 - s.first;
    const int second = across ? s.second : showHeight - 1 - s.second;
    if (first == second) {
      shares[first] += 1.0;
      continue;
    }
    const Colour& from = stripeColour(first);
    const Colour& to = stripeColour(second);
    const double weight = (pixel[0] - from[0]) / static_cast<double>(to[0] - from[0]);
    shares[first] += 1.0 - weight;
    shares[second] += weight;
  }
  return shares;
}

std::string caseName(const EvenCase& c) {
  return std::to_string(c.width) + "x" + std::to_string(c.height) +
         (c.stripes == Stripes::vertical ? " vertical" : " horizontal") +
         (c.scaling == ShowScaling::wholeOnly ? " whole" : " original");
}

class EvenPresent : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    opened = openOffscreenHost(host, largestWidth, largestHeight);
  }
  static void TearDownTestSuite() {
    showPresenter = ShowPresenter{};
    closeOffscreenHost(host);
  }
  void SetUp() override { ASSERT_TRUE(opened) << host.error; }
  static OffscreenHost host;
  static bool opened;
};

OffscreenHost EvenPresent::host;
bool EvenPresent::opened = false;

// In this order the whole multiple changes from case to case (2, 4, 1), so
// the presenter remakes its first step's picture each time.
const EvenCase evenCases[] = {
    {1920, 1080, Stripes::vertical, ShowScaling::even},
    {3840, 2160, Stripes::vertical, ShowScaling::even},
    {1366, 768, Stripes::vertical, ShowScaling::even},
    {1920, 1080, Stripes::horizontal, ShowScaling::even},
    {3840, 2160, Stripes::horizontal, ShowScaling::even},
    {1366, 768, Stripes::horizontal, ShowScaling::even},
    {1920, 1080, Stripes::vertical, ShowScaling::wholeOnly},
    {3840, 2160, Stripes::horizontal, ShowScaling::wholeOnly},
    {1366, 768, Stripes::vertical, ShowScaling::wholeOnly},
    {1366, 768, Stripes::horizontal, ShowScaling::wholeOnly},
};

TEST_F(EvenPresent, EveryShowPixelCoversTheSameShareOfTheDisplay) {
  for (const EvenCase& c : evenCases) {
    SCOPED_TRACE(caseName(c));
    choosePresentScaling(c.scaling);
    startPresenter(c.width, c.height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f); // white everywhere: the bars must be made black
    glClear(GL_COLOR_BUFFER_BIT);
    beginPresentedFrame();
    const std::vector<std::uint8_t> show = drawStripes(c.stripes, c.height);
    presentFrame();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    std::vector<std::uint8_t> display(static_cast<size_t>(c.width) * c.height * 3);
    readFrameRgb(c.width, c.height, display.data());

    // The picture is the show's, scaled in the two steps, with black bars.
    const present_reference::Mismatch m = present_reference::comparePresented(show, display, c.width, c.height,
                                                                              c.scaling);
    EXPECT_EQ(m.areaPixels, 0) << "first at " << m.firstX << "," << m.firstY;
    EXPECT_EQ(m.barPixels, 0) << "first at " << m.firstX << "," << m.firstY;

    // Every line across the stripes gives each show pixel the same share,
    // the scale (the edges' two apart: they meet no seam on one side).
    const EvenScale& scale = showPresenter.scale;
    const bool across = c.stripes == Stripes::vertical;
    const double expected = across ? scale.area.width / double(showWidth) : scale.area.height / double(showHeight);
    const int lines = across ? scale.area.height : scale.area.width;
    double worst = 0.0;
    int worstPixel = -1;
    for (int line = 0; line < lines; ++line) {
      const std::vector<double> shares = sharesOfLine(display, c, scale, line);
      for (size_t i = 1; i + 1 < shares.size(); ++i) {
        if (std::fabs(shares[i] - expected) > worst) {
          worst = std::fabs(shares[i] - expected);
          worstPixel = static_cast<int>(i);
        }
      }
    }
    EXPECT_LE(worst, shareTolerance) << "show pixel " << worstPixel << " of " << expected << " display pixels";

    // Whole multiples only: no blend anywhere, every pixel a colour of the
    // show or black, and black exactly outside the area.
    if (c.scaling == ShowScaling::wholeOnly) {
      EXPECT_FALSE(scale.smooth);
      EXPECT_EQ(worst, 0.0);
      long blended = 0;
      long blackInside = 0;
      const int top = c.height - scale.area.y - scale.area.height;
      for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
          const std::uint8_t* pixel = at(display, c.width, x, y);
          const bool black = isColour(pixel, Colour{0, 0, 0});
          if (!black && !isColour(pixel, oddColour) && !isColour(pixel, evenColour)) ++blended;
          const bool inside = x >= scale.area.x && x < scale.area.x + scale.area.width && y >= top &&
                              y < top + scale.area.height;
          if (black && inside) ++blackInside;
        }
      }
      EXPECT_EQ(blended, 0);
      EXPECT_EQ(blackInside, 0);
    }
    stopPresenter();
  }
}

// The whole-multiple step alone would already be even; the smooth step must
// actually reach the 4:3 area, on all four of its edges.
TEST_F(EvenPresent, TheOriginalPictureFillsTheFourThreeArea) {
  const EvenCase c{1920, 1080, Stripes::vertical, ShowScaling::even};
  choosePresentScaling(c.scaling);
  startPresenter(c.width, c.height);
  beginPresentedFrame();
  drawStripes(c.stripes, c.height);
  presentFrame();
  std::vector<std::uint8_t> display(static_cast<size_t>(c.width) * c.height * 3);
  readFrameRgb(c.width, c.height, display.data());
  stopPresenter();
  const ScreenArea area = fitShowArea(c.width, c.height);
  EXPECT_EQ(showPresenter.scale.area.x, area.x);
  EXPECT_EQ(showPresenter.scale.area.width, area.width);
  const struct {
    int x, y;
    bool black;
  } probes[] = {
      {area.x - 1, 540, true},          {area.x, 540, false},
      {area.x + area.width - 1, 540, false}, {area.x + area.width, 540, true},
      {960, 0, false},                  {960, 1079, false},
  };
  for (const auto& p : probes) {
    EXPECT_EQ(isColour(at(display, c.width, p.x, p.y), Colour{0, 0, 0}), p.black) << p.x << "," << p.y;
  }
}

// The display presented the original picture's way, in one pass or in the
// two steps.
std::vector<std::uint8_t> presentBusyPicture(int width, int height, bool onePass) {
  showPresenter.onePass = onePass;
  choosePresentScaling(ShowScaling::even);
  startPresenter(width, height);
  beginPresentedFrame();
  drawBusyPattern(height);
  presentFrame();
  std::vector<std::uint8_t> display(static_cast<size_t>(width) * height * 3);
  readFrameRgb(width, height, display.data());
  stopPresenter();
  return display;
}

// The one pass against the two steps it replaces, on the displays the two
// steps' multiples differ on (2, 4 and 1 with a shrink-free smooth step).
// A pixel inside a show pixel's square is that show pixel's colour either
// way; at a seam both blend the same two texels by the same share, each
// with the renderer's 8-bit weights, the two steps once more through the
// first step's copy: a level or two apart there, never more than a few.
TEST_F(EvenPresent, OnePassGivesTheTwoStepsPicture) {
  showPresenter.findGlFunction = findOffscreenGlFunction;
  constexpr int mostLevelsOff = 3;
  const struct {
    int width, height;
  } displays[] = {{1920, 1080}, {3840, 2160}, {1366, 768}};
  for (const auto& d : displays) {
    SCOPED_TRACE(std::to_string(d.width) + "x" + std::to_string(d.height));
    const auto twoSteps = presentBusyPicture(d.width, d.height, false);
    EXPECT_FALSE(readySharpScaling()) << "onePass off must take the two steps";
    const auto onePass = presentBusyPicture(d.width, d.height, true);
    ASSERT_TRUE(readySharpScaling()) << "llvmpipe runs GLSL: the one pass must be taken";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    long long total = 0;
    int most = 0;
    long long offPixels = 0;
    for (std::size_t i = 0; i < onePass.size(); ++i) {
      const int off = std::abs(onePass[i] - twoSteps[i]);
      total += off;
      most = std::max(most, off);
      offPixels += off > 0 ? 1 : 0;
    }
    const double mean = static_cast<double>(total) / static_cast<double>(onePass.size());
    EXPECT_LT(mean, 1.0);
    EXPECT_LE(most, mostLevelsOff);
    // And the one pass is the original picture, not some other smoothing:
    // the reference the two steps are held to holds it too.
    const auto show = drawBusyPattern(d.height); // the same pixels, for the reference
    const present_reference::Mismatch m = present_reference::comparePresented(show, onePass, d.width, d.height);
    EXPECT_EQ(m.areaPixels, 0) << "first at " << m.firstX << "," << m.firstY;
    EXPECT_EQ(m.barPixels, 0) << "first at " << m.firstX << "," << m.firstY;
    std::printf("%dx%d: one pass against two steps: mean %.4f levels, most %d, %lld channels differ\n", d.width,
                d.height, mean, most, offPixels);
  }
  showPresenter = ShowPresenter{};
}

} // namespace
