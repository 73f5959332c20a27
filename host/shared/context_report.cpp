// The rendering context's report on the console, the same for every host.
#include <GL/gl.h>

#include <cstdio>

#include "host/shared/display.h"

namespace {

// glGetString gives null without a current context; the empty text keeps printf from getting a
// null %s.
const char* glText(GLenum name) {
  const GLubyte* text = glGetString(name);
  return text ? reinterpret_cast<const char*>(text) : "";
}

} // namespace

void printContextReport() {
  std::printf("---------------\n");
  std::printf("GLUT Init..OK!\n");
  std::printf("Vendor    - %s\n", glText(GL_VENDOR));
  std::printf("Renderer  - %s\n", glText(GL_RENDERER));
  std::printf("Version   - %s\n", glText(GL_VERSION));
  std::printf("Texture   - ");
  // The limit lands in the shared maxTextureSize and is printed as a square.
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
  std::printf("%ix%i\n", maxTextureSize, maxTextureSize);
  std::printf("Xtensions - %s\n---------------\n", glText(GL_EXTENSIONS));
}
