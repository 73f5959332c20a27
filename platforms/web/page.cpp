// What the page's script asks of the running show: where the canvas goes in
// the window, a finger's drags, the demo state for the page's tests, and
// frames of a fixed-rate run drawn on request.
#include "platforms/web/page.h"

#include <GL/glut.h>
#include <emscripten.h>

#include <cstdio>

#include "host/glut/frame_cycle.h"
#include "host/shared/frame_step.h"
#include "host/shared/screen_fit.h"
#include "platforms/web/page_run.h"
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

// The show's 640 x 480 picture goes in the largest 4:3 area of what the
// viewer sees (the page's visible part, from (viewLeft, viewTop) of the
// page's layout), centred, as on a full-screen display; the page puts black
// around it.
EMSCRIPTEN_KEEPALIVE void webPlaceCanvas(int viewLeft, int viewTop, int viewWidth, int viewHeight) {
  const ScreenArea area = fitShowArea(viewWidth, viewHeight);
  const int top = viewHeight - area.y - area.height; // the page counts from the top
  EM_ASM({
    const style = Module.stage.style;
    style.left = $0 + "px";
    style.top = $1 + "px";
    style.width = $2 + "px";
    style.height = $3 + "px";
  }, viewLeft + area.x, viewTop + top, area.width, area.height);
}

// One value of the demo state, by number: 0 demoTime, 1 frameCount,
// 2 cameraX, 3 cameraZ, 4 spinX, 5 spinY, 6 spinZ, 7 the demo clock now.
EMSCRIPTEN_KEEPALIVE double webDemoValue(int which) {
  switch (which) {
  case 0: return demoTime;
  case 1: return frameCount;
  case 2: return cameraX;
  case 3: return cameraZ;
  case 4: return spinX;
  case 5: return spinY;
  case 6: return spinZ;
  case 7: return demoClock();
  default: return 0.0;
  }
}

// A finger dragged over the show is now over show pixel (x, y): the page
// counts touches itself, finer than the whole page pixels of a mouse event,
// and the show turns as under a mouse drag.
EMSCRIPTEN_KEEPALIVE void webDragTo(int x, int y) {
  if (!showEnded) mouseMotion(x, y);
}

// Demo time at which the show is over, for the page's checks of its address.
EMSCRIPTEN_KEEPALIVE double webShowLength() { return showLength; }

// The music's file in the data set, which the page decodes itself.
EMSCRIPTEN_KEEPALIVE const char* webMusicFileName() { return musicFileName; }

// In a still run: runs the frames up to `frame` unseen and draws that one.
// Returns 1 when it was drawn.
EMSCRIPTEN_KEEPALIVE int webStill(int frame) { return drawStillFrame(frame) ? 1 : 0; }

} // extern "C"
