#include "host/shared/display.h"

#include <GL/freeglut.h>

#include <cstdarg>
#include <cstdio>

#include "host/shared/present.h"

namespace {

constexpr const char* gameModeString = "640x480:16@72";

bool inGameMode = false;

void ignoreGlutWarning(const char*, va_list) {}

// Game mode is often impossible (virtual servers, modern desktops); asking
// first keeps freeglut from failing with its own message, and the show still
// fills the screen. A server that says yes and then opens no window gets the
// same full-screen window.
int openGameModeDisplay(unsigned displayMode, const char* title) {
  glutGameModeString(gameModeString);
  // freeglut tells of a refused or failed mode change on standard error (on
  // Windows already when asked whether the mode is possible); the log line
  // below tells it instead.
  glutInitWarningFunc(ignoreGlutWarning);
  int id = 0;
  if (glutGameModeGet(GLUT_GAME_MODE_POSSIBLE)) id = glutEnterGameMode();
  glutInitWarningFunc(nullptr);
  if (id > 0) {
    inGameMode = true;
    return id;
  }
  std::printf("Game mode %s not available - using a full-screen window\n", gameModeString);
  glutInitDisplayMode(displayMode | GLUT_BORDERLESS);
  id = glutCreateWindow(title);
  glutFullScreen();
  return id;
}

// The presenter's framebuffer calls, found where the GL library does not
// export them (Windows).
void* findGlutFunction(const char* name) { return reinterpret_cast<void*>(glutGetProcAddress(name)); }

} // namespace

int initDisplay(int argc, char** argv, unsigned displayMode, int width, int height, int x, int y,
                const char* title, bool fullScreen) {
  glutInit(&argc, argv);
  showPresenter.findGlFunction = findGlutFunction;
  glutInitDisplayMode(displayMode);
  glutInitWindowSize(width, height);
  glutInitWindowPosition(x, y);
  if (displayKind == DisplayKind::gameMode) {
    windowId = openGameModeDisplay(displayMode, title);
    // A full-screen window instead: it shows the 640 x 480 show scaled.
    if (!glutGameModeGet(GLUT_GAME_MODE_ACTIVE)) {
      startPresenter(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT));
    }
  } else {
    windowId = glutCreateWindow(title);
  }
  if (fullScreen) glutFullScreen();
  printContextReport();
  return 1;
}

void leaveGameMode() {
  if (!inGameMode) return;
  inGameMode = false;
  glutLeaveGameMode();
}

void switchShowPicture() {
  switchPresentEnhanced(!showPresenter.enhanced);
  // The view and the framebuffer follow the picture now drawn.
  reshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
}

void showFinishedFrame() {
  presentFrame();
  glutSwapBuffers();
}
