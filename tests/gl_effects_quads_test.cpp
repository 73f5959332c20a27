// Screen quads and the plasma's texture update, drawn into the back buffer
// of a real window and read back.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cstdint>
#include <vector>

#include "assets/picture.h"
#include "effects/plasma.h"
#include "effects/screen_quads.h"
#include "effects_gl_helpers.h"
#include "support.h"

namespace {

using namespace effects_test;
using testing_support::ensureGlWindow;
using testing_support::readBackBuffer;
using testing_support::readPixel;
using Pixel = std::array<std::uint8_t, 4>;

constexpr Pixel red = {255, 0, 0, 255};
constexpr Pixel green = {0, 255, 0, 255};
constexpr Pixel blue = {0, 0, 255, 255};
constexpr Pixel white = {255, 255, 255, 255};

// Flattens the pixels into one byte buffer in the order given, four bytes each, so {red, green}
// becomes 255,0,0,255, 0,255,0,255; the first pixel is the first texel of the first image row.
std::vector<std::uint8_t> rgba(std::initializer_list<Pixel> pixels) {
  std::vector<std::uint8_t> bytes;
  for (const Pixel& p : pixels) bytes.insert(bytes.end(), p.begin(), p.end());
  return bytes;
}

// First image row red | green, second blue | white.
GLuint quadrantTexture() { return makeTexture(2, 2, rgba({red, green, blue, white})); }

// Forces alpha to 255 so that comparisons check only the colour channels read back from the
// window.
Pixel rgbOf(std::array<std::uint8_t, 4> p) { return {p[0], p[1], p[2], 255}; }

// Transforms that the quads must ignore and give back.
void setOddMatrices() {
  // A projection and a modelview that are far from identity: a quad drawn through them would land
  // elsewhere, so a correctly placed quad shows that it sets up its own transforms.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-3, 5, -2, 7, -4, 9);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0.5f, -0.25f, 2.0f);
  glRotatef(30.0f, 0.2f, 1.0f, 0.3f);
}

// Clears depth as well as colour, so a depth left over from an earlier draw cannot reject the
// quad.
void clearTo(float r, float g, float b) {
  glClearColor(r, g, b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

TEST(EffectsScreenQuads, FullScreenQuadShowsThePictureTheRightWayUp) {
  ensureGlWindow();
  const GLuint texture = quadrantTexture();
  clearTo(0, 0, 0);
  setOddMatrices();
  // Additive blending onto black leaves each colour as it is, so this test checks placement only;
  // the next test checks that blending is turned off.
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glBindTexture(GL_TEXTURE_2D, texture);
  drawFullScreenQuad();
  // Window rows count from the bottom: the first picture row is on top.
  EXPECT_EQ(rgbOf(readPixel(10, 470)), red);
  EXPECT_EQ(rgbOf(readPixel(630, 470)), green);
  EXPECT_EQ(rgbOf(readPixel(10, 10)), blue);
  EXPECT_EQ(rgbOf(readPixel(630, 10)), white);
  // The pixels on either side of the window's centre fall in opposite quadrants, so the picture's
  // halves meet exactly at x 320 and y 240.
  EXPECT_EQ(rgbOf(readPixel(319, 240)), red);
  EXPECT_EQ(rgbOf(readPixel(320, 239)), white);
  // Every pixel of the window is covered.
  const auto image = readBackBuffer();
  // Each of the four colours has a non-black channel, so every covered pixel counts: 640 * 480 =
  // 307200 pixels.
  EXPECT_EQ(pixelsOtherThan(image, {0, 0, 0}), 640 * 480);
  glDeleteTextures(1, &texture);
}

TEST(EffectsScreenQuads, FullScreenQuadDrawsWithoutBlending) {
  ensureGlWindow();
  const GLuint texture = makeTexture(1, 1, rgba({{100, 0, 0, 255}}));
  // Onto the blue clear, additive blending would give 100,0,255, and GL_NEVER would discard every
  // fragment, so the expected 100,0,0 shows that the quad drew with both of them off.
  clearTo(0, 0, 1);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_NEVER, 0.0f);
  glBindTexture(GL_TEXTURE_2D, texture);
  drawFullScreenQuad();
  EXPECT_EQ(rgbOf(readPixel(320, 240)), (Pixel{100, 0, 0, 255}));
  // The full-screen quad leaves blending and the alpha test switched off, instead of restoring
  // them.
  EXPECT_FALSE(enabled(GL_BLEND));
  EXPECT_FALSE(enabled(GL_ALPHA_TEST));
  glDeleteTextures(1, &texture);
}

TEST(EffectsScreenQuads, PictureQuadFromTheCentreCoversTheRightHalfsLowerPart) {
  ensureGlWindow();
  const GLuint texture = makeTexture(1, 1, rgba({green}));
  clearTo(0, 0, 0);
  setOddMatrices();
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glBindTexture(GL_TEXTURE_2D, texture);
  drawPictureQuad(0.0f, 0.0f, 256.0f, 64.0f);
  // x from 0 to 2 (off the right edge), y from 0 to 0.5: window pixels
  // x 320 to 639, y 240 to 359.
  const auto image = readBackBuffer();
  int covered = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      // Half a unit of the 240-pixel half height is 120 rows, so the covered rows are 240 up to
      // 359, and the columns run from the centre to the right edge.
      const bool inside = x >= 320 && y >= 240 && y < 360;
      // The green channel of pixel (x, y): each row holds 640 pixels of four bytes.
      const std::uint8_t g = image[(y * 640 + x) * 4 + 1];
      if (g == 255) ++covered;
      if ((g == 255) != inside) {
        // Stops at the first wrong pixel instead of reporting each of up to 307200.
        ADD_FAILURE() << "pixel " << x << ", " << y << (inside ? " not covered" : " covered");
        return;
      }
    }
  }
  // 320 columns by 120 rows = 38400 pixels.
  EXPECT_EQ(covered, 320 * 120);
  glDeleteTextures(1, &texture);
}

