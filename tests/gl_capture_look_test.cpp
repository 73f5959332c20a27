// The look of vorexcap's enhanced picture on a real GL context: how the
// pictures are sampled (the show's nearest texels unless the smooth look is
// chosen; then linear, with smaller levels that follow later updates, as the
// plasma's) and how wide the wire-frames are drawn.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>
#include <string>
#include <vector>

#include "assets/model_store.h"
#include "assets/picture.h"
#include "core/demo_state.h"
#include "effects/mesh_renderer.h"
#include "mesh_test_helpers.h"
#include "support/support.h"

namespace {

class CaptureLook : public ::testing::Test {
protected:
  void SetUp() override {
    testing_support::ensureGlWindow();
    while (glGetError() != GL_NO_ERROR) {
    }
    pictureLook = PictureLook{};
    resetDemoState();
    cameraX = 0.0f;
    cameraZ = 0.0f;
    spinX = spinY = spinZ = 0.0f;
    clearModels();
  }

  void TearDown() override {
    pictureLook = PictureLook{};
    clearModels();
    resetDemoState();
    for (GLuint& name : textureNames) {
      if (name != 0) glDeleteTextures(1, &name);
      name = 0;
    }
  }
};

GLint textureParameter(GLenum name) {
  GLint value = -1;
  glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
  return value;
}

GLint levelWidth(int level) {
  GLint width = -1;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
  return width;
}

// A picture of width x height whose texels all differ, in rows of
// bitsPerPixel / 8 bytes.
std::vector<std::uint8_t> patternPixels(int width, int height, int bitsPerPixel) {
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < width * height; ++i) {
    for (int byte = 0; byte < bitsPerPixel / 8; ++byte) pixels.push_back(static_cast<std::uint8_t>(i * 37 + byte * 90));
  }
  return pixels;
}

struct SamplingCase {
  const char* name;
  bool smooth;
  int bitsPerPixel;
  GLint minFilter;
  GLint magFilter;
  GLint wrap;     // both directions
  GLint generate; // GL_GENERATE_MIPMAP
  GLint level1Width; // 0: no second level
};

class TextureSampling : public CaptureLook, public ::testing::WithParamInterface<SamplingCase> {};

TEST_P(TextureSampling, FollowsTheLook) {
  const SamplingCase& c = GetParam();
  pictureLook.smooth = c.smooth;
  const std::vector<std::uint8_t> pixels = patternPixels(8, 4, c.bitsPerPixel);
  uploadTexture(&textureNames[sceneSlot], 8, 4, c.bitsPerPixel, pixels.data());
  glBindTexture(GL_TEXTURE_2D, textureNames[sceneSlot]);
  EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), c.minFilter);
  EXPECT_EQ(textureParameter(GL_TEXTURE_MAG_FILTER), c.magFilter);
  EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_S), c.wrap);
  EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_T), c.wrap);
  EXPECT_EQ(textureParameter(GL_GENERATE_MIPMAP), c.generate);
  EXPECT_EQ(levelWidth(0), 8);
  EXPECT_EQ(levelWidth(1), c.level1Width);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(
    Looks, TextureSampling,
    ::testing::Values(SamplingCase{"showsOwn24", false, 24, GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_FALSE, 0},
                      SamplingCase{"showsOwn32", false, 32, GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_FALSE, 0},
                      SamplingCase{"smooth24", true, 24, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE,
                                   GL_TRUE, 4},
                      SamplingCase{"smooth32", true, 32, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE,
                                   GL_TRUE, 4}),
    [](const ::testing::TestParamInfo<SamplingCase>& info) { return std::string(info.param.name); });

// The plasma replaces its picture with glTexSubImage2D every frame: the
// smaller levels must show the new picture, not the first one.
TEST_F(CaptureLook, SmallerLevelsFollowAnUpdate) {
  pictureLook.smooth = true;
  const std::vector<std::uint8_t> black(4 * 4 * 4, 0);
  uploadTexture(&textureNames[sceneSlot], 4, 4, 32, black.data());
  glBindTexture(GL_TEXTURE_2D, textureNames[sceneSlot]);
  std::vector<std::uint8_t> update(4 * 4 * 4, 0);
  for (std::size_t i = 0; i < update.size(); i += 4) {
    update[i] = 200; // red
    update[i + 2] = 40; // blue
  }
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, update.data());
  for (int level = 1; level <= 2; ++level) {
    const int side = 4 >> level;
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(side) * side * 4, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    for (std::size_t i = 0; i < texels.size(); i += 4) {
      EXPECT_EQ(texels[i], 200) << "level " << level;
      EXPECT_EQ(texels[i + 1], 0) << "level " << level;
      EXPECT_EQ(texels[i + 2], 40) << "level " << level;
    }
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

struct WidthCase {
  const char* name;
  float lineScale;
  int rows; // rows a horizontal wire covers
};

class WireWidth : public CaptureLook, public ::testing::WithParamInterface<WidthCase> {};

// A horizontal wire across the screen's middle, counted in the column through
// its middle; the width is GL's default again afterwards.
TEST_P(WireWidth, FollowsTheScale) {
  const WidthCase& c = GetParam();
  pictureLook.lineScale = c.lineScale;
  Model& owner = models[1];
  owner.posZ = 45.0f;
  owner.meshCount = 1;
  Mesh& shape = owner.meshes[0];
  shape.textureSlot = -1;
  mesh_test::addVertex(shape, -1, 0, 0, 0, 0, 0);
  mesh_test::addVertex(shape, 1, 0, 0, 0, 0, 0);
  mesh_test::addFace(shape, 0, 1, 0);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  mesh_test::loadModelview(mesh_test::translation(0, 0, -5));
  drawWireMesh(0, 1, 0, 1, 1, 1);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  GLfloat width = 0.0f;
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_EQ(width, 1.0f);

  const auto middle = mesh_test::toPixel(0, 0, 5);
  int rows = 0;
  for (int y = middle[1] - 12; y <= middle[1] + 12; ++y) {
    const auto pixel = testing_support::readPixel(middle[0], y);
    if (pixel[0] || pixel[1] || pixel[2]) ++rows;
  }
  EXPECT_EQ(rows, c.rows);
}

INSTANTIATE_TEST_SUITE_P(Scales, WireWidth,
                         ::testing::Values(WidthCase{"showsOwn", 1.0f, 1}, WidthCase{"twice", 2.0f, 2},
                                           WidthCase{"fourTimes", 4.0f, 4},
                                           WidthCase{"belowTheRange", 0.0f, 1}),
                         [](const ::testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

} // namespace
