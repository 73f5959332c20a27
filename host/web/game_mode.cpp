// A page has no game mode: the browser's GLUT lacks it, and the page shows
// the show in a window-sized canvas instead. The display asks whether the
// mode is possible before entering it; here it never is.
#include <GL/glut.h>

extern "C" {
void glutGameModeString(const char*) {}
int glutGameModeGet(GLenum) { return 0; }
int glutEnterGameMode() { return 0; }
}