TEST(EffectsScreenQuads, PictureQuadOfAWholeReferenceSizeFromTheCornerEqualsTheFullScreenQuad) {
  ensureGlWindow();
  const GLuint texture = quadrantTexture();
  glBindTexture(GL_TEXTURE_2D, texture);
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  clearTo(0, 0, 0);
  drawFullScreenQuad();
  const auto full = readBackBuffer();
  clearTo(0, 0, 0);
  // From the corner at -1, a size of 256 spans two units on each axis, the whole window, so the
  // two back buffers must match byte for byte.
  drawPictureQuad(-1.0f, -1.0f, 256.0f, 256.0f);
  const auto picture = readBackBuffer();
  EXPECT_EQ(full, picture);
  glDeleteTextures(1, &texture);
}

TEST(EffectsScreenQuads, PictureQuadDrawsWithTheCallersBlendingAndKeepsIt) {
  ensureGlWindow();
  const GLuint texture = makeTexture(1, 1, rgba({{100, 0, 0, 255}}));
  clearTo(0, 0, 1);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glBindTexture(GL_TEXTURE_2D, texture);
  drawPictureQuad(-1.0f, -1.0f, 256.0f, 256.0f);
  // 100 from the texel added to the 255 blue of the clear, which proves that the caller's GL_ONE,
  // GL_ONE blending was used.
  EXPECT_EQ(rgbOf(readPixel(320, 240)), (Pixel{100, 0, 255, 255}));
  EXPECT_TRUE(enabled(GL_BLEND));
  GLint source = 0, destination = 0;
  glGetIntegerv(GL_BLEND_SRC, &source);
  glGetIntegerv(GL_BLEND_DST, &destination);
  EXPECT_EQ(source, GL_ONE);
  EXPECT_EQ(destination, GL_ONE);

  // The caller's alpha test applies too.
  clearTo(0, 0, 0);
  glDisable(GL_BLEND);
  glEnable(GL_ALPHA_TEST);
  // GL_NEVER discards every fragment, so the pixel keeps the black clear colour.
  glAlphaFunc(GL_NEVER, 0.0f);
  drawPictureQuad(-1.0f, -1.0f, 256.0f, 256.0f);
  EXPECT_EQ(rgbOf(readPixel(320, 240)), (Pixel{0, 0, 0, 255}));
  EXPECT_TRUE(enabled(GL_ALPHA_TEST));
  glDeleteTextures(1, &texture);
}

TEST(EffectsScreenQuads, AnEmptyPictureDrawsNothing) {
  ensureGlWindow();
  const GLuint texture = makeTexture(1, 1, rgba({white}));
  glBindTexture(GL_TEXTURE_2D, texture);
  // A zero width and then a zero height; each must leave the buffer black and the modelview matrix
  // selected.
  for (auto size : {std::array<float, 2>{0, 64}, std::array<float, 2>{256, 0}}) {
    clearTo(0, 0, 0);
    drawPictureQuad(-1.0f, -1.0f, size[0], size[1]);
    EXPECT_EQ(pixelsOtherThan(readBackBuffer(), {0, 0, 0}), 0);
    EXPECT_EQ(matrixMode(), GL_MODELVIEW);
  }
  glDeleteTextures(1, &texture);
}

