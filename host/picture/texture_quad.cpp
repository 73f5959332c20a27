// One textured quad, in a file of its own: every presenter draws with it,
// the page's WebGL one as well as the desktop's.
#include <GL/gl.h>

#include "host/picture/present.h"

void drawBoundTexture(const ScreenArea& into) {
  glViewport(into.x, into.y, into.width, into.height);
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
}
