// The display in a web page: the page's canvas, whose drawing buffer the
// page sizes to the picture's area on the viewer's screen (page_screen.h).
// A page has no game mode; whichever kind the entry asks for, the canvas is
// the display, and the scenes draw 640 x 480 in its corner (or, in the
// enhanced picture, straight into the picture's area).
#include "host/shared/display.h"

#include <GL/glut.h>
#include <emscripten.h>

#include "core/demo_state.h"
#include "host/picture/gl_keeper.h"
#include "host/picture/present_step.h"
#include "host/player/player_host.h"
#include "platforms/web/page_present.h"
#include "platforms/web/page_screen.h"

int initDisplay(int argc, char** argv, unsigned displayMode, int width, int height, int x, int y,
                const char* title, bool fullScreen) {
  glutInit(&argc, argv);
  glutInitDisplayMode(displayMode);
  glutInitWindowSize(width, height);
  glutInitWindowPosition(x, y);
  windowId = glutCreateWindow(title);
  sizeCanvas(); // GLUT made it the window's size
  if (fullScreen) glutFullScreen();
  printContextReport();
  return 1;
}

// The corner put on the screen; GLUT's swap does nothing in a page. The
// picture a pause holds is kept from where the scenes drew it (the page has
// no framebuffer of its own to resolve: the enhanced picture's area is read
// as drawn too), and the whole canvas is calmed.
void showFinishedFrame(HeldPicture* keep) {
  presentShownFrame(presentPageFrame, keep, ScreenArea{0, 0, pageScreen.bufferWidth, pageScreen.bufferHeight},
                    demoTime);
  glutSwapBuffers();
}

// The GL emulation keeps the current colour to itself.
EM_JS(void, readClientColour, (float* rgba), { HEAPF32.set(GLImmediate.clientColor, rgba >> 2); });

void usePageGlReaders() {
  glStateReaders.texturing = texturingOn;
  glStateReaders.colour = readClientColour;
}

// The key asks the page's script, which fetches the finer pictures the first
// time before the picture switches (script/picture.js).
void switchShowPicture() {
  EM_ASM({ if (Module.onSwitchPicture) Module.onSwitchPicture(); });
}
