// The display in a web page: the page's canvas, whose drawing buffer the
// page sizes to the picture's area on the viewer's screen (page_screen.h).
// A page has no game mode; whichever kind the entry asks for, the canvas is
// the display, and the scenes draw 640 x 480 in its corner (or, in the
// enhanced picture, straight into the picture's area).
#include "host/shared/display.h"

#include <GL/glut.h>
#include <emscripten.h>

#include "host/shared/held_picture.h"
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
// as drawn too).
void showFinishedFrame() {
  keepPictureBeforePresent();
  presentPageFrame();
  glutSwapBuffers();
}

// The browser's GL emulation throws on glTexCoord4f ("TODO"), which the
// shared restart calls to set GL's current texture coordinate back. The
// emulation keeps none outside glBegin and glEnd (each vertex there carries
// its own, and glTexCoord2f outside them fails): nothing to set back.
extern "C" void glTexCoord4f(GLfloat, GLfloat, GLfloat, GLfloat) {}

// The key asks the page's script, which fetches the finer pictures the first
// time before the picture switches (page.js).
void switchShowPicture() {
  EM_ASM({ if (Module.onSwitchPicture) Module.onSwitchPicture(); });
}
