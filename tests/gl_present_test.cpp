// The full-screen window: the show drawn as in a 640 x 480 window, then
// scaled evenly into the largest 4:3 area of the display (a whole multiple by
// the nearest pixel, then smoothly the rest of the way) with black bars, with
// every piece of GL state given back. Whole runs go through vorexframes (the
// show's state is program-wide); the presenter's own steps run in this
// process on a 1280 x 1024 window (the test's X server is that size), as on
// displays of that size and of a smaller one in its lower left.
#define GL_GLEXT_PROTOTYPES // glWindowPos2i
#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "capture_fixture.h"
#include "host/shared/display.h"
#include "host/shared/frame_readback.h"
#include "host/picture/present.h"
#include "corner_pixels.h"
#include "present_reference.h"

using namespace capture_fixture;

namespace {

// ---- Whole show runs ----------------------------------------------------

struct DisplayCase {
  const char* name;
  const char* host; // vorexframes --host
  int width;
  int height;
};

// Two frames a second keep each run short (every frame up to the last is
// run): 10 clouds, 90 picture with fountain A, 120 picture with models, 176
// fountain B, 240 plasma, 320 wire-frames and mesh, 400 closing picture.
constexpr int showFps = 2;
const std::vector<int> showFrames = {10, 90, 120, 176, 240, 320, 400};

std::string frameList() {
  std::string list;
  for (int n : showFrames) list += (list.empty() ? "" : ",") + std::to_string(n);
  return list;
}

class PresentedShow : public ::testing::TestWithParam<DisplayCase> {
protected:
  // The windowed program's frames, rendered once for every case.
  static void SetUpTestSuite() {
    folder = new testing_support::TempDir;
    const Outcome window =
        runCommand(vorexframes + " --host window --fps " + std::to_string(showFps) + " --size 640x480 --frames " +
                   frameList() + " --data '" + showDataFolder() + "' --out '" + folder->file("window_") + "'");
    windowStatus = window.status;
    windowOutput = window.output;
  }
  static void TearDownTestSuite() {
    delete folder;
    folder = nullptr;
  }
  static testing_support::TempDir* folder;
  static int windowStatus;
  static std::string windowOutput;
};

testing_support::TempDir* PresentedShow::folder = nullptr;
int PresentedShow::windowStatus = -1;
std::string PresentedShow::windowOutput;

TEST_P(PresentedShow, FourThreeAreaHoldsTheWindowFrameScaledAndBarsAreBlack) {
  const DisplayCase& c = GetParam();
  ASSERT_EQ(windowStatus, 0) << windowOutput;
  const std::string prefix = folder->file(std::string(c.name) + "_");
  const Outcome shown = runCommand(vorexframes + " --host " + c.host + " --fps " + std::to_string(showFps) +
                                   " --display " + std::to_string(c.width) + "x" + std::to_string(c.height) +
                                   " --frames " + frameList() + " --data '" + showDataFolder() + "' --out '" + prefix +
                                   "'");
  ASSERT_EQ(shown.status, 0) << shown.output;
  EXPECT_NE(shown.output.find("Renderer: llvmpipe"), std::string::npos) << shown.output;

  // Nothing stretched: the area is 4:3 to the pixel and touches two edges.
  const ScreenArea area = fitShowArea(c.width, c.height);
  EXPECT_LE(std::abs(area.width * 3 - area.height * 4), 4) << area.width << "x" << area.height;
  EXPECT_TRUE(area.width == c.width || area.height == c.height);

  for (int n : showFrames) {
    const auto show = readFile(folder->file("window_" + std::to_string(n) + ".rgb"));
    const auto display = readFile(prefix + std::to_string(n) + ".rgb");
    ASSERT_EQ(show.size(), static_cast<size_t>(showWidth) * showHeight * 3) << "frame " << n;
    ASSERT_EQ(display.size(), static_cast<size_t>(c.width) * c.height * 3) << "frame " << n;
    EXPECT_GT(colourCount(show), 16u) << "frame " << n << " is blank: the comparison would prove little";
    const present_reference::Mismatch m = present_reference::comparePresented(show, display, c.width, c.height);
    EXPECT_EQ(m.areaPixels, 0) << "frame " << n << ": first at " << m.firstX << "," << m.firstY;
    EXPECT_EQ(m.barPixels, 0) << "frame " << n << ": first at " << m.firstX << "," << m.firstY;
  }
}

INSTANTIATE_TEST_SUITE_P(Displays, PresentedShow,
                         ::testing::Values(DisplayCase{"wide1920x1080", "offscreen", 1920, 1080},
                                           DisplayCase{"square1280x1024", "window", 1280, 1024},
                                           DisplayCase{"tall1024x1280", "offscreen", 1024, 1280}),
                         [](const ::testing::TestParamInfo<DisplayCase>& info) { return info.param.name; });

// ---- The presenter's steps, in this process ---------------------------------

constexpr int windowWidth = 1280;
constexpr int windowHeight = 1024;

void openDisplayWindow() {
  static bool open = false;
  if (open) return;
  int argc = 1;
  char name[] = "gl_present_test";
  char* argv[] = {name, nullptr};
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowSize(windowWidth, windowHeight);
  glutInitWindowPosition(0, 0);
  glutCreateWindow("vorex");
  glutDisplayFunc([] {});
  glutMainLoopEvent();
  open = true;
}

// A display the presenter draws on: the window's own size, or a smaller one
// in its lower left (the presenter draws only there).
struct PresentCase {
  const char* name;
  int width;
  int height;
  ShowScaling scaling;
};

const PresentCase presentCases[] = {
    {"even1280x1024", 1280, 1024, ShowScaling::even},    // exactly x2: the nearest-pixel step alone
    {"even1024x768", 1024, 768, ShowScaling::even},      // x1, then smoothly to 1024 x 768
    {"whole1024x768", 1024, 768, ShowScaling::wholeOnly}, // x1 with wider bars
};

// The display as RGB, rows top-down.
std::vector<std::uint8_t> readDisplay(int width, int height) {
  std::vector<std::uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  readFrameRgb(width, height, rgb.data());
  return rgb;
}

class Presenter : public ::testing::TestWithParam<PresentCase> {
protected:
  void SetUp() override {
    openDisplayWindow();
    initGlState();
    choosePresentScaling(GetParam().scaling);
    startPresenter(GetParam().width, GetParam().height);
    reshape(GetParam().width, GetParam().height);
  }
  void TearDown() override {
    stopPresenter();
    showPresenter = ShowPresenter{};
  }
};

TEST_P(Presenter, ReshapeKeepsTheShowAt640x480InTheUpperLeftCorner) {
  const PresentCase& c = GetParam();
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[0], 0);
  EXPECT_EQ(viewport[1], c.height - showHeight);
  EXPECT_EQ(viewport[2], showWidth);
  EXPECT_EQ(viewport[3], showHeight);
  // gluPerspective puts f / aspect and f on the diagonal: aspect 4:3, not the display's.
  GLfloat projection[16] = {};
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  EXPECT_NEAR(projection[5] / projection[0], 640.0f / 480.0f, 1e-5f);
  EXPECT_EQ(showPresenter.displayWidth, c.width);
  EXPECT_EQ(showPresenter.displayHeight, c.height);
}