// One flag for each of the first five bits of the loop counter below, plus the matrix mode chosen
// by the sixth bit.
struct EntryState {
  bool lighting, depthTest, blend, alphaTest, texture;
  GLenum mode;
};

// Every combination of what may be on at entry; both quads give back their
// matrices, select the modelview matrix and restore lighting and depth.
TEST(EffectsScreenQuads, StateEachQuadGivesBack) {
  ensureGlWindow();
  const GLuint texture = quadrantTexture();
  for (int quad = 0; quad < 2; ++quad) {
    // 64 = 2^6 combinations of the six entry settings; for example, bits 37 = 32 + 4 + 1 means
    // lighting and blending on, everything else off, and the projection matrix selected.
    for (int bits = 0; bits < 64; ++bits) {
      const EntryState entry{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0,
                             (bits & 16) != 0, (bits & 32) != 0 ? GLenum(GL_PROJECTION) : GLenum(GL_MODELVIEW)};
      // Labels each failure with its case, so 137 means the picture quad with bits 37.
      SCOPED_TRACE(quad * 100 + bits);
      setOddMatrices();
      const Matrix modelview = readMatrix(GL_MODELVIEW_MATRIX);
      const Matrix projection = readMatrix(GL_PROJECTION_MATRIX);
      setEnabled(GL_LIGHTING, entry.lighting);
      setEnabled(GL_DEPTH_TEST, entry.depthTest);
      setEnabled(GL_BLEND, entry.blend);
      setEnabled(GL_ALPHA_TEST, entry.alphaTest);
      setEnabled(GL_TEXTURE_2D, entry.texture);
      glMatrixMode(entry.mode);
      // A colour that is not white at entry; the quads leave the current colour white, as checked
      // below.
      glColor4f(0.2f, 0.3f, 0.4f, 0.5f);
      glBindTexture(GL_TEXTURE_2D, texture);
      if (quad == 0) {
        drawFullScreenQuad();
      } else {
        drawPictureQuad(-0.5f, -0.5f, 64.0f, 32.0f);
      }
      EXPECT_EQ(enabled(GL_LIGHTING), entry.lighting);
      EXPECT_EQ(enabled(GL_DEPTH_TEST), entry.depthTest);
      // Only the picture quad keeps the caller's blending and alpha test; the full-screen quad
      // always leaves them off.
      EXPECT_EQ(enabled(GL_BLEND), quad == 0 ? false : entry.blend);
      EXPECT_EQ(enabled(GL_ALPHA_TEST), quad == 0 ? false : entry.alphaTest);
      // Texturing ends up on whether or not it was on at entry.
      EXPECT_TRUE(enabled(GL_TEXTURE_2D));
      EXPECT_EQ(matrixMode(), GL_MODELVIEW);
      EXPECT_EQ(readMatrix(GL_MODELVIEW_MATRIX), modelview);
      EXPECT_EQ(readMatrix(GL_PROJECTION_MATRIX), projection);
      EXPECT_EQ(currentColour(), (std::array<GLfloat, 4>{1, 1, 1, 1}));
      EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
  }
  // The stacks are back at their entry depth.
  GLint depth = 0;
  // A depth of 1 after all 128 draws means every matrix push was matched by a pop.
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  EXPECT_EQ(depth, 1);
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
  EXPECT_EQ(depth, 1);
  glDeleteTextures(1, &texture);
}

TEST(EffectsScreenQuads, QuadsDrawWithTexturingEvenWhenItWasOff) {
  ensureGlWindow();
  const GLuint texture = makeTexture(1, 1, rgba({green}));
  glBindTexture(GL_TEXTURE_2D, texture);
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_LIGHTING); // lit white would not be green either
  clearTo(0, 0, 0);
  // Green can come only from the texture, so the quad switched texturing on and drew unlit.
  drawFullScreenQuad();
  EXPECT_EQ(rgbOf(readPixel(100, 100)), green);
  // Lighting is switched off again so that it does not stay on for whatever draws next in this
  // context.
  glDisable(GL_LIGHTING);
  glDeleteTextures(1, &texture);
}

