/*
 * Copies a part of the GL buffer into a HeldPicture as RGBA bytes, draws it again later as a
 * texture over the current viewport, and converts it to RGB rows ordered from the top. Keeping a
 * picture marks its texture stale, and a redraw uploads the bytes only while the texture is stale,
 * so repeated redraws reuse one upload. Each function that calls GL wraps its changes in a
 * GlStateKeeper, so the caller's state returns when it ends.
 */
#include "host/picture/held_picture.h"

#include <GL/gl.h>
// GL_CLAMP_TO_EDGE is GL 1.2: the Windows gl.h stops at 1.1.
#include <GL/glext.h>

#include <cstddef>

#include "host/picture/gl_keeper.h"
#include "host/picture/gl_steps.h"
#include "host/picture/present.h"

namespace {

// What the redraw changes besides the matrices and the colour.
constexpr GlKeptSet redrawKept =
    glKeptSet({GL_DEPTH_TEST, GL_BLEND, GL_ALPHA_TEST, GL_CULL_FACE, GL_LIGHTING, GL_TEXTURE_2D},
              keptBoundTexture | keptViewport | keptPixelAlignment);

// Reading the pixels changes only the pack alignment.
constexpr GlKeptSet readKept = glKeptSet({}, keptPixelAlignment);

} // namespace

void keepHeldPicture(HeldPicture& held, const ScreenArea& from, double seconds) {
  // A zero or negative size returns at once and leaves any picture held before untouched.
  if (from.width <= 0 || from.height <= 0) return;
  held.width = from.width;
  held.height = from.height;
  held.rgba.assign(static_cast<std::size_t>(from.width) * from.height * 4, 0);
  const GlStateKeeper kept(readKept);
  // Alignment 1 reads the rows with no padding, each exactly width * 4 bytes, which matches the
  // size of rgba.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(from.x, from.y, from.width, from.height, GL_RGBA, GL_UNSIGNED_BYTE, held.rgba.data());
  held.seconds = seconds;
  held.kept = true;
  held.textureCurrent = false;
}

void redrawHeldPicture(HeldPicture& held) {
  if (!held.kept) return;
  const GlStateKeeper kept(redrawKept);
  // The view comes from the viewport the keeper saved, so the picture covers whatever viewport the
  // caller had set.
  const ScreenArea view{kept.viewport[0], kept.viewport[1], kept.viewport[2], kept.viewport[3]};
  turnSwitchesOff(redrawKept);
  glEnable(GL_TEXTURE_2D);

  if (held.texture == 0) glGenTextures(1, &held.texture);
  glBindTexture(GL_TEXTURE_2D, held.texture);
  // The bytes are uploaded only after a new keep; the texture name made above is reused by every
  // later redraw.
  if (!held.textureCurrent) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, held.width, held.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, held.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // A texture of any size that repeats is drawn black by WebGL 1.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    held.textureCurrent = true;
  }
  // White leaves the texels as they are under a modulating texture environment.
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  keepMatrices();
  drawBoundTexture(view);
  giveMatricesBack();
  // giveMatricesBack leaves the texture matrix current, and the matrix mode is not in redrawKept,
  // so the modelview matrix is made current here.
  glMatrixMode(GL_MODELVIEW);
}

std::vector<std::uint8_t> heldPictureRgb(const HeldPicture& held) {
  const int width = held.width;
  const int height = held.height;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  for (int row = 0; row < height; ++row) {
    // Stored rows run from the bottom, so with a height of 480, output row 0 is taken from stored
    // row 479.
    const std::uint8_t* from = held.rgba.data() + static_cast<std::size_t>(height - 1 - row) * width * 4;
    std::uint8_t* to = rgb.data() + static_cast<std::size_t>(row) * width * 3;
    for (int x = 0; x < width; ++x) {
      to[x * 3] = from[x * 4];
      to[x * 3 + 1] = from[x * 4 + 1];
      to[x * 3 + 2] = from[x * 4 + 2];
    }
  }
  return rgb;
}