TEST_P(Presenter, TheScenesClearsStayInTheCorner) {
  const PresentCase& c = GetParam();
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  beginPresentedFrame();
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const auto rgb = readDisplay(c.width, c.height);
  long wrong = 0;
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const std::uint8_t* p = &rgb[(static_cast<size_t>(y) * c.width + x) * 3];
      const bool corner = x < showWidth && y < showHeight;
      const std::array<int, 3> want = corner ? std::array<int, 3>{255, 0, 0} : std::array<int, 3>{0, 255, 0};
      if (p[0] != want[0] || p[1] != want[1] || p[2] != want[2]) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_P(Presenter, ShowsTheCornerScaledWithBlackBars) {
  const PresentCase& c = GetParam();
  glDisable(GL_SCISSOR_TEST);
  glClearColor(1.0f, 1.0f, 1.0f, 1.0f); // white everywhere: the bars must be made black
  glClear(GL_COLOR_BUFFER_BIT);
  // Twice: the second present reuses the textures the first made.
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    beginPresentedFrame();
    const auto show = drawBusyPattern(c.height);
    presentFrame();
    const present_reference::Mismatch m =
        present_reference::comparePresented(show, readDisplay(c.width, c.height), c.width, c.height, c.scaling);
    EXPECT_EQ(m.areaPixels, 0) << "first at " << m.firstX << "," << m.firstY;
    EXPECT_EQ(m.barPixels, 0) << "first at " << m.firstX << "," << m.firstY;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

TEST(PresenterOff, NotPresentingDrawsNothing) {
  openDisplayWindow();
  stopPresenter();
  showPresenter = ShowPresenter{};
  glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  const auto before = readDisplay(windowWidth, windowHeight);
  beginPresentedFrame();
  presentFrame();
  EXPECT_EQ(differingPixels(before, readDisplay(windowWidth, windowHeight)), 0u);
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

// ---- GL state given back ------------------------------------------------------

struct StateRead {
  const char* name;
  GLenum what;
  int values; // how many numbers glGetFloatv gives for it
};

const StateRead stateReads[] = {
    {"GL_TEXTURE_BINDING_2D", GL_TEXTURE_BINDING_2D, 1},
    {"GL_TEXTURE_2D", GL_TEXTURE_2D, 1},
    {"GL_DEPTH_TEST", GL_DEPTH_TEST, 1},
    {"GL_CULL_FACE", GL_CULL_FACE, 1},
    {"GL_BLEND", GL_BLEND, 1},
    {"GL_BLEND_SRC", GL_BLEND_SRC, 1},
    {"GL_BLEND_DST", GL_BLEND_DST, 1},
    {"GL_ALPHA_TEST", GL_ALPHA_TEST, 1},
    {"GL_ALPHA_TEST_FUNC", GL_ALPHA_TEST_FUNC, 1},
    {"GL_ALPHA_TEST_REF", GL_ALPHA_TEST_REF, 1},
    {"GL_LIGHTING", GL_LIGHTING, 1},
    {"GL_FOG", GL_FOG, 1},
    {"GL_SCISSOR_TEST", GL_SCISSOR_TEST, 1},
    {"GL_SCISSOR_BOX", GL_SCISSOR_BOX, 4},
    {"GL_VIEWPORT", GL_VIEWPORT, 4},
    {"GL_MATRIX_MODE", GL_MATRIX_MODE, 1},
    {"GL_MODELVIEW_MATRIX", GL_MODELVIEW_MATRIX, 16},
    {"GL_PROJECTION_MATRIX", GL_PROJECTION_MATRIX, 16},
    {"GL_TEXTURE_MATRIX", GL_TEXTURE_MATRIX, 16},
    {"GL_MODELVIEW_STACK_DEPTH", GL_MODELVIEW_STACK_DEPTH, 1},
    {"GL_PROJECTION_STACK_DEPTH", GL_PROJECTION_STACK_DEPTH, 1},
    {"GL_TEXTURE_STACK_DEPTH", GL_TEXTURE_STACK_DEPTH, 1},
    {"GL_ATTRIB_STACK_DEPTH", GL_ATTRIB_STACK_DEPTH, 1},
    {"GL_CURRENT_COLOR", GL_CURRENT_COLOR, 4},
    {"GL_CURRENT_TEXTURE_COORDS", GL_CURRENT_TEXTURE_COORDS, 4},
    {"GL_SHADE_MODEL", GL_SHADE_MODEL, 1},
    {"GL_COLOR_CLEAR_VALUE", GL_COLOR_CLEAR_VALUE, 4},
    {"GL_DEPTH_CLEAR_VALUE", GL_DEPTH_CLEAR_VALUE, 1},
    {"GL_DEPTH_FUNC", GL_DEPTH_FUNC, 1},
    {"GL_DEPTH_WRITEMASK", GL_DEPTH_WRITEMASK, 1},
    {"GL_COLOR_WRITEMASK", GL_COLOR_WRITEMASK, 4},
    {"GL_POLYGON_MODE", GL_POLYGON_MODE, 2},
    {"GL_FRONT_FACE", GL_FRONT_FACE, 1},
    {"GL_READ_BUFFER", GL_READ_BUFFER, 1},
    {"GL_DRAW_BUFFER", GL_DRAW_BUFFER, 1},
    {"GL_UNPACK_ALIGNMENT", GL_UNPACK_ALIGNMENT, 1},
    {"GL_PERSPECTIVE_CORRECTION_HINT", GL_PERSPECTIVE_CORRECTION_HINT, 1},
    {"GL_LINE_WIDTH", GL_LINE_WIDTH, 1},
};

std::vector<float> readState() {
  std::vector<float> all;
  for (const StateRead& read : stateReads) {
    std::array<float, 16> values{};
    glGetFloatv(read.what, values.data());
    all.insert(all.end(), values.begin(), values.begin() + read.values);
  }
  GLint env = 0;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
  all.push_back(static_cast<float>(env));
  // The scenes' bound texture keeps its own filtering.
  GLint filter = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
  all.push_back(static_cast<float>(filter));
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
  all.push_back(static_cast<float>(filter));
  return all;
}

std::string firstDifference(const std::vector<float>& a, const std::vector<float>& b) {
  size_t at = 0;
  for (const StateRead& read : stateReads) {
    for (int i = 0; i < read.values; ++i, ++at) {
      if (a[at] != b[at]) {
        return std::string(read.name) + "[" + std::to_string(i) + "]: " + std::to_string(a[at]) + " then " +
               std::to_string(b[at]);
      }
    }
  }
  for (; at < a.size(); ++at) {
    if (a[at] != b[at]) return "texture environment or the bound texture's filter";
  }
  return "";
}

// State as a scene might leave it, far from the defaults, in two variants.
void leaveSceneState(int variant) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  const std::uint8_t texel[4] = {10, 20, 30, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, variant ? GL_LINEAR : GL_NEAREST);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, variant ? GL_MODULATE : GL_DECAL);
  if (variant) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_EQUAL, 1.0f);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glShadeModel(GL_SMOOTH);
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glLineWidth(3.0f);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  }
  glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
  glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
  glTexCoord2f(0.7f, 0.3f);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glScalef(2.0f, 3.0f, 1.0f);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(245.0, 1.3, 0.1, 100.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(1.0f, -2.0f, -5.0f);
  glRotatef(33.0f, 0.0f, 1.0f, 0.0f);
  if (!variant) glMatrixMode(GL_PROJECTION); // a scene may end in either mode
}

TEST_P(Presenter, GivesBackEveryPieceOfGlState) {
  for (int variant = 0; variant < 2; ++variant) {
    SCOPED_TRACE(variant);
    initGlState();
    reshape(GetParam().width, GetParam().height);
    beginPresentedFrame();
    leaveSceneState(variant);
    const std::vector<float> before = readState();
    presentFrame();
    const std::vector<float> after = readState();
    EXPECT_EQ(firstDifference(before, after), "");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glDepthMask(GL_TRUE);
  glMatrixMode(GL_MODELVIEW);
}

INSTANTIATE_TEST_SUITE_P(Displays, Presenter, ::testing::ValuesIn(presentCases),
                         [](const ::testing::TestParamInfo<PresentCase>& info) { return info.param.name; });

} // namespace