// ---- the plasma's texture update ----

TEST(EffectsPlasmaTexture, RenderPlasmaFillsTheBoundTextureWithTheWholeBuffer) {
  ensureGlWindow();
  buildSineTables();
  std::vector<std::uint8_t> start(256 * 256 * 4, 0x55);
  const GLuint texture = makeTexture(256, 256, start);
  // The buffer starts as 0x77 and the texture as 0x55, so any row that is uploaded without being
  // computed still shows as 0x77.
  std::vector<std::uint8_t> pixels(256 * 256 * 4, 0x77);
  glBindTexture(GL_TEXTURE_2D, texture);
  renderPlasma(256, 1, 12, 12, pixels.data()); // one row computed, all 256 sent
  // Built from the same 0x77 fill, so computePlasma writes the same first row and the uncomputed
  // rows match as well.
  std::vector<std::uint8_t> expected(256 * 256 * 4, 0x77);
  computePlasma(256, 1, 12, 12, expected.data());
  EXPECT_EQ(pixels, expected);
  std::vector<std::uint8_t> texels(256 * 256 * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  EXPECT_EQ(texels, expected);

  // A full frame with other parameters must replace what the texture held.
  renderPlasma(256, 256, 300, 300, pixels.data());
  computePlasma(256, 256, 300, 300, expected.data());
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  EXPECT_EQ(texels, expected);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

  // Shown with a full-screen quad, the first buffer row is the top row.
  clearTo(0, 0, 0);
  drawFullScreenQuad();
  // Window row 479 is the top row, and its first pixel shows the buffer's first texel.
  const auto top = readPixel(0, 479);
  EXPECT_EQ(top[0], expected[0]);
  EXPECT_EQ(top[1], expected[1]);
  EXPECT_EQ(top[2], expected[2]);
  const auto bottom = readPixel(0, 0);
  // 255 * 256 * 4 = 261120, the first byte of the buffer's last row, which is shown at the
  // bottom-left.
  const size_t last = 255 * 256 * 4;
  EXPECT_EQ(bottom[0], expected[last]);
  EXPECT_EQ(bottom[1], expected[last + 1]);
  EXPECT_EQ(bottom[2], expected[last + 2]);
  glDeleteTextures(1, &texture);
}

// The texture of slot 16 is whatever picture was uploaded at 109 s. One
// smaller than the plasma (a side under 256, or no picture at all) keeps
// its contents, and no GL error is left behind.
TEST(EffectsPlasmaTexture, ATooSmallTextureKeepsItsContents) {
  ensureGlWindow();
  buildSineTables();
  // Drains pending GL errors so that the check after renderPlasma sees only errors raised in this
  // loop.
  while (glGetError() != GL_NO_ERROR) {
  }
  // One or both sides below 256, and a slot with no picture at all.
  const int sizes[][2] = {{64, 64}, {256, 255}, {255, 256}, {0, 0}};
  for (const auto& size : sizes) {
    // 64 by 64 gives 16384 bytes of 0x55; the 0 by 0 case gives an empty buffer.
    const std::vector<std::uint8_t> start(static_cast<size_t>(size[0]) * size[1] * 4, 0x55);
    // As the show fills the slot at 109 s.
    uploadTexture(&textureNames[sceneSlot], size[0], size[1], 32, start.data());
    glBindTexture(GL_TEXTURE_2D, textureNames[sceneSlot]);
    std::vector<std::uint8_t> pixels(256 * 256 * 4);
    renderPlasma(256, 256, 1, 1, pixels.data());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << size[0] << "x" << size[1];
    std::vector<std::uint8_t> texels(start.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // With no texels there is nothing to read back; an empty buffer then equals the empty start.
    if (!texels.empty()) glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    EXPECT_EQ(texels, start) << size[0] << "x" << size[1];
  }
  // A slot's texture as large as the plasma takes the update.
  const std::vector<std::uint8_t> start(256 * 256 * 4, 0x55);
  uploadTexture(&textureNames[sceneSlot], 256, 256, 32, start.data());
  std::vector<std::uint8_t> pixels(256 * 256 * 4);
  renderPlasma(256, 256, 1, 1, pixels.data());
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  std::vector<std::uint8_t> texels(start.size());
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  // The texture now holds exactly the frame that renderPlasma computed into pixels.
  EXPECT_EQ(texels, pixels);
}

} // namespace
