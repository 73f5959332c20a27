#include "effects/screen_quads.h"

#include <GL/gl.h>

#include "core/demo_state.h"

namespace {

// Quads lie in normalised device coordinates whatever transforms the
// caller has: both matrices are replaced by the identity for the draw and
// given back afterwards.
void pushIdentityMatrices() {
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
}

void popMatrices() {
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

void restoreCapabilities(GLboolean lighting, GLboolean depthTest) {
  if (lighting) glEnable(GL_LIGHTING);
  if (depthTest) glEnable(GL_DEPTH_TEST);
}

// The first texture row runs along the top edge.
void drawQuad(float left, float bottom, float right, float top) {
  // The colour is set before the quad opens: some GL emulations lose a colour
  // given between glBegin and the first vertex.
  glColor3f(1.0f, 1.0f, 1.0f);
  if (unseenFrame) return;
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 1.0f);
  glVertex3f(left, bottom, -1.0f);
  glTexCoord2f(1.0f, 1.0f);
  glVertex3f(right, bottom, -1.0f);
  glTexCoord2f(1.0f, 0.0f);
  glVertex3f(right, top, -1.0f);
  glTexCoord2f(0.0f, 0.0f);
  glVertex3f(left, top, -1.0f);
  glEnd();
}

} // namespace

void drawFullScreenQuad() {
  const GLboolean lighting = glIsEnabled(GL_LIGHTING);
  const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glEnable(GL_TEXTURE_2D);
  pushIdentityMatrices();
  drawQuad(-1.0f, -1.0f, 1.0f, 1.0f);
  popMatrices();
  restoreCapabilities(lighting, depthTest);
}

void drawPictureQuad(float x, float y, float width, float height) {
  const GLboolean lighting = glIsEnabled(GL_LIGHTING);
  const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
  // referenceWidth pixels span the 2 units of the screen's width.
  const float w = 2.0f * width / static_cast<float>(referenceWidth);
  const float h = 2.0f * height / static_cast<float>(referenceHeight);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_TEXTURE_2D);
  pushIdentityMatrices();
  drawQuad(x, y, x + w, y + h);
  popMatrices();
  restoreCapabilities(lighting, depthTest);
}
