// What the page's script asks of the running show: where the picture goes in
// the window, a finger's drags, which picture it draws, the demo state for
// the page's tests, frames of a fixed-rate run drawn on request, and what
// the tests read back.
#include "platforms/web/page.h"

#include <GL/glut.h>
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "assets/scene_pictures.h"
#include "host/glut/frame_cycle.h"
#include "host/shared/frame_step.h"
#include "host/picture/screen_fit.h"
#include "platforms/web/page_present.h"
#include "platforms/web/page_run.h"
#include "platforms/web/page_screen.h"
#include "platforms/web/page_state.h"
#include "platforms/web/page_values.h"
#include "core/demo_state.h"
#include "core/facts.h"

int reportGlErrors(const char* where) {
  int count = 0;
  for (GLenum error = glGetError(); error != GL_NO_ERROR && count < 16; error = glGetError()) {
    std::fprintf(stderr, "GL error 0x%04x %s\n", error, where);
    ++count;
  }
  return count;
}

extern "C" {

// What the viewer sees changed: the view's place in the page's layout and
// its size in CSS pixels, and device pixels to a CSS pixel. The stage goes
// in its largest 4:3 box, and the picture fills that again, pixel for pixel
// (page_screen.h).
EMSCRIPTEN_KEEPALIVE void webPlaceCanvas(int viewLeft, int viewTop, int viewWidth, int viewHeight, double pixelRatio) {
  placePage(viewLeft, viewTop, viewWidth, viewHeight, pixelRatio);
  pageScreenChanged();
}

// The browser's own count of the stage's device pixels when it was
// cssWidth x cssHeight CSS pixels, which a pixel ratio such as 2.625 can
// make differ from the page's.
EMSCRIPTEN_KEEPALIVE void webDisplaySize(double cssWidth, double cssHeight, int width, int height) {
  if (setDisplaySize(cssWidth, cssHeight, width, height)) pageScreenChanged();
}

// One value of the demo state, by its number (page_values.h); 0 for a
// number that names none.
EMSCRIPTEN_KEEPALIVE double webDemoValue(int which) {
  switch (static_cast<DemoValue>(which)) {
  case DemoValue::demoTime: return demoTime;
  case DemoValue::frameCount: return frameCount;
  case DemoValue::cameraX: return cameraX;
  case DemoValue::cameraZ: return cameraZ;
  case DemoValue::spinX: return spinX;
  case DemoValue::spinY: return spinY;
  case DemoValue::spinZ: return spinZ;
  case DemoValue::clock: return demoClock();
  case DemoValue::displayCalls: return displayCalls;
  }
  return 0.0;
}

// A finger dragged over the show is now (x, y) CSS pixels from the stage's
// upper-left corner: the page counts touches itself, finer than the whole
// page pixels of a mouse event, and the show turns as under a mouse drag, by
// the show pixel under the finger.
EMSCRIPTEN_KEEPALIVE void webDragTo(double x, double y) {
  if (showEnded) return;
  const double ratio = stagePixelRatio();
  int showX = 0;
  int showY = 0;
  showPixelUnder(x * ratio, y * ratio, showX, showY);
  mouseMotion(showX, showY);
}

// Switches to the enhanced picture (1) or the original one (0) while the show
// runs, once the page has put the finer pictures in the file system. Returns
// 1 when the enhanced picture is drawn.
EMSCRIPTEN_KEEPALIVE int webChoosePicture(int enhanced) {
  choosePagePicture(enhanced != 0);
  return pageScreen.enhanced ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int webPictureEnhanced() { return pageScreen.enhanced ? 1 : 0; }

// The pictures the show reads from the finer folder (loadFinerPictures), one
// name a line, which the page fetches from the folder of that name beside it
// (webFinerPictureFolder): the data package leaves them out, as only the
// enhanced picture uses them.
EMSCRIPTEN_KEEPALIVE const char* webFinerPictureFiles() {
  static const std::string names = [] {
    std::string list;
    for (const char* name : finerPictureFiles()) list += std::string(name) + "\n";
    return list;
  }();
  return names.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* webFinerPictureFolder() { return finerPictureFolder; }

// Asks for a frame, as the browser does when the page needs one drawn: a
// paused show shows its held picture again (for the page's tests).
EMSCRIPTEN_KEEPALIVE void webAskFrame() {
  if (!showEnded) glutPostRedisplay();
}

// Demo time at which the show is over, for the page's checks of its address.
EMSCRIPTEN_KEEPALIVE double webShowLength() { return showLength; }

// The music's file in the data set, which the page decodes itself.
EMSCRIPTEN_KEEPALIVE const char* webMusicFileName() { return musicFileName; }

// In a still run: runs the frames up to `frame` unseen and draws that one.
// Returns 1 when it was drawn.
EMSCRIPTEN_KEEPALIVE int webStill(int frame) { return drawStillFrame(frame) ? 1 : 0; }

// The show's own 640 x 480 pixels of the last still frame, as drawn before
// presenting: RGB, rows top-down (the offscreen host's frames are stored
// so). Null before the first.
EMSCRIPTEN_KEEPALIVE const unsigned char* webShowPixels() { return keptShowPixels(); }

// For the page's tests of the presenter: what GL state a still frame's
// presenting did not give back to the scenes (page_state.h); empty when none.
EMSCRIPTEN_KEEPALIVE const char* webPresenterChanges() { return presenterChanges(); }

// For the page's tests of the presenter: instead of a show frame, the
// corner gets stripes one show pixel wide, then is presented. Red is on in
// odd columns, green in odd rows (counted from the top), blue everywhere, so
// each side's blending shows in a colour of its own and the picture stands
// out from black bars.
EMSCRIPTEN_KEEPALIVE void webDrawStripes() {
  if (showEnded || pageScreen.enhanced) return; // stripes of the show's own pixels
  GLint scissorBox[4];
  GLfloat clearColour[4];
  GLboolean colourMask[4];
  glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
  glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
  const GLboolean scissorOn = glIsEnabled(GL_SCISSOR_TEST);

  const ScreenArea corner = showCorner();
  glEnable(GL_SCISSOR_TEST);
  glScissor(corner.x, corner.y, corner.width, corner.height);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
  glColorMask(GL_TRUE, GL_FALSE, GL_FALSE, GL_FALSE);
  for (int x = 1; x < showWidth; x += 2) {
    glScissor(corner.x + x, corner.y, 1, corner.height);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glColorMask(GL_FALSE, GL_TRUE, GL_FALSE, GL_FALSE);
  for (int y = 1; y < showHeight; y += 2) {
    glScissor(corner.x, corner.y + showHeight - 1 - y, corner.width, 1); // GL counts rows from the bottom
    glClear(GL_COLOR_BUFFER_BIT);
  }

  glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
  glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
  glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
  if (!scissorOn) glDisable(GL_SCISSOR_TEST);
  keepShowPixels();
  presentPageFrame();
  reportGlErrors("in the stripes");
}

} // extern "C"
