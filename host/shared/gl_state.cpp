// The default GL state every scene starts from, and the projection that
// follows the display size: the same for every host.
#include <GL/gl.h>

#include <cstring>

#include "effects/perspective.h"
#include "host/shared/display.h"
#include "host/picture/present.h"

DisplayKind displayKind = DisplayKind::window;
int windowId = 0;
int maxTextureSize = 0;

// Desktop GL takes the hint. OpenGL ES, and WebGL after it, has no such hint
// (asking raises GL_INVALID_ENUM): its texture coordinates are always
// interpolated in perspective.
void hintPerspectiveCorrection() {
  const GLubyte* version = glGetString(GL_VERSION);
  const bool embedded = version && std::strncmp(reinterpret_cast<const char*>(version), "OpenGL ES", 9) == 0;
  if (!embedded) glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
}

void initGlState() {
  glEnable(GL_TEXTURE_2D);
  glShadeModel(GL_FLAT);
  glClearColor(0.0f, 0.0f, 0.4f, 1.0f);
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  hintPerspectiveCorrection();
  glDisable(GL_CULL_FACE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glClear(GL_COLOR_BUFFER_BIT);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_CULL_FACE);
}

namespace {
int lastReshapeWidth = 0;
int lastReshapeHeight = 0;
} // namespace

void reshape(int width, int height) {
  lastReshapeWidth = width;
  lastReshapeHeight = height;
  // The full-screen window keeps the show at 640 x 480 in a corner.
  const ScreenArea view = reshapeShowView(width, height);
  width = view.width;
  height = view.height;
  glViewport(view.x, view.y, width, height);
  // A minimised window still needs a finite aspect ratio.
  const int aspectHeight = height > 0 ? height : 1;
  loadShowPerspective(static_cast<GLfloat>(width) / static_cast<GLfloat>(aspectHeight));
}

void restartGlState() {
  initGlState();
  // What the scenes change that the start-up leaves at GL's defaults.
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glAlphaFunc(GL_ALWAYS, 0.0f);
  glDisable(GL_LIGHTING);
  glLineWidth(1.0f);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  reshape(lastReshapeWidth, lastReshapeHeight);
}
