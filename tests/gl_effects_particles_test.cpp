// The particle effects drawn into the back buffer of a real window: the
// state each leaves, the swarm's cut-out sprites, fountain B's turn, and the
// vertex-array drawing against a literal immediate-mode drawing.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "assets/picture.h"
#include "effects/cloud_field.h"
#include "effects/fountains.h"
#include "effects/random.h"
#include "effects/swarm.h"
#include "effects_gl_helpers.h"
#include "core/demo_state.h"
#include "host/shared/display.h"
#include "support.h"

namespace {

using namespace effects_test;
using testing_support::ensureGlWindow;
using testing_support::readBackBuffer;
using testing_support::readPixel;
using Colour = std::array<GLfloat, 4>;

// ---- literal immediate-mode drawings, step by step as the effects are
// described; the effects must give the very same pixels ----

void immediateSquare(float x, float y, float z, float s) {
  glTexCoord2f(0.0f, 1.0f);
  glVertex3f(x - s, y - s, z);
  glTexCoord2f(1.0f, 1.0f);
  glVertex3f(x + s, y - s, z);
  glTexCoord2f(1.0f, 0.0f);
  glVertex3f(x + s, y + s, z);
  glTexCoord2f(0.0f, 0.0f);
  glVertex3f(x - s, y + s, z);
}

void immediateCloudField() {
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glBindTexture(GL_TEXTURE_2D, textureNames[cloudSlot]);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glLoadIdentity();
  glTranslatef(cameraX, 0.0f, cameraZ - 12.0f);
  glBegin(GL_QUADS);
  for (int i = 0; i < cloudCount; ++i) {
    const Particle& p = cloudParticles[i];
    glColor3f(p.red, p.green, p.blue);
    immediateSquare(p.x, p.y, p.z, p.halfSize);
  }
  glEnd();
}

void immediateFountain(const std::array<Particle, fountainCount>& fountain) {
  glBegin(GL_QUADS);
  for (int i = 0; i < fountainCount; ++i) {
    const Particle& p = fountain[i];
    glColor3f(p.red, p.green, p.blue);
    immediateSquare(p.x, p.y, p.z, 0.5f);
  }
  glEnd();
}

void immediateFountains(bool drawA, bool drawB) {
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glLoadIdentity();
  glTranslatef(cameraX, 0.0f, cameraZ - 12.0f);
  if (drawA) {
    glBindTexture(GL_TEXTURE_2D, textureNames[fountainASlot]);
    immediateFountain(fountainA);
  }
  if (drawB) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(245.0, 1.0, 0.1f, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glBindTexture(GL_TEXTURE_2D, textureNames[sceneSlot]);
    immediateFountain(fountainB);
  }
}

void immediateSwarm() {
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_EQUAL, 1.0f);
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_CULL_FACE);
  glBindTexture(GL_TEXTURE_2D, textureNames[sceneSlot]);
  glDisable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  glLoadIdentity();
  glTranslatef(cameraX, 0.0f, cameraZ - 10.0f);
  glScalef(1.0f, -1.0f, 1.0f);
  glBegin(GL_QUADS);
  glColor3f(1.0f, 1.0f, 1.0f);
  for (int i = 0; i < swarmCount; ++i) {
    const Particle& p = swarmParticles[i];
    const float ax = spinX * 0.017453292f, ay = spinY * 0.017453292f, az = spinZ * 0.017453292f;
    const float y1 = p.y * std::cos(ax) - p.z * std::sin(ax);
    const float z1 = p.y * std::sin(ax) + p.z * std::cos(ax);
    const float x2 = p.x * std::cos(ay) + z1 * std::sin(ay);
    const float z2 = -p.x * std::sin(ay) + z1 * std::cos(ay);
    const float x3 = x2 * std::cos(az) - y1 * std::sin(az);
    const float y3 = x2 * std::sin(az) + y1 * std::cos(az);
    glColor3f(p.red, p.green, p.blue);
    immediateSquare(x3, y3, z2, 0.5f);
  }
  glEnd();
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
}

// ---- fixtures ----

