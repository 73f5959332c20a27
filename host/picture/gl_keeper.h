// The one keeper of the scenes' GL state for whatever draws between their
// frames (the presenters, the calmer and the held pictures): made, it reads
// a named set of switches and values; gone, it gives every one of them back.
// GL 1.1 calls only, so the page's GL emulation, which has no glPushAttrib,
// keeps state the same way as the desktop.
#pragma once

#include <GL/gl.h>

#include <array>
#include <cstddef>
#include <initializer_list>

// The values a keeper keeps besides its switches.
enum GlKeptValue : unsigned {
  keptBoundTexture = 1u << 0, // the 2D texture bound
  keptTextureMode = 1u << 1,  // the texture environment's mode
  keptViewport = 1u << 2,
  keptScissorBox = 1u << 3,
  keptColour = 1u << 4,        // the current colour
  keptTextureCoords = 1u << 5, // the current texture coordinates
  keptColourMask = 1u << 6,
  keptDepthMask = 1u << 7,
  keptClearColour = 1u << 8,
  keptBlendFunction = 1u << 9, // one function for colour and alpha, as glBlendFunc sets
  keptMatrixMode = 1u << 10,
  keptReadBuffer = 1u << 11,
  keptPolygonMode = 1u << 12,    // front and back
  keptPixelAlignment = 1u << 13, // pack and unpack
};

constexpr std::size_t mostKeptSwitches = 10;

// What one keeper keeps: switches by glEnable's names (GL_TEXTURE_2D read
// through glStateReaders) and a set of GlKeptValue.
struct GlKeptSet {
  std::array<GLenum, mostKeptSwitches> switches{};
  std::size_t switchCount = 0;
  unsigned values = 0;
};

constexpr GlKeptSet glKeptSet(std::initializer_list<GLenum> switches, unsigned values) {
  GlKeptSet set;
  for (GLenum which : switches) set.switches[set.switchCount++] = which;
  set.values = values;
  return set;
}

// Where the GL cannot tell its own state (the page's GL emulation answers
// glIsEnabled(GL_TEXTURE_2D) with no, whatever the state, and keeps the
// current colour to itself), the host gives its own readers; null: the GL's
// glIsEnabled and glGetFloatv(GL_CURRENT_COLOR).
struct GlStateReaders {
  bool (*texturing)() = nullptr;
  void (*colour)(float rgba[4]) = nullptr;
};

extern GlStateReaders glStateReaders;

// Reads the set when made and sets every piece of it back when it goes:
// matrices pushed in between (keepMatrices) are popped before it goes, so
// that the matrix mode it gives back is the last word.
struct GlStateKeeper {
  explicit GlStateKeeper(const GlKeptSet& kept);
  ~GlStateKeeper();
  GlStateKeeper(const GlStateKeeper&) = delete;
  GlStateKeeper& operator=(const GlStateKeeper&) = delete;

  GlKeptSet set;
  std::array<bool, mostKeptSwitches> on{};
  GLint texture = 0;
  GLint textureMode = GL_MODULATE;
  std::array<GLint, 4> viewport{};
  std::array<GLint, 4> scissorBox{};
  std::array<GLfloat, 4> colour{};
  std::array<GLfloat, 4> textureCoords{};
  std::array<GLboolean, 4> colourMask{};
  GLboolean depthMask = GL_TRUE;
  std::array<GLfloat, 4> clearColour{};
  GLint blendSource = GL_ONE;
  GLint blendTarget = GL_ZERO;
  GLint matrixMode = GL_MODELVIEW;
  GLint readBuffer = GL_BACK;
  std::array<GLint, 2> polygonMode{};
  GLint packAlignment = 4;
  GLint unpackAlignment = 4;
};

// Whether a switch is on, GL_TEXTURE_2D through glStateReaders.
bool glSwitchOn(GLenum which);

// Every switch of the set off: a plain start for drawing over the scenes.
void turnSwitchesOff(const GlKeptSet& set);
