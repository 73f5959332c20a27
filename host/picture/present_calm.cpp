// The calmer picture's drawing: the picture shown last is kept in a texture
// of the area's size and drawn over the new frame with the share the time
// between them gives, then the result is kept for the next frame. GL 1.1's
// fixed pipeline only, the scenes' state kept by the GL keeper.
#include "host/picture/present_calm.h"

#include <GL/gl.h>
// GL_CLAMP_TO_EDGE is past GL 1.1: the Windows gl.h stops there.
#include <GL/glext.h>

#include <cmath>

#include "host/picture/gl_keeper.h"
#include "host/picture/gl_steps.h"
#include "host/picture/present.h"

namespace {

struct CalmState {
  bool chosen = false;
  bool started = false; // the texture holds the picture shown last
  GLuint history = 0;   // that picture, the area's size
  int historyWidth = 0;
  int historyHeight = 0;
  ScreenArea area;          // where it was shown
  double keptAt = 0.0;      // demo time of the frame last kept
  double lastSeconds = 0.0; // demo time of the frame shown last
};

CalmState calm;

// The switches the blend turns off (the scenes set them as they need), and
// all else it changes.
constexpr GlKeptSet calmKept =
    glKeptSet({GL_BLEND, GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_ALPHA_TEST, GL_CULL_FACE, GL_LIGHTING, GL_FOG,
               GL_STENCIL_TEST, GL_TEXTURE_2D},
              keptBoundTexture | keptTextureMode | keptBlendFunction | keptMatrixMode | keptViewport |
                  keptColourMask | keptColour);

bool sameArea(const ScreenArea& a, const ScreenArea& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The texture for an area of this size: made, or made again at a new size.
// RGB, as the page's canvas has no alpha and a copy takes only what the
// buffer has. False where the GL cannot hold a texture that large: that
// area is shown as drawn.
bool readyHistory(const ScreenArea& area) {
  if (calm.history != 0 && calm.historyWidth == area.width && calm.historyHeight == area.height) return true;
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  if (area.width > largest || area.height > largest) return false;
  if (calm.history == 0) glGenTextures(1, &calm.history);
  glBindTexture(GL_TEXTURE_2D, calm.history);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, area.width, area.height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
  // One texel a pixel: the nearest is the pixel itself.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  calm.historyWidth = area.width;
  calm.historyHeight = area.height;
  return true;
}

// What is in the area now becomes the picture shown last (texture bound).
void keepShown(const ScreenArea& area, double seconds) {
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, area.x, area.y, area.width, area.height);
  calm.keptAt = seconds;
}

bool isSeek(double seconds) {
  return seconds < calm.lastSeconds || seconds - calm.lastSeconds > calmLongestStep;
}

} // namespace

void chooseCalmPicture(bool on) {
  calm.chosen = on;
  calm.started = false;
}

bool calmPicture() { return calm.chosen; }

double calmShare(double elapsed) { return elapsed <= 0.0 ? 0.0 : 1.0 - std::exp(-elapsed / calmTimeConstant); }

void calmShownFrame(const ScreenArea& area, double seconds) {
  if (!calm.chosen || area.width <= 0 || area.height <= 0) return;
  const GlStateKeeper kept(calmKept);
  const bool afresh = !calm.started || !sameArea(area, calm.area) || isSeek(seconds);
  if (!readyHistory(area)) {
    calm.started = false;
    return;
  }
  glBindTexture(GL_TEXTURE_2D, calm.history);
  calm.lastSeconds = seconds;
  if (afresh) {
    keepShown(area, seconds);
    calm.area = area;
    calm.started = true;
    return;
  }

  // The picture shown last over the new frame, with the new frame's share
  // left to show through; the destination's alpha is left as it was.
  const double elapsed = seconds - calm.keptAt;
  const float keptShare = static_cast<float>(1.0 - calmShare(elapsed));
  turnSwitchesOff(calmKept);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  glColor4f(1.0f, 1.0f, 1.0f, keptShare);
  keepMatrices();
  drawBoundTexture(area);
  // Times given as fractions of a second (n / fps) may fall a hair short.
  constexpr double timeSlack = 1e-9;
  if (elapsed >= calmKeepStep - timeSlack) keepShown(area, seconds);
  giveMatricesBack();
}
