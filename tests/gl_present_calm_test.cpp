// The calmer picture: each shown frame blended with the ones shown before,
// by demo time, on the offscreen host. Off, it makes no GL call and frames
// are untouched; on, a flicker is evened out, a step is followed the same
// way at any frame rate, a still picture is reached, seeks start afresh, and
// every piece of GL state is given back. Then the flash measurement itself:
// the show's flashing stretch fails it, and passes it calmed.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "capture_fixture.h"
#include "host/picture/present_calm.h"
#include "platforms/linux/offscreen/offscreen.h"

// The calls the calmer picture makes first on every path that does anything
// (state read, texture bound, copied, drawn): counted, through the linker's
// --wrap (tests/CMakeLists.txt), to show that off it makes none.
namespace {
int glCalls = 0;
}

extern "C" {
GLboolean __real_glIsEnabled(GLenum cap);
void __real_glGetIntegerv(GLenum name, GLint* values);
void __real_glBindTexture(GLenum target, GLuint texture);
void __real_glCopyTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y,
                                GLsizei width, GLsizei height);
void __real_glViewport(GLint x, GLint y, GLsizei width, GLsizei height);
void __real_glBegin(GLenum mode);

GLboolean __wrap_glIsEnabled(GLenum cap) {
  ++glCalls;
  return __real_glIsEnabled(cap);
}
void __wrap_glGetIntegerv(GLenum name, GLint* values) {
  ++glCalls;
  __real_glGetIntegerv(name, values);
}
void __wrap_glBindTexture(GLenum target, GLuint texture) {
  ++glCalls;
  __real_glBindTexture(target, texture);
}
void __wrap_glCopyTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y,
                                GLsizei width, GLsizei height) {
  ++glCalls;
  __real_glCopyTexSubImage2D(target, level, xoffset, yoffset, x, y, width, height);
}
void __wrap_glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
  ++glCalls;
  __real_glViewport(x, y, width, height);
}
void __wrap_glBegin(GLenum mode) {
  ++glCalls;
  __real_glBegin(mode);
}
}

