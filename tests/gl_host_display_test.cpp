// Context report, default GL state, projection after reshape, frame counting
// and the end of the show: under the test's own X server.
#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/demo_state.h"
#include "host/shared/display.h"
#include "host/glut/frame_cycle.h"
#include "host/shared/frame_step.h"
#include "support.h"

namespace {

using testing_support::captureStdout;
using testing_support::ensureGlWindow;

TEST(HostDisplay, ContextReportTextsInOrder) {
  ensureGlWindow();
  const std::string report = captureStdout([] { printContextReport(); });
  GLint size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
  const std::string texture = "Texture   - " + std::to_string(size) + "x" + std::to_string(size) + "\n";
  // Line by line rather than one regular expression: libstdc++ matches
  // [^\n]* by recursion per character, and the extension list is long
  // enough to overflow the stack of a sanitizer build.
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < report.size();) {
    const std::size_t end = report.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(report.substr(start)); // an unterminated last line
      break;
    }
    lines.push_back(report.substr(start, end - start + 1));
    start = end + 1;
  }
  // A text ending in a line break is the whole line; the others begin it.
  const std::array<std::string, 8> expected = {"---------------\n", "GLUT Init..OK!\n", "Vendor    - ",
                                               "Renderer  - ",       "Version   - ",      texture,
                                               "Xtensions - ",       "---------------\n"};
  ASSERT_EQ(lines.size(), expected.size()) << report.substr(0, 400);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const std::string& line = lines[i];
    const bool whole = expected[i].back() == '\n';
    if (whole) {
      EXPECT_EQ(line, expected[i]) << "line " << i;
    } else {
      EXPECT_EQ(line.compare(0, expected[i].size(), expected[i]), 0) << "line " << i << ": " << line.substr(0, 80);
      EXPECT_EQ(line.back(), '\n') << "line " << i;
    }
  }
  EXPECT_NE(report.find(reinterpret_cast<const char*>(glGetString(GL_RENDERER))), std::string::npos);
  EXPECT_EQ(maxTextureSize, size);
  EXPECT_GT(size, 0);
}

TEST(HostDisplay, DefaultStateAfterInitGlState) {
  ensureGlWindow();
  // Disturb what initGlState must set, then set it again.
  glDisable(GL_TEXTURE_2D);
  glShadeModel(GL_SMOOTH);
  glDisable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  glBlendFunc(GL_ONE, GL_ZERO);
  glClearColor(1, 1, 1, 1);
  initGlState();

  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  GLint value = 0;
  glGetIntegerv(GL_SHADE_MODEL, &value);
  EXPECT_EQ(value, GL_FLAT);
  glGetIntegerv(GL_DEPTH_FUNC, &value);
  EXPECT_EQ(value, GL_LEQUAL);
  glGetIntegerv(GL_BLEND_SRC, &value);
  EXPECT_EQ(value, GL_SRC_ALPHA);
  glGetIntegerv(GL_BLEND_DST, &value);
  EXPECT_EQ(value, GL_ONE);
  glGetIntegerv(GL_CULL_FACE_MODE, &value);
  EXPECT_EQ(value, GL_BACK);
  glGetIntegerv(GL_FRONT_FACE, &value);
  EXPECT_EQ(value, GL_CCW);
  glGetIntegerv(GL_PERSPECTIVE_CORRECTION_HINT, &value);
  EXPECT_EQ(value, GL_FASTEST);
  std::array<GLfloat, 4> clear{};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear.data());
  EXPECT_FLOAT_EQ(clear[0], 0.0f);
  EXPECT_FLOAT_EQ(clear[1], 0.0f);
  EXPECT_FLOAT_EQ(clear[2], 0.4f);
  EXPECT_FLOAT_EQ(clear[3], 1.0f);
  GLfloat depth = 0;
  glGetFloatv(GL_DEPTH_CLEAR_VALUE, &depth);
  EXPECT_EQ(depth, 1.0f);
  // The buffers were cleared to the dark blue.
  const auto pixel = testing_support::readPixel(320, 240);
  EXPECT_EQ(pixel[0], 0);
  EXPECT_EQ(pixel[1], 0);
  EXPECT_NEAR(pixel[2], 102, 1);
}

std::array<GLfloat, 16> currentMatrix(GLenum which) {
  std::array<GLfloat, 16> m{};
  glGetFloatv(which, m.data());
  return m;
}

struct ReshapeCase {
  int width;
  int height;
  double aspect; // what the projection must use
};

TEST(HostDisplay, ReshapeSetsViewportAndA45DegreeProjection) {
  ensureGlWindow();
  const ReshapeCase cases[] = {
      {640, 480, 640.0 / 480.0},
      {800, 200, 4.0},
      {1, 1, 1.0},
      {300, 0, 300.0}, // a zero height counts as one pixel
  };
  for (const ReshapeCase& c : cases) {
    // A scene may have loaded any projection before.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(245.0, 1.0, 0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(1, 2, 3);
    glMatrixMode(GL_PROJECTION);

    reshape(c.width, c.height);

    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], c.width);
    EXPECT_EQ(viewport[3], c.height);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);

    const auto p = currentMatrix(GL_PROJECTION_MATRIX);
    const double f = 1.0 / std::tan(22.5 * M_PI / 180.0);
    EXPECT_NEAR(p[5], f, 1e-5) << c.width << "x" << c.height;
    EXPECT_NEAR(p[0], f / c.aspect, 1e-5) << c.width << "x" << c.height;
    const double n = 0.1f, far = 100.0;
    EXPECT_NEAR(p[10], (far + n) / (n - far), 1e-5);
    EXPECT_NEAR(p[14], 2 * far * n / (n - far), 1e-5);
    EXPECT_EQ(p[11], -1.0f);

    const auto mv = currentMatrix(GL_MODELVIEW_MATRIX);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(mv[i], (i % 5 == 0) ? 1.0f : 0.0f);
  }
  reshape(640, 480);
}

TEST(HostDisplay, EachShownFrameCountsOnce) {
  ensureGlWindow();
  resetDemoState();
  // The show began 50 s before this process did: every reading is at least
  // 50 s, exactly, however the clock ticks (a start taken from the clock and
  // rounded to a float could put the first reading a hair below 50).
  startTime = -50.0f;
  for (int i = 0; i < 3; ++i) {
    displayFrame();
    EXPECT_EQ(frameCount, i + 1);
    EXPECT_EQ(drawing, 0);
    EXPECT_GE(demoTime, 50.0f);
  }
  resetDemoState();
}

TEST(HostDisplayDeathTest, FrameAtTheEndOfTheShowEndsTheProcessWithStatusZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ensureGlWindow();
        resetDemoState();
        startTime = static_cast<float>(demoClock()) - 202.5f;
        displayFrame();
        std::exit(3); // not reached when the frame ends the show
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(HostDisplayDeathTest, FrameJustBeforeTheEndIsShownAndCounted) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ensureGlWindow();
        resetDemoState();
        startTime = static_cast<float>(demoClock()) - 201.0f;
        displayFrame();
        std::exit(frameCount == 1 && drawing == 0 ? 7 : 8);
      },
      ::testing::ExitedWithCode(7), "");
}

TEST(HostDisplayDeathTest, EscapeDestroysTheDisplayAndExitsWithStatusZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ensureGlWindow();
        keyPressed(27, 0, 0);
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "");
}

} // namespace
