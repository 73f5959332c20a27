// The display in a web page: the page's canvas, 640 x 480, which the page
// scales to the window (webPlaceCanvas). A page has no game mode; whichever
// kind the entry asks for, the canvas is the display.
#include "host/shared/display.h"

#include <GL/glut.h>

int initDisplay(int argc, char** argv, unsigned displayMode, int width, int height, int x, int y,
                const char* title, bool fullScreen) {
  glutInit(&argc, argv);
  glutInitDisplayMode(displayMode);
  glutInitWindowSize(width, height);
  glutInitWindowPosition(x, y);
  windowId = glutCreateWindow(title);
  if (fullScreen) glutFullScreen();
  printContextReport();
  return 1;
}

// The page scales its canvas itself: the frame only needs swapping.
void showFinishedFrame() { glutSwapBuffers(); }