namespace {

using Frame = std::vector<std::uint8_t>; // RGB, rows top-down

constexpr int width = 64;
constexpr int height = 48;
const ScreenArea wholeArea{0, 0, width, height};

// Eight-bit blending rounds each kept step; the average then stays within
// a few levels of the exact curve.
constexpr int levelTolerance = 4;
// A kept step moves a still picture's level by share x difference, which
// eight-bit blending may cut off (llvmpipe does) while that is below one
// level: the picture can stall up to 1 / share levels short of it.
const int stallLevels = static_cast<int>(std::ceil(1.0 / calmShare(calmKeepStep)));

struct Rgb {
  int r, g, b;
};

// A rectangle in GL's counting from the lower left, cleared to a colour.
void fill(const ScreenArea& area, Rgb colour) {
  glEnable(GL_SCISSOR_TEST);
  glScissor(area.x, area.y, area.width, area.height);
  glClearColor(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

void fillAll(int level) { fill(wholeArea, {level, level, level}); }

// Four quarters of different colours, none of them black or white.
void drawQuarters() {
  fill({0, 0, width / 2, height / 2}, {10, 20, 30});
  fill({width / 2, 0, width / 2, height / 2}, {250, 128, 3});
  fill({0, height / 2, width / 2, height / 2}, {77, 200, 140});
  fill({width / 2, height / 2, width / 2, height / 2}, {180, 60, 220});
}

class CalmPicture : public ::testing::Test {
protected:
  static void SetUpTestSuite() { opened = openOffscreenHost(host, width, height); }
  static void TearDownTestSuite() { closeOffscreenHost(host); }
  void SetUp() override {
    ASSERT_TRUE(opened) << host.error;
    chooseCalmPicture(false);
  }
  void TearDown() override {
    chooseCalmPicture(false);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
  static Frame read() {
    Frame frame(static_cast<size_t>(width) * height * 3);
    readOffscreenPixels(host, frame.data());
    return frame;
  }
  // The red level in the middle of the frame.
  static int middle() {
    const Frame frame = read();
    return frame[(static_cast<size_t>(height / 2) * width + width / 2) * 3];
  }
  static OffscreenHost host;
  static bool opened;
};

OffscreenHost CalmPicture::host;
bool CalmPicture::opened = false;

TEST(CalmShare, FollowsTheTimeConstantTheSameWhateverTheSteps) {
  EXPECT_EQ(calmShare(0.0), 0.0);
  EXPECT_EQ(calmShare(-1.0), 0.0);
  EXPECT_NEAR(calmShare(calmTimeConstant), 1.0 - std::exp(-1.0), 1e-12);
  EXPECT_GT(calmShare(10 * calmTimeConstant), 0.9999);
  // Two steps keep what one step of their sum keeps: the frame rate does
  // not change how quickly the picture follows.
  for (double step : {1.0 / 200, 1.0 / 60, 1.0 / 30, 0.1}) {
    SCOPED_TRACE(step);
    EXPECT_NEAR((1.0 - calmShare(step)) * (1.0 - calmShare(step)), 1.0 - calmShare(2 * step), 1e-12);
    EXPECT_LT(calmShare(step), calmShare(2 * step));
  }
  // Kept steps move at least a sixth of the way (see calmKeepStep).
  EXPECT_GT(calmShare(calmKeepStep), 1.0 / 6.0);
}

TEST_F(CalmPicture, OffMakesNoGlCallAndLeavesFramesAsDrawn) {
  // Never chosen, then chosen and dropped again (its texture then exists).
  for (bool wasOn : {false, true}) {
    SCOPED_TRACE(wasOn ? "after being on" : "never on");
    if (wasOn) {
      chooseCalmPicture(true);
      for (int n = 0; n < 3; ++n) {
        fillAll(n % 2 == 0 ? 0 : 255);
        calmShownFrame(wholeArea, 5.0 + n / 60.0);
      }
      chooseCalmPicture(false);
    }
    for (int n = 0; n < 6; ++n) {
      if (n % 2 == 0) drawQuarters();
      else fillAll(n * 40);
      const Frame drawn = read();
      glCalls = 0;
      calmShownFrame(wholeArea, 10.0 + n / 60.0);
      EXPECT_EQ(glCalls, 0) << "frame " << n;
      EXPECT_TRUE(read() == drawn) << "frame " << n;
    }
  }
  EXPECT_FALSE(calmPicture());
}

// Black and white in turns, every frame: the first is shown as drawn, every
// later one calmed to a grey, never white again, around the middle. Where
// every frame is kept (frames at least calmKeepStep apart) each one is a
// grey strictly between, and the swing settles to one frame's share of the
// flicker; closer frames are blended with the last kept one, which moves in
// steps of at most a kept step's share.
TEST_F(CalmPicture, AFlickerIsShownAsASteadyGrey) {
  for (int fps : {30, 60, 144, 200}) {
    SCOPED_TRACE(std::to_string(fps) + " fps");
    chooseCalmPicture(true);
    ASSERT_TRUE(calmPicture());
    const double step = 1.0 / fps;
    const bool everyFrameKept = step >= calmKeepStep;
    const double frameShare = calmShare(step);
    int lowest = 255;
    int highest = 0;
    double sum = 0.0;
    int settled = 0;
    for (int n = 0; n <= fps; ++n) {
      fillAll(n % 2 == 0 ? 0 : 255);
      calmShownFrame(wholeArea, 20.0 + n * step);
      const int shown = middle();
      if (n == 0) {
        EXPECT_EQ(shown, 0);
        continue;
      }
      EXPECT_LT(shown, 255 - 2 * levelTolerance) << "frame " << n;
      if (everyFrameKept) {
        EXPECT_GT(shown, 2 * levelTolerance) << "frame " << n;
      }
      if (n * step >= 0.5) {
        lowest = std::min(lowest, shown);
        highest = std::max(highest, shown);
        sum += shown;
        ++settled;
      }
    }
    ASSERT_GT(settled, 0);
    EXPECT_NEAR(sum / settled, 127.5, 6.0);
    const double swing = everyFrameKept ? 255.0 * frameShare / (2.0 - frameShare)
                                        : 255.0 * 2.0 * calmShare(calmKeepStep + step);
    EXPECT_LE(highest - lowest, swing + levelTolerance) << lowest << " to " << highest;
  }
}

// Black, then white from the next frame on: at every frame the shown level
// is that of the same moment on one curve, 1 - exp(-t / calmTimeConstant),
// at any frame rate.
TEST_F(CalmPicture, AStepIsFollowedTheSameAtAnyFrameRate) {
  for (int fps : {24, 30, 60, 144, 200}) {
    SCOPED_TRACE(std::to_string(fps) + " fps");
    chooseCalmPicture(true);
    const double start = 40.0;
    for (int n = 0; n * 1.0 / fps <= 0.4; ++n) {
      const double after = n * 1.0 / fps;
      fillAll(n == 0 ? 0 : 255);
      calmShownFrame(wholeArea, start + after);
      const double expected = 255.0 * calmShare(after);
      EXPECT_NEAR(middle(), expected, levelTolerance) << "at " << after << " s";
    }
  }
}

// However close the frames, a still picture is reached to within a few
// levels (calmKeepStep): eight-bit steps of a few per cent would stall far
// from it.
TEST_F(CalmPicture, AStillPictureIsReached) {
  for (int fps : {60, 200, 500}) {
    SCOPED_TRACE(std::to_string(fps) + " fps");
    chooseCalmPicture(true);
    fillAll(0);
    calmShownFrame(wholeArea, 60.0);
    drawQuarters();
    const Frame drawn = read();
    for (int n = 1; n <= fps; ++n) {
      drawQuarters();
      calmShownFrame(wholeArea, 60.0 + n * 1.0 / fps);
    }
    const Frame shown = read();
    int worst = 0;
    for (size_t i = 0; i < drawn.size(); ++i) worst = std::max(worst, std::abs(drawn[i] - shown[i]));
    EXPECT_LE(worst, stallLevels);
  }
}

struct JumpCase {
  const char* name;
  double jump;    // from the last frame's time, seconds
  bool afresh;    // a seek: the frame is shown as drawn
};

// After a second of white over a black start, a grey frame at a jump in
// time, then a white one a 60th of a second on: a seek shows the grey as
// drawn and the white blended with that grey, not with what came before.
TEST_F(CalmPicture, SeeksStartAfresh) {
  const JumpCase cases[] = {
      {"a frame back", -1.0 / 60, true},
      {"ten seconds back", -10.0, true},
      {"past a second on", 1.5, true},
      {"the same time again", 0.0, false},
      {"a frame on", 1.0 / 60, false},
  };
  constexpr int grey = 100;
  for (const JumpCase& c : cases) {
    SCOPED_TRACE(c.name);
    chooseCalmPicture(true);
    double seconds = 80.0;
    fillAll(0);
    calmShownFrame(wholeArea, seconds);
    for (int n = 0; n < 6; ++n) {
      seconds += 1.0 / 60;
      fillAll(255);
      calmShownFrame(wholeArea, seconds);
    }
    const int before = middle();
    seconds += c.jump;
    fillAll(grey);
    calmShownFrame(wholeArea, seconds);
    const int atJump = middle();
    if (c.afresh) {
      EXPECT_EQ(atJump, grey);
    } else {
      // Blended with the picture before: brighter than the grey drawn.
      EXPECT_GT(atJump, grey + 20) << "before " << before;
    }
    seconds += 1.0 / 60;
    fillAll(255);
    calmShownFrame(wholeArea, seconds);
    const double expected = atJump + (255 - atJump) * calmShare(1.0 / 60);
    EXPECT_NEAR(middle(), expected, levelTolerance) << "shown at the jump " << atJump;
  }
}

// Choosing it again, or calming another part of the buffer, starts afresh;
// the rest of the buffer is never touched.
TEST_F(CalmPicture, AnotherAreaOrAFreshChoiceStartsAfresh) {
  chooseCalmPicture(true);
  fillAll(255);
  calmShownFrame(wholeArea, 100.0);
  fillAll(0);
  calmShownFrame(wholeArea, 100.0 + 1.0 / 60);
  EXPECT_GT(middle(), 0); // blended: the next checks mean something

  chooseCalmPicture(true);
  fillAll(0);
  calmShownFrame(wholeArea, 100.0 + 2.0 / 60);
  EXPECT_EQ(middle(), 0);

  const ScreenArea part{8, 6, 40, 30};
  fillAll(255);
  fill(part, {30, 60, 90});
  const Frame drawn = read();
  calmShownFrame(part, 100.0 + 3.0 / 60);
  EXPECT_TRUE(read() == drawn) << "a new area is shown as drawn";
  fillAll(255);
  fill(part, {200, 60, 90});
  calmShownFrame(part, 100.0 + 4.0 / 60);
  const Frame shown = read();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int glY = height - 1 - y;
      const bool inside = x >= part.x && x < part.x + part.width && glY >= part.y && glY < part.y + part.height;
      const std::uint8_t* pixel = &shown[(static_cast<size_t>(y) * width + x) * 3];
      if (inside) {
        ASSERT_NEAR(pixel[0], 30 + 170 * calmShare(1.0 / 60), levelTolerance) << x << "," << y;
        ASSERT_EQ(pixel[1], 60) << x << "," << y;
      } else {
        ASSERT_EQ(pixel[0], 255) << x << "," << y;
        ASSERT_EQ(pixel[1], 255) << x << "," << y;
      }
    }
  }
}

// Everything the scenes may have set, read before and after: the start of
// the average and a blended frame both give it all back.
struct GlState {
  GLboolean switches[9];
  GLint texture, textureMode, blendSource, blendTarget, matrixMode;
  GLint viewport[4], scissor[4];
  GLboolean colourMask[4];
  GLfloat colour[4];
  GLfloat modelview[16], projection[16], textureMatrix[16];

  bool operator==(const GlState& o) const {
    return std::equal(std::begin(switches), std::end(switches), o.switches) && texture == o.texture &&
           textureMode == o.textureMode && blendSource == o.blendSource && blendTarget == o.blendTarget &&
           matrixMode == o.matrixMode && std::equal(viewport, viewport + 4, o.viewport) &&
           std::equal(scissor, scissor + 4, o.scissor) && std::equal(colourMask, colourMask + 4, o.colourMask) &&
           std::equal(colour, colour + 4, o.colour) && std::equal(modelview, modelview + 16, o.modelview) &&
           std::equal(projection, projection + 16, o.projection) &&
           std::equal(textureMatrix, textureMatrix + 16, o.textureMatrix);
  }
};

GlState readGlState() {
  GlState s{};
  const GLenum switches[] = {GL_BLEND,    GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_ALPHA_TEST, GL_CULL_FACE,
                             GL_LIGHTING, GL_FOG,        GL_STENCIL_TEST, GL_TEXTURE_2D};
  for (int i = 0; i < 9; ++i) s.switches[i] = glIsEnabled(switches[i]);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.texture);
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &s.textureMode);
  glGetIntegerv(GL_BLEND_SRC, &s.blendSource);
  glGetIntegerv(GL_BLEND_DST, &s.blendTarget);
  glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
  glGetIntegerv(GL_VIEWPORT, s.viewport);
  glGetIntegerv(GL_SCISSOR_BOX, s.scissor);
  glGetBooleanv(GL_COLOR_WRITEMASK, s.colourMask);
  glGetFloatv(GL_CURRENT_COLOR, s.colour);
  glGetFloatv(GL_MODELVIEW_MATRIX, s.modelview);
  glGetFloatv(GL_PROJECTION_MATRIX, s.projection);
  glGetFloatv(GL_TEXTURE_MATRIX, s.textureMatrix);
  return s;
}

