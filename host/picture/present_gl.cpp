// The drawing half of the presenter: the corner copied and scaled in one
// pass where the GL runs fragment programs (present_sharp_gl.cpp), else in
// one or two steps of GL 1.x's fixed pipeline (no shaders, no framebuffer
// objects), so any driver the show runs on presents it. Only the
// hosts that present through desktop GL use it (the page has its own, in WebGL).
#include <GL/gl.h>
// GL_BGRA and GL_CLAMP_TO_EDGE are GL 1.2: the Windows gl.h stops at 1.1.
#include <GL/glext.h>

#include "host/picture/gl_keeper.h"
#include "host/picture/gl_steps.h"
#include "host/picture/present.h"

namespace {

// Everything presenting changes, given back for the scenes' next frame.
constexpr GlKeptSet presentKept =
    glKeptSet({GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_BLEND, GL_ALPHA_TEST, GL_CULL_FACE, GL_LIGHTING, GL_FOG,
               GL_TEXTURE_2D},
              keptBoundTexture | keptTextureMode | keptViewport | keptTextureCoords | keptColourMask |
                  keptClearColour | keptMatrixMode | keptReadBuffer | keptPolygonMode);

// The first step takes the nearest texel at a whole multiple: every show
// pixel becomes an exact square of display pixels and no colour appears
// that the show did not draw. The second scales that picture the rest of the
// way with linear filtering, which blends only the seams between the
// squares, so every show pixel keeps the same size on the display.
constexpr GLint wholeStepFilter = GL_NEAREST;
constexpr GLint smoothStepFilter = GL_LINEAR;

// BGRA storage, the layout of the window's buffer, so the copies from it are
// straight ones.
unsigned makeTexture(int width, int height, GLint filter) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  // At the picture's edges the smooth step would otherwise blend in the
  // opposite edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return name;
}

// Makes the texture the first step's picture is copied into, again when the
// multiple changed. False when the driver cannot hold a texture that large
// (an old card on a big display): the show is then scaled in one
// nearest-texel step, whole but uneven.
bool readyWholeTexture(const EvenScale& scale) {
  if (showPresenter.wholeTexture != 0 && showPresenter.wholeTextureMultiple == scale.multiple) return true;
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  if (scale.wholeWidth > largest || scale.wholeHeight > largest) return false;
  if (showPresenter.wholeTexture != 0) glDeleteTextures(1, &showPresenter.wholeTexture);
  showPresenter.wholeTexture = makeTexture(scale.wholeWidth, scale.wholeHeight, smoothStepFilter);
  showPresenter.wholeTextureMultiple = scale.multiple;
  return true;
}

// The bars, and what was drawn where the show goes.
void clearToBlack() {
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}


} // namespace

void presentFrame() {
  if (!presenting()) return;
  if (presentingEnhanced()) {
    presentEnhancedFrame();
    return;
  }
  const EvenScale& scale = showPresenter.scale;
  const ScreenArea corner = showCornerArea();
  const GlStateKeeper kept(presentKept);
  keepMatrices();

  if (showPresenter.texture == 0) {
    showPresenter.texture = makeTexture(showWidth, showHeight, wholeStepFilter);
  }
  const bool onePass = scale.smooth && readySharpScaling();
  const bool twoSteps = scale.smooth && !onePass && readyWholeTexture(scale);
  glBindTexture(GL_TEXTURE_2D, showPresenter.texture);
  // One pass filters the copy linearly, bending where it samples; the
  // steps take its nearest texels.
  const GLint filter = onePass ? smoothStepFilter : wholeStepFilter;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  GLint drawBuffer = GL_BACK; // the buffer the scenes drew into
  glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
  glReadBuffer(static_cast<GLenum>(drawBuffer));
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, corner.x, corner.y, corner.width, corner.height);

  turnSwitchesOff(presentKept);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);

  if (twoSteps) {
    // The first step goes to the lower left of the back buffer, all of
    // which it draws over before the copy: no clear is needed before it.
    const ScreenArea whole{0, 0, scale.wholeWidth, scale.wholeHeight};
    drawBoundTexture(whole);
    glBindTexture(GL_TEXTURE_2D, showPresenter.wholeTexture);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, whole.x, whole.y, whole.width, whole.height);
  }
  clearToBlack();
  if (onePass) drawSharpScaled(scale);
  else drawBoundTexture(scale.area);

  giveMatricesBack();
}
