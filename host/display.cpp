#include "host/display.h"

#include <GL/freeglut.h>

#include <cstdio>

DisplayKind displayKind = DisplayKind::window;
int windowId = 0;
int maxTextureSize = 0;

namespace {

constexpr const char* gameModeString = "640x480:16@72";

// Game mode is often impossible (virtual servers, modern desktops); asking
// first keeps freeglut from failing with its own message, and the show still
// fills the screen.
int openGameModeDisplay(unsigned displayMode, const char* title) {
  glutGameModeString(gameModeString);
  if (glutGameModeGet(GLUT_GAME_MODE_POSSIBLE)) {
    return glutEnterGameMode();
  }
  std::printf("Game mode %s not available - using a full-screen window\n", gameModeString);
  glutInitDisplayMode(displayMode | GLUT_BORDERLESS);
  int id = glutCreateWindow(title);
  glutFullScreen();
  return id;
}

} // namespace

int initDisplay(int argc, char** argv, unsigned displayMode, int width, int height, int x, int y,
                const char* title, bool fullScreen) {
  glutInit(&argc, argv);
  glutInitDisplayMode(displayMode);
  glutInitWindowSize(width, height);
  glutInitWindowPosition(x, y);
  if (displayKind == DisplayKind::gameMode) {
    windowId = openGameModeDisplay(displayMode, title);
  } else {
    windowId = glutCreateWindow(title);
  }
  if (fullScreen) glutFullScreen();
  printContextReport();
  return 1;
}

// Fixed-function GL takes the hint; nothing else of the start state depends
// on the host.
void hintPerspectiveCorrection() { glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST); }
