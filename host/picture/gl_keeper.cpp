/*
 * Reads a chosen set of GL switches and values into a keeper when it is made, and writes each one
 * back when it is destroyed, using only GL 1.1 queries and setters. The set's bit mask decides
 * which queries run, and the destructor checks the same bits, so a value that was never read is
 * never written back. Switch states come from glSwitchOn, which asks the host's texturing reader
 * about GL_TEXTURE_2D when one is set. The current colour likewise comes from the host's colour
 * reader when one is set. turnSwitchesOff only disables switches, so restoring them is left to a
 * keeper made beforehand for the same set.
 */
#include "host/picture/gl_keeper.h"

// GL_BLEND_SRC_RGB is past GL 1.1: the Windows gl.h stops there.
#include <GL/glext.h>

#include "host/picture/gl_steps.h"

// Both readers start null, so the GL's own queries answer until the host fills them in.
GlStateReaders glStateReaders;

namespace {

// Each GlKeptValue is a single bit, so this is true when that bit is in the set's mask.
bool keeps(const GlKeptSet& set, unsigned value) { return (set.values & value) != 0; }

void readColour(GLfloat rgba[4]) {
  if (glStateReaders.colour) {
    glStateReaders.colour(rgba);
    return;
  }
  glGetFloatv(GL_CURRENT_COLOR, rgba);
}

} // namespace

bool glSwitchOn(GLenum which) {
  // Only GL_TEXTURE_2D can go to the host reader, and only when one is set; every other switch is
  // answered by glIsEnabled.
  if (which == GL_TEXTURE_2D && glStateReaders.texturing) return glStateReaders.texturing();
  return glIsEnabled(which) == GL_TRUE;
}

void turnSwitchesOff(const GlKeptSet& set) {
  for (std::size_t i = 0; i < set.switchCount; ++i) glDisable(set.switches[i]);
}

GlStateKeeper::GlStateKeeper(const GlKeptSet& kept) : set(kept) {
  // on[i] holds the state of switches[i], for the destructor to set back in the same order.
  for (std::size_t i = 0; i < set.switchCount; ++i) on[i] = glSwitchOn(set.switches[i]);
  if (keeps(set, keptBoundTexture)) glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
  if (keeps(set, keptTextureMode)) glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &textureMode);
  if (keeps(set, keptViewport)) glGetIntegerv(GL_VIEWPORT, viewport.data());
  if (keeps(set, keptScissorBox)) glGetIntegerv(GL_SCISSOR_BOX, scissorBox.data());
  if (keeps(set, keptColour)) readColour(colour.data());
  if (keeps(set, keptTextureCoords)) glGetFloatv(GL_CURRENT_TEXTURE_COORDS, textureCoords.data());
  if (keeps(set, keptColourMask)) glGetBooleanv(GL_COLOR_WRITEMASK, colourMask.data());
  if (keeps(set, keptDepthMask)) glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  if (keeps(set, keptClearColour)) glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour.data());
  if (keeps(set, keptBlendFunction)) {
    // Only the RGB factors are read; the destructor restores them with glBlendFunc, which gives
    // alpha the same factors.
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSource);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendTarget);
  }
  if (keeps(set, keptMatrixMode)) glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
  if (keeps(set, keptReadBuffer)) glGetIntegerv(GL_READ_BUFFER, &readBuffer);
  // GL_POLYGON_MODE returns two values: the front mode, then the back mode.
  if (keeps(set, keptPolygonMode)) glGetIntegerv(GL_POLYGON_MODE, polygonMode.data());
  if (keeps(set, keptPixelAlignment)) {
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
  }
}

GlStateKeeper::~GlStateKeeper() {
  if (keeps(set, keptMatrixMode)) glMatrixMode(static_cast<GLenum>(matrixMode));
  for (std::size_t i = 0; i < set.switchCount; ++i) setSwitch(set.switches[i], on[i]);
  if (keeps(set, keptBoundTexture)) glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
  if (keeps(set, keptTextureMode)) glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, textureMode);
  if (keeps(set, keptViewport)) glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  if (keeps(set, keptScissorBox)) glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
  if (keeps(set, keptColour)) glColor4fv(colour.data());
  if (keeps(set, keptTextureCoords)) {
    // glTexCoord4fv is not in the page's GL emulation.
    glTexCoord4f(textureCoords[0], textureCoords[1], textureCoords[2], textureCoords[3]);
  }
  if (keeps(set, keptColourMask)) glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
  if (keeps(set, keptDepthMask)) glDepthMask(depthMask);
  if (keeps(set, keptClearColour)) glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
  if (keeps(set, keptBlendFunction)) glBlendFunc(static_cast<GLenum>(blendSource), static_cast<GLenum>(blendTarget));
  if (keeps(set, keptReadBuffer)) glReadBuffer(static_cast<GLenum>(readBuffer));
  if (keeps(set, keptPolygonMode)) {
    // Equal modes are restored in one call: GL_FILL and GL_FILL becomes
    // glPolygonMode(GL_FRONT_AND_BACK, GL_FILL), while GL_FILL and GL_LINE sets each face on its
    // own.
    if (polygonMode[0] == polygonMode[1]) {
      glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(polygonMode[0]));
    } else {
      glPolygonMode(GL_FRONT, static_cast<GLenum>(polygonMode[0]));
      glPolygonMode(GL_BACK, static_cast<GLenum>(polygonMode[1]));
    }
  }
  if (keeps(set, keptPixelAlignment)) {
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
  }
}