TEST_F(CalmPicture, EveryPieceOfGlStateIsGivenBack) {
  GLuint sceneTexture = 0;
  glGenTextures(1, &sceneTexture);
  chooseCalmPicture(true);
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n == 0 ? "the start" : "a blended frame");
    fillAll(n * 100);
    // A scene's leftovers, none of them the default.
    for (GLenum which : {GL_BLEND, GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_ALPHA_TEST, GL_CULL_FACE, GL_LIGHTING, GL_FOG,
                         GL_TEXTURE_2D}) {
      glEnable(which);
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glAlphaFunc(GL_GREATER, 0.9f);
    glBindTexture(GL_TEXTURE_2D, sceneTexture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glColor4f(0.25f, 0.5f, 0.75f, 0.125f);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glViewport(3, 4, 20, 10);
    glScissor(1, 2, 5, 6);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glScalef(2.0f, 3.0f, 1.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1.0f, 2.0f, 3.0f);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, 7.0, 0.0, 5.0, -1.0, 1.0);
    const GlState before = readGlState();
    calmShownFrame(wholeArea, 120.0 + n / 60.0);
    EXPECT_TRUE(readGlState() == before);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
  // The scissor, on throughout, held nothing back from the blend: 0, then
  // 100 and 200 drawn a 60th of a second apart.
  const double second = 100 * calmShare(1.0 / 60);
  EXPECT_NEAR(middle(), second + (200 - second) * calmShare(1.0 / 60), levelTolerance);
  // Back to the defaults the other tests start from.
  for (GLenum which : {GL_BLEND, GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_ALPHA_TEST, GL_CULL_FACE, GL_LIGHTING, GL_FOG,
                       GL_TEXTURE_2D}) {
    glDisable(which);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glDeleteTextures(1, &sceneTexture);
  glViewport(0, 0, width, height);
}

// ---- The measurement -------------------------------------------------------

// The closing sprites flash up to 4 times a second around 197 s; calmed,
// the same stretch keeps within 3. bench/flash_check.sh captures it small
// with vorexcap and counts the flashes; a few seconds each way.
TEST(CalmCapture, TheFlashingStretchPassesTheThresholdOnlyCalmed) {
  using namespace capture_fixture;
  ASSERT_TRUE(fileExists(binaryDir + "/data/data.txt")) << "build the vorexdata_set target";
  const std::string check = "bash '" + std::string(VOREX_SOURCE_DIR) + "/bench/flash_check.sh' '" + binaryDir +
                            "' --from 196 --to 198";
  const Outcome normal = runCommand(check);
  EXPECT_EQ(normal.status, 1) << normal.output;
  EXPECT_NE(normal.output.find("FAIL"), std::string::npos) << normal.output;
  EXPECT_NE(normal.output.find("up to 4"), std::string::npos) << normal.output;
  const Outcome calmed = runCommand(check + " --calm");
  EXPECT_EQ(calmed.status, 0) << calmed.output;
  EXPECT_NE(calmed.output.find("PASS"), std::string::npos) << calmed.output;
}

} // namespace
