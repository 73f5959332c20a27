#include "host/picture/held_picture.h"

#include <GL/gl.h>
// GL_CLAMP_TO_EDGE is GL 1.2: the Windows gl.h stops at 1.1.
#include <GL/glext.h>

#include <cstddef>

#include "core/demo_state.h"
#include "host/picture/present.h"

HeldPicture heldPicture;

namespace {

void keepFrom(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return;
  heldPicture.width = width;
  heldPicture.height = height;
  heldPicture.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
  GLint alignment = 4;
  glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, heldPicture.rgba.data());
  glPixelStorei(GL_PACK_ALIGNMENT, alignment);
  heldPicture.seconds = demoTime;
  heldPicture.asked = false;
  heldPicture.kept = true;
  heldPicture.textureCurrent = false;
}

void restore(GLenum capability, GLboolean on) {
  if (on) glEnable(capability);
  else glDisable(capability);
}

} // namespace

void keepPictureBeforePresent() {
  if (!heldPicture.asked || presentingEnhanced()) return;
  GLint view[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, view);
  keepFrom(view[0], view[1], view[2], view[3]);
}

void keepPictureAfterPresent() {
  if (!heldPicture.asked || !presentingEnhanced()) return;
  const ScreenArea& area = showPresenter.scale.area;
  keepFrom(area.x, area.y, area.width, area.height);
}

void redrawHeldPicture() {
  if (!heldPicture.kept) return;
  GLint view[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, view);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  const GLenum capabilities[] = {GL_DEPTH_TEST, GL_BLEND, GL_ALPHA_TEST, GL_CULL_FACE, GL_LIGHTING, GL_TEXTURE_2D};
  GLboolean was[std::size(capabilities)];
  for (std::size_t i = 0; i < std::size(capabilities); ++i) {
    was[i] = glIsEnabled(capabilities[i]);
    glDisable(capabilities[i]);
  }
  glEnable(GL_TEXTURE_2D);

  if (heldPicture.texture == 0) glGenTextures(1, &heldPicture.texture);
  glBindTexture(GL_TEXTURE_2D, heldPicture.texture);
  if (!heldPicture.textureCurrent) {
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, heldPicture.width, heldPicture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 heldPicture.rgba.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // A texture of any size that repeats is drawn black by WebGL 1.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    heldPicture.textureCurrent = true;
  }
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  drawBoundTexture(ScreenArea{view[0], view[1], view[2], view[3]});
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);

  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  for (std::size_t i = 0; i < std::size(capabilities); ++i) restore(capabilities[i], was[i]);
  glViewport(view[0], view[1], view[2], view[3]);
}

std::vector<std::uint8_t> heldPictureRgb() {
  const int width = heldPicture.width;
  const int height = heldPicture.height;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* from = heldPicture.rgba.data() + static_cast<std::size_t>(height - 1 - row) * width * 4;
    std::uint8_t* to = rgb.data() + static_cast<std::size_t>(row) * width * 3;
    for (int x = 0; x < width; ++x) {
      to[x * 3] = from[x * 4];
      to[x * 3 + 1] = from[x * 4 + 1];
      to[x * 3 + 2] = from[x * 4 + 2];
    }
  }
  return rgb;
}
