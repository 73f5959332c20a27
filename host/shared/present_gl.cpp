// The drawing half of the presenter: the corner copied and scaled. Only the
// hosts that present through GL use it (the page scales its canvas itself).
#include <GL/gl.h>
// GL_BGRA and GL_CLAMP_TO_EDGE are GL 1.2: the Windows gl.h stops at 1.1.
#include <GL/glext.h>

#include "host/shared/present.h"

namespace {

// Nearest texel: every display pixel shows one show pixel, so edges stay
// sharp, no colour appears that the show did not draw, and at whole
// multiples (1280 x 960 of a 1280 x 1024 display) the picture is exact. On a
// software renderer it is also the cheapest: bilinear costs about twice as
// much per display pixel, and the scaling is most of what a full-screen
// frame adds.
constexpr GLint presentFilter = GL_NEAREST;

void makeTexture() {
  glGenTextures(1, &showPresenter.texture);
  glBindTexture(GL_TEXTURE_2D, showPresenter.texture);
  // BGRA storage, the layout of the window's buffer.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, showWidth, showHeight, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, presentFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, presentFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void pushIdentity(GLenum mode) {
  glMatrixMode(mode);
  glPushMatrix();
  glLoadIdentity();
}

void popMatrix(GLenum mode) {
  glMatrixMode(mode);
  glPopMatrix();
}

} // namespace

void presentFrame() {
  if (!presenting()) return;
  const ScreenArea& area = showPresenter.area;
  const ScreenArea corner = showCornerArea();
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  GLint matrixMode = GL_MODELVIEW;
  glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
  pushIdentity(GL_TEXTURE);
  pushIdentity(GL_PROJECTION);
  pushIdentity(GL_MODELVIEW);

  if (showPresenter.texture == 0) {
    makeTexture();
  } else {
    glBindTexture(GL_TEXTURE_2D, showPresenter.texture);
  }
  GLint drawBuffer = GL_BACK; // the buffer the scenes drew into
  glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
  glReadBuffer(static_cast<GLenum>(drawBuffer));
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, corner.x, corner.y, corner.width, corner.height);

  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT); // the bars, and the corner the show was drawn in

  glViewport(area.x, area.y, area.width, area.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glDisable(GL_FOG);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 0.0f);
  glVertex2f(-1.0f, -1.0f);
  glTexCoord2f(1.0f, 0.0f);
  glVertex2f(1.0f, -1.0f);
  glTexCoord2f(1.0f, 1.0f);
  glVertex2f(1.0f, 1.0f);
  glTexCoord2f(0.0f, 1.0f);
  glVertex2f(-1.0f, 1.0f);
  glEnd();

  popMatrix(GL_MODELVIEW);
  popMatrix(GL_PROJECTION);
  popMatrix(GL_TEXTURE);
  glMatrixMode(static_cast<GLenum>(matrixMode));
  glPopAttrib();
}
