// The display in a web page: the page's canvas, whose drawing buffer the
// page sizes to the picture's area on the viewer's screen (page_screen.h).
// A page has no game mode; whichever kind the entry asks for, the canvas is
// the display, and the scenes draw 640 x 480 in its corner.
#include "host/shared/display.h"

#include <GL/glut.h>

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

// The corner put on the screen; GLUT's swap does nothing in a page.
void showFinishedFrame() {
  presentPageFrame();
  glutSwapBuffers();
}
