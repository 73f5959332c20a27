#include "host/display.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cstdio>

#include "host/present.h"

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

const char* glText(GLenum name) {
  const GLubyte* text = glGetString(name);
  return text ? reinterpret_cast<const char*>(text) : "";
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

void printContextReport() {
  std::printf("---------------\n");
  std::printf("GLUT Init..OK!\n");
  std::printf("Vendor    - %s\n", glText(GL_VENDOR));
  std::printf("Renderer  - %s\n", glText(GL_RENDERER));
  std::printf("Version   - %s\n", glText(GL_VERSION));
  std::printf("Texture   - ");
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
  std::printf("%ix%i\n", maxTextureSize, maxTextureSize);
  std::printf("Xtensions - %s\n---------------\n", glText(GL_EXTENSIONS));
}

void initGlState() {
  glEnable(GL_TEXTURE_2D);
  glShadeModel(GL_FLAT);
  glClearColor(0.0f, 0.0f, 0.4f, 1.0f);
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
  glDisable(GL_CULL_FACE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glClear(GL_COLOR_BUFFER_BIT);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_CULL_FACE);
}

void reshape(int width, int height) {
  // The full-screen window keeps the show at 640 x 480 in a corner.
  const ScreenArea view = reshapeShowView(width, height);
  width = view.width;
  height = view.height;
  glViewport(view.x, view.y, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // A minimised window still needs a finite aspect ratio.
  const int aspectHeight = height > 0 ? height : 1;
  gluPerspective(45.0f, static_cast<GLfloat>(width) / static_cast<GLfloat>(aspectHeight), 0.1f, 100.0f);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}
