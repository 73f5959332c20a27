#include "host/shared/display.h"
#include "host/desktop/glut_display.h"

#include <GL/freeglut.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "host/glut/frame_cycle.h"
#include "host/picture/gl_keeper.h"
#include "host/picture/gl_steps.h"
#include "host/picture/present.h"
#include "host/picture/present_step.h"
#include "host/player/player_host.h"
#include "core/demo_state.h"
#include "core/facts.h"

namespace {

constexpr const char* gameModeString = "640x480:16@72";

bool inGameMode = false;
// Full screen by a full-screen window (game mode is inGameMode).
bool fullScreenWindow = false;

// The player's overlay, drawn over the presented frame; empty when hidden.
char overlayText[96] = "";

// What the overlay's drawing changes (its raster position aside, which
// nothing of the show reads).
constexpr GlKeptSet overlayKept =
    glKeptSet({GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_TEXTURE_2D, GL_LIGHTING, GL_CULL_FACE, GL_ALPHA_TEST, GL_BLEND},
              keptViewport | keptColour | keptBlendFunction | keptMatrixMode);

void drawOverlay() {
  if (overlayText[0] == '\0') return;
  const int width = glutGet(GLUT_WINDOW_WIDTH);
  const int height = glutGet(GLUT_WINDOW_HEIGHT);
  const GlStateKeeper kept(overlayKept);
  keepMatrices();
  glMatrixMode(GL_PROJECTION);
  glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glViewport(0, 0, width, height);
  turnSwitchesOff(overlayKept);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  void* font = GLUT_BITMAP_HELVETICA_12;
  const int textWidth = glutBitmapLength(font, reinterpret_cast<const unsigned char*>(overlayText));
  constexpr int margin = 8;
  constexpr int lineHeight = 18;
  glColor4f(0.0f, 0.0f, 0.0f, 0.6f);
  glRecti(margin, height - margin - lineHeight, margin + textWidth + 12, height - margin);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glRasterPos2i(margin + 6, height - margin - 13);
  glutBitmapString(font, reinterpret_cast<const unsigned char*>(overlayText));
  giveMatricesBack();
}

// The window the show goes on in when it leaves game mode. The new window
// takes the game mode's GL context, with every texture the show uploaded.
void leaveGameModeForWindow() {
  glutSetOption(GLUT_RENDERING_CONTEXT, GLUT_USE_CURRENT_CONTEXT);
  glutInitWindowSize(showWidth, showHeight);
  const int window = glutCreateWindow("vorex");
  glutSetOption(GLUT_RENDERING_CONTEXT, GLUT_CREATE_NEW_CONTEXT);
  setWindowCallbacks();
  leaveGameMode();
  glutSetWindow(window);
  windowId = window;
}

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
  fullScreenWindow = true;
  return id;
}

// The presenter's framebuffer calls, found where the GL library does not
// export them (Windows).
void* findGlutFunction(const char* name) { return reinterpret_cast<void*>(glutGetProcAddress(name)); }

} // namespace

void setWindowCallbacks() {
  glutReshapeFunc(reshape);
  glutDisplayFunc(displayFrame);
  glutKeyboardFunc(keyPressed);
  glutSpecialFunc(specialKeyPressed);
  glutMotionFunc(mouseMotion);
  glutCloseFunc(windowClosed);
}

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

void showFinishedFrame(HeldPicture* keep) {
  // The calmer picture takes what is finally on the display, bars and all,
  // whichever presenter put it there; the overlay after it is not smeared.
  presentShownFrame(presentFrame, keep, ScreenArea{0, 0, glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)},
                    demoTime);
  drawOverlay();
  glutSwapBuffers();
}

void toggleFullScreen() {
  if (inGameMode) {
    leaveGameModeForWindow();
    stopPresenter();
    return;
  }
  if (fullScreenWindow) {
    fullScreenWindow = false;
    glutLeaveFullScreen();
    glutReshapeWindow(showWidth, showHeight);
    // In a window the original picture is drawn at its own size again.
    stopPresenter();
  } else {
    fullScreenWindow = true;
    startPresenter(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT));
    glutFullScreen();
  }
  // The view follows at once; GLUT's reshape follows with the new size.
  reshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
}

void showPlayerOverlay(const char* text) {
  std::snprintf(overlayText, sizeof overlayText, "%s", text);
}

void hidePlayerOverlay() { overlayText[0] = '\0'; }