// A texture of varied colours and alphas; dim keeps additive piles from
// saturating, so that a misplaced square still shows.
std::vector<std::uint8_t> noiseTexels(int size, int brightest, bool halfOpaque, unsigned seed) {
  std::mt19937 generator(seed);
  std::vector<std::uint8_t> texels(static_cast<size_t>(size) * size * 4);
  for (size_t i = 0; i < texels.size(); i += 4) {
    texels[i] = static_cast<std::uint8_t>(generator() % (brightest + 1));
    texels[i + 1] = static_cast<std::uint8_t>(generator() % (brightest + 1));
    texels[i + 2] = static_cast<std::uint8_t>(generator() % (brightest + 1));
    texels[i + 3] = halfOpaque && generator() % 2 ? 255 : static_cast<std::uint8_t>(generator() % 256);
  }
  return texels;
}

class EffectsParticlesGl : public ::testing::Test {
protected:
  void SetUp() override {
    ensureGlWindow();
    resetDemoState();
    resetRandom();
    initSwarm();
    initFountains();
    initCloudField();
  }
  void TearDown() override { resetDemoState(); }

  static void clearAll() {
    glClearColor(0.0f, 0.0f, 51.0f / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  // Draws with the effect and with the literal drawing from the same start
  // and compares pixels, the current colour and texture coordinate, and the
  // matrices.
  template <typename Effect, typename Literal>
  void expectSamePixels(Effect effect, Literal literal, int minimumCovered) {
    reshape(640, 480);
    clearAll();
    effect();
    const auto ours = readBackBuffer();
    const Colour ourColour = currentColour();
    const Colour ourTexCoord = currentTexCoord();
    const Matrix ourProjection = readMatrix(GL_PROJECTION_MATRIX);
    const Matrix ourModelview = readMatrix(GL_MODELVIEW_MATRIX);
    EXPECT_FALSE(anyClientArrayEnabled());

    reshape(640, 480);
    clearAll();
    glColor3f(0.3f, 0.6f, 0.9f); // anything: the drawing sets its own
    literal();
    const auto reference = readBackBuffer();
    EXPECT_GE(pixelsOtherThan(reference, {0, 0, 51}), minimumCovered);
    size_t differing = 0;
    for (size_t i = 0; i < ours.size(); ++i) differing += ours[i] != reference[i];
    EXPECT_EQ(differing, 0u);
    EXPECT_EQ(ourColour, currentColour());
    EXPECT_EQ(ourTexCoord, currentTexCoord());
    EXPECT_EQ(ourProjection, readMatrix(GL_PROJECTION_MATRIX));
    EXPECT_EQ(ourModelview, readMatrix(GL_MODELVIEW_MATRIX));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  }
};

// ---- the vertex arrays give the pixels of immediate mode ----

TEST_F(EffectsParticlesGl, CloudFieldSameAsImmediateMode) {
  putTexture(textureNames[cloudSlot], 16, 16, noiseTexels(16, 12, false, 1));
  for (int frame = 0; frame < 40; ++frame) moveCloudField();
  cameraX = 0.7f;
  cameraZ = -3.0f;
  // Colours and sizes of every kind, the last one distinct.
  for (int i = 0; i < cloudCount; i += 7) cloudParticles[i].green = 0.5f;
  // The last square in sight, where a lost last quad would show.
  Particle& last = cloudParticles[cloudCount - 1];
  last.x = 3.0f;
  last.y = 2.0f;
  last.halfSize = 0.5f;
  last.red = 0.25f;
  last.blue = 0.75f;
  expectSamePixels([] { drawCloudField(); }, immediateCloudField, 20000);
  EXPECT_EQ(currentColour(), (Colour{0.25f, 1.0f, 0.75f, 1.0f}));
}

TEST_F(EffectsParticlesGl, FountainsSameAsImmediateMode) {
  putTexture(textureNames[fountainASlot], 8, 8, noiseTexels(8, 60, false, 2));
  putTexture(textureNames[sceneSlot], 8, 8, noiseTexels(8, 60, false, 3));
  for (int frame = 0; frame < 300; ++frame) moveFountains(true, true);
  cameraX = -1.5f;
  cameraZ = 2.0f;
  fountainA[fountainCount - 1].green = 0.5f;
  fountainB[fountainCount - 1].red = 0.125f;
  expectSamePixels([] { drawFountains(true, false); }, [] { immediateFountains(true, false); }, 10000);
  EXPECT_EQ(currentColour(), (Colour{1.0f, 0.5f, 1.0f, 1.0f}));
  expectSamePixels([] { drawFountains(false, true); }, [] { immediateFountains(false, true); }, 10000);
  EXPECT_EQ(currentColour(), (Colour{0.125f, 1.0f, 1.0f, 1.0f}));
  expectSamePixels([] { drawFountains(true, true); }, [] { immediateFountains(true, true); }, 10000);
}

TEST_F(EffectsParticlesGl, SwarmSameAsImmediateMode) {
  putTexture(textureNames[sceneSlot], 16, 16, noiseTexels(16, 255, true, 4));
  const std::array<std::array<float, 3>, 3> spins = {{{90.0f, 0.0f, 0.0f}, {123.4f, -56.7f, 890.1f}, {3.3f, 6.6f, 9.9f}}};
  // Turned by 90 degrees about x, the last sprite lands at (0.3, 0.2, 8):
  // in front of all the others and in sight.
  Particle& last = swarmParticles[swarmCount - 1];
  last.x = 0.3f;
  last.y = 8.0f;
  last.z = -0.2f;
  for (const auto& spin : spins) {
    spinX = spin[0];
    spinY = spin[1];
    spinZ = spin[2];
    cameraZ = 0.0f;
    expectSamePixels([] { drawSwarm(); }, immediateSwarm, 20000);
  }
}

// ---- the state each effect leaves ----

TEST_F(EffectsParticlesGl, CloudFieldLeavesAdditiveBlendingAndTheCamera) {
  putTexture(textureNames[cloudSlot], 2, 2, noiseTexels(2, 20, false, 5));
  cameraX = 1.25f;
  cameraY = 7.0f; // not used
  cameraZ = -4.0f;
  const Matrix projection = readMatrix(GL_PROJECTION_MATRIX);
  glEnable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  const float before = cloudParticles[5].y;
  runCloudField();
  EXPECT_EQ(cloudParticles[5].y, before + cloudParticles[5].vy); // run moves before it draws
  EXPECT_TRUE(enabled(GL_BLEND));
  GLint source = 0, destination = 0;
  glGetIntegerv(GL_BLEND_SRC, &source);
  glGetIntegerv(GL_BLEND_DST, &destination);
  EXPECT_EQ(source, GL_ONE);
  EXPECT_EQ(destination, GL_ONE);
  EXPECT_FALSE(enabled(GL_LIGHTING));
  EXPECT_FALSE(enabled(GL_DEPTH_TEST));
  EXPECT_EQ(matrixMode(), GL_MODELVIEW);
  EXPECT_EQ(readMatrix(GL_MODELVIEW_MATRIX), translation(1.25f, 0.0f, -16.0f));
  EXPECT_EQ(readMatrix(GL_PROJECTION_MATRIX), projection);
  EXPECT_EQ(boundTexture(), static_cast<GLint>(textureNames[cloudSlot]));
  EXPECT_FALSE(anyClientArrayEnabled());
  EXPECT_EQ(currentColour(), (Colour{1, 1, 1, 1}));
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(EffectsParticlesGl, NoParticlesStillSetsTheStateAndKeepsTheColour) {
  clearAll();
  glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
  glDisable(GL_BLEND);
  glEnable(GL_LIGHTING);
  runCloudField(0);
  EXPECT_EQ(currentColour(), (Colour{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_TRUE(enabled(GL_BLEND));
  EXPECT_FALSE(enabled(GL_LIGHTING));

  glDisable(GL_BLEND);
  glEnable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  cameraX = 2.0f;
  runFountains(true, false, 0);
  EXPECT_EQ(currentColour(), (Colour{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_TRUE(enabled(GL_BLEND));
  EXPECT_FALSE(enabled(GL_LIGHTING));
  EXPECT_FALSE(enabled(GL_DEPTH_TEST));
  EXPECT_EQ(readMatrix(GL_MODELVIEW_MATRIX), translation(2.0f, 0.0f, -13.0f));

  drawSwarm(0);
  EXPECT_EQ(currentColour(), (Colour{1, 1, 1, 1}));
  EXPECT_EQ(pixelsOtherThan(readBackBuffer(), {0, 0, 51}), 0);
  EXPECT_FALSE(anyClientArrayEnabled());
}

TEST_F(EffectsParticlesGl, FountainBLeavesItsWideProjectionAndNoCamera) {
  putTexture(textureNames[fountainASlot], 1, 1, {40, 40, 40, 255});
  putTexture(textureNames[sceneSlot], 1, 1, {40, 40, 40, 255});
  cameraX = 3.0f;
  cameraZ = 5.0f;
  const Matrix projection = readMatrix(GL_PROJECTION_MATRIX);
  drawFountains(true, false);
  EXPECT_EQ(readMatrix(GL_PROJECTION_MATRIX), projection);
  EXPECT_EQ(readMatrix(GL_MODELVIEW_MATRIX), translation(3.0f, 0.0f, -7.0f));
  EXPECT_EQ(boundTexture(), static_cast<GLint>(textureNames[fountainASlot]));

  glMatrixMode(GL_PROJECTION); // whatever was current, B sets both
  drawFountains(false, true);
  const Matrix wide = perspective(245.0, 1.0, static_cast<double>(0.1f), 100.0);
  EXPECT_TRUE(nearlyEqual(readMatrix(GL_PROJECTION_MATRIX), wide));
  EXPECT_LT(readMatrix(GL_PROJECTION_MATRIX)[0], 0.0f); // the negative scale is the turn
  EXPECT_LT(readMatrix(GL_PROJECTION_MATRIX)[5], 0.0f);
  EXPECT_EQ(readMatrix(GL_MODELVIEW_MATRIX), identity());
  EXPECT_EQ(matrixMode(), GL_MODELVIEW);
  EXPECT_EQ(boundTexture(), static_cast<GLint>(textureNames[sceneSlot]));
  EXPECT_TRUE(enabled(GL_BLEND));
  EXPECT_FALSE(enabled(GL_LIGHTING));
  EXPECT_FALSE(enabled(GL_DEPTH_TEST));
  EXPECT_FALSE(anyClientArrayEnabled());

  // The projection stays for the next draw of fountain A.
  drawFountains(true, false);
  EXPECT_TRUE(nearlyEqual(readMatrix(GL_PROJECTION_MATRIX), wide));
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(EffectsParticlesGl, SwarmLeavesDepthAndLightingOnAndTheMirroredCamera) {
  putTexture(textureNames[sceneSlot], 1, 1, {255, 255, 255, 255});
  cameraX = -2.0f;
  cameraZ = 1.5f;
  glEnable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  const Matrix projection = readMatrix(GL_PROJECTION_MATRIX);
  clearAll();
  drawSwarm();
  EXPECT_FALSE(enabled(GL_ALPHA_TEST));
  EXPECT_FALSE(enabled(GL_BLEND));
  EXPECT_TRUE(enabled(GL_DEPTH_TEST));
  EXPECT_TRUE(enabled(GL_LIGHTING));
  EXPECT_FALSE(enabled(GL_CULL_FACE));
  EXPECT_TRUE(enabled(GL_TEXTURE_2D));
  EXPECT_EQ(boundTexture(), static_cast<GLint>(textureNames[sceneSlot]));
  Matrix expected = translation(-2.0f, 0.0f, -8.5f);
  expected[5] = -1.0f;
  EXPECT_EQ(readMatrix(GL_MODELVIEW_MATRIX), expected);
  EXPECT_EQ(readMatrix(GL_PROJECTION_MATRIX), projection);
  EXPECT_EQ(matrixMode(), GL_MODELVIEW);
  GLint function = 0;
  GLfloat reference = 0;
  glGetIntegerv(GL_ALPHA_TEST_FUNC, &function);
  glGetFloatv(GL_ALPHA_TEST_REF, &reference);
  // Only a texel alpha of 255 passes, as GL_EQUAL 1.0 lets pass; the
  // reference lies between 254/255 and 1.
  EXPECT_EQ(function, GL_GREATER);
  EXPECT_GT(reference, 254.0f / 255.0f);
  EXPECT_LT(reference, 1.0f);
  const Particle& last = swarmParticles[swarmCount - 1];
  // The current colour is kept unclamped, as glColor3f stores it.
  EXPECT_EQ(currentColour(), (Colour{last.red, last.green, last.blue, 1.0f}));
  EXPECT_FALSE(anyClientArrayEnabled());
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// ---- what the swarm shows ----

TEST_F(EffectsParticlesGl, SwarmTurnsTheHomePositionsAfresh) {
  swarmParticles[0].x = 1.0f;
  swarmParticles[0].y = 2.0f;
  swarmParticles[0].z = 3.0f;
  spinX = spinY = spinZ = 0.0f;
  drawSwarm();
  for (int i = 0; i < swarmCount; ++i) {
    ASSERT_EQ(swarmParticles[i].rotatedX, swarmParticles[i].x);
    ASSERT_EQ(swarmParticles[i].rotatedY, swarmParticles[i].y);
    ASSERT_EQ(swarmParticles[i].rotatedZ, swarmParticles[i].z);
  }
  spinX = 90.0f;
  drawSwarm();
  drawSwarm(); // twice: the turn does not accumulate
  EXPECT_NEAR(swarmParticles[0].rotatedX, 1.0f, 1e-5);
  EXPECT_NEAR(swarmParticles[0].rotatedY, -3.0f, 1e-5);
  EXPECT_NEAR(swarmParticles[0].rotatedZ, 2.0f, 1e-5);
  EXPECT_EQ(swarmParticles[0].x, 1.0f);
  EXPECT_EQ(swarmParticles[0].y, 2.0f);
  EXPECT_EQ(swarmParticles[0].z, 3.0f);
}

// One sprite facing the viewer in the middle of the window: at z = -11 with
// the 45-degree projection it spans about 52 pixels around (320, 240). It is
// the first: drawSwarm(1) draws it alone.
void oneSpriteInTheMiddle(float red, float green, float blue) {
  Particle& p = swarmParticles[0];
  p.x = p.y = p.z = 0.0f;
  p.red = red;
  p.green = green;
  p.blue = blue;
  spinX = spinY = spinZ = 0.0f;
  cameraX = 0.0f;
  cameraZ = -1.0f;
}

TEST_F(EffectsParticlesGl, SwarmDropsTexelsThatAreNotFullyOpaque) {
  // Left texel opaque red, right texel red at alpha 254.
  putTexture(textureNames[sceneSlot], 2, 1, {255, 0, 0, 255, 255, 0, 0, 254});
  oneSpriteInTheMiddle(1, 1, 1);
  clearAll();
  drawSwarm(1);
  const auto left = readPixel(305, 240);
  const auto right = readPixel(335, 240);
  EXPECT_EQ(left[0], 255);
  EXPECT_EQ(right[0], 0);
  EXPECT_EQ(right[2], 51);
  // Exactly half the square is drawn.
  const auto image = readBackBuffer();
  int drawn = 0, drawnRightOfCentre = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (image[(y * 640 + x) * 4] == 255) {
        ++drawn;
        if (x >= 320) ++drawnRightOfCentre;
      }
    }
  }
  EXPECT_GT(drawn, 1000);
  EXPECT_EQ(drawnRightOfCentre, 0);

  // Fully opaque everywhere: the whole square shows.
  putTexture(textureNames[sceneSlot], 2, 1, {255, 0, 0, 255, 255, 0, 0, 255});
  clearAll();
  drawSwarm(1);
  EXPECT_EQ(readPixel(335, 240)[0], 255);
}

TEST_F(EffectsParticlesGl, SwarmColoursAboveOneSaturate) {
  putTexture(textureNames[sceneSlot], 1, 1, {255, 255, 255, 255});
  oneSpriteInTheMiddle(1.5f, 0.25f, 1.0f);
  clearAll();
  drawSwarm(1);
  const auto pixel = readPixel(320, 240);
  EXPECT_EQ(pixel[0], 255);
  EXPECT_NEAR(pixel[1], 64, 1);
  EXPECT_EQ(pixel[2], 255);
}

TEST_F(EffectsParticlesGl, NearSpritesHideFarOnesWhateverTheOrder) {
  putTexture(textureNames[sceneSlot], 1, 1, {255, 255, 255, 255});
  for (int nearFirst = 0; nearFirst < 2; ++nearFirst) {
    SCOPED_TRACE(nearFirst);
    oneSpriteInTheMiddle(1, 0, 0); // red
    Particle& other = swarmParticles[1];
    other = swarmParticles[0];
    other.red = 0.0f;
    other.green = 1.0f; // green, farther away
    other.z = -2.0f;
    if (nearFirst == 0) std::swap(swarmParticles[0], swarmParticles[1]);
    clearAll();
    drawSwarm(2);
    const auto pixel = readPixel(320, 240);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
  }
}

// ---- fountain B is seen turned by 180 degrees ----

TEST_F(EffectsParticlesGl, FountainBAppearsTurnedHalfway) {
  // First image row red | yellow, second green | blue: upright, red is the
  // upper left corner of a sprite.
  const std::vector<std::uint8_t> texels = {255, 0, 0,   255, 255, 255, 0,   255,
                                            0,   255, 0, 255, 0,   0,   255, 255};
  putTexture(textureNames[sceneSlot], 2, 2, texels);
  putTexture(textureNames[fountainASlot], 2, 2, texels);
  Particle& b = fountainB[0];
  b.x = 1.0f;
  b.y = 0.5f;
  b.z = -3.0f;
  b.red = b.green = b.blue = 1.0f;
  cameraX = 3.0f; // ignored by fountain B
  cameraZ = 9.0f;
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  drawFountains(false, true, 1);
  // Through the 245-degree projection the sprite, up and to the right of
  // the eye, lands down and to the left, in window x 218 to 286 and y 189
  // to 240, with its corners swapped.
  auto rgb = [](std::array<std::uint8_t, 4> p) { return std::array<int, 3>{p[0], p[1], p[2]}; };
  EXPECT_EQ(rgb(readPixel(235, 230)), (std::array<int, 3>{0, 0, 255}));   // upper left: blue
  EXPECT_EQ(rgb(readPixel(270, 230)), (std::array<int, 3>{0, 255, 0}));   // upper right: green
  EXPECT_EQ(rgb(readPixel(235, 200)), (std::array<int, 3>{255, 255, 0})); // lower left: yellow
  EXPECT_EQ(rgb(readPixel(270, 200)), (std::array<int, 3>{255, 0, 0}));   // lower right: red
  EXPECT_EQ(rgb(readPixel(252, 250)), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(rgb(readPixel(300, 214)), (std::array<int, 3>{0, 0, 0}));

  // The same sprite as fountain A through an ordinary projection is upright.
  fountainA[0] = b;
  reshape(640, 480);
  cameraX = 0.0f;
  cameraZ = 12.0f; // no translation: the same depth in front of the eye
  glClear(GL_COLOR_BUFFER_BIT);
  drawFountains(true, false, 1);
  // Its centre at (1, 0.5, -3): window x about 320 + 1 / 3 * 1.81 * 320.
  const int cx = 320 + static_cast<int>(1.0 / 3.0 * 1.8107 * 320.0);
  const int cy = 240 + static_cast<int>(0.5 / 3.0 * 2.4142 * 240.0);
  EXPECT_EQ(rgb(readPixel(cx - 30, cy + 30)), (std::array<int, 3>{255, 0, 0}));   // upper left: red
  EXPECT_EQ(rgb(readPixel(cx + 30, cy + 30)), (std::array<int, 3>{255, 255, 0})); // upper right: yellow
  EXPECT_EQ(rgb(readPixel(cx - 30, cy - 30)), (std::array<int, 3>{0, 255, 0}));   // lower left: green
  EXPECT_EQ(rgb(readPixel(cx + 30, cy - 30)), (std::array<int, 3>{0, 0, 255}));   // lower right: blue
}

} // namespace
