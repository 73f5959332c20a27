// The GL keeper gives back exactly what it kept, read back from the GL under
// the test's X server: every switch of its set, whichever way each stood,
// and each kind of value it keeps, and nothing outside its set. Where the
// host reads a piece of state itself (the page's GL emulation), the keeper
// takes the host's reading.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "host/picture/gl_keeper.h"
#include "host/picture/gl_steps.h"
#include "support.h"

namespace {

using testing_support::ensureGlWindow;

constexpr GLenum allSwitches[] = {GL_BLEND,    GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_ALPHA_TEST, GL_CULL_FACE,
                                  GL_LIGHTING, GL_FOG,        GL_STENCIL_TEST, GL_TEXTURE_2D, GL_LINE_SMOOTH};
static_assert(std::size(allSwitches) == mostKeptSwitches, "the table fills a keeper's switches");

std::vector<bool> readSwitches() {
  std::vector<bool> on;
  for (GLenum which : allSwitches) on.push_back(glIsEnabled(which) == GL_TRUE);
  return on;
}

void setSwitches(const std::vector<bool>& on) {
  for (std::size_t i = 0; i < on.size(); ++i) setSwitch(allSwitches[i], on[i]);
}

GlKeptSet allSwitchesSet() {
  GlKeptSet set;
  for (GLenum which : allSwitches) set.switches[set.switchCount++] = which;
  return set;
}

TEST(GlKeeper, GivesBackEverySwitchOfItsSetAsItStood) {
  ensureGlWindow();
  // Bit i: allSwitches[i] on. All off, all on, and every other one each way.
  constexpr unsigned patterns[] = {0x000, 0x3ff, 0x155, 0x2aa};
  for (unsigned pattern : patterns) {
    SCOPED_TRACE("pattern " + std::to_string(pattern));
    std::vector<bool> before;
    for (std::size_t i = 0; i < std::size(allSwitches); ++i) before.push_back(((pattern >> i) & 1u) != 0);
    setSwitches(before);
    ASSERT_EQ(readSwitches(), before);
    {
      const GlStateKeeper kept(allSwitchesSet());
      std::vector<bool> flipped = before;
      flipped.flip();
      setSwitches(flipped);
      ASSERT_EQ(readSwitches(), flipped);
    }
    EXPECT_EQ(readSwitches(), before);
  }
  // A switch outside the set stays as it was left.
  glDisable(GL_FOG);
  glDisable(GL_BLEND);
  {
    const GlStateKeeper kept(glKeptSet({GL_BLEND}, 0));
    glEnable(GL_BLEND);
    glEnable(GL_FOG);
  }
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_FOG));
  glDisable(GL_FOG);
  ensureGlWindow(); // back to start-up's state for the next test
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

std::vector<float> readFloats(GLenum what, int count) {
  std::array<GLfloat, 16> values{};
  glGetFloatv(what, values.data());
  return std::vector<float>(values.begin(), values.begin() + count);
}

// A kind of value: how to set it one way (0) or another (1), and how to
// read it back.
struct ValueCase {
  const char* name;
  unsigned value;
  std::function<void(int)> set;
  std::function<std::vector<float>()> read;
};

std::vector<ValueCase> valueCases(const std::array<GLuint, 2>& textures) {
  return {
      {"bound texture", keptBoundTexture, [textures](int v) { glBindTexture(GL_TEXTURE_2D, textures[v]); },
       [] { return readFloats(GL_TEXTURE_BINDING_2D, 1); }},
      {"texture mode", keptTextureMode,
       [](int v) { glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, v ? GL_REPLACE : GL_DECAL); },
       [] {
         GLint mode = 0;
         glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
         return std::vector<float>{static_cast<float>(mode)};
       }},
      {"viewport", keptViewport, [](int v) { glViewport(v ? 0 : 3, v ? 0 : 4, v ? 640 : 20, v ? 480 : 10); },
       [] { return readFloats(GL_VIEWPORT, 4); }},
      {"scissor box", keptScissorBox, [](int v) { glScissor(v ? 7 : 1, 2, v ? 9 : 5, 6); },
       [] { return readFloats(GL_SCISSOR_BOX, 4); }},
      {"colour", keptColour, [](int v) { glColor4f(0.25f, v ? 1.0f : 0.5f, 0.75f, v ? 0.5f : 0.125f); },
       [] { return readFloats(GL_CURRENT_COLOR, 4); }},
      {"texture coordinates", keptTextureCoords, [](int v) { glTexCoord2f(v ? 0.0f : 0.7f, v ? 1.0f : 0.3f); },
       [] { return readFloats(GL_CURRENT_TEXTURE_COORDS, 4); }},
      {"colour mask", keptColourMask,
       [](int v) { glColorMask(GL_TRUE, v ? GL_TRUE : GL_FALSE, GL_TRUE, v ? GL_FALSE : GL_TRUE); },
       [] { return readFloats(GL_COLOR_WRITEMASK, 4); }},
      {"depth mask", keptDepthMask, [](int v) { glDepthMask(v ? GL_TRUE : GL_FALSE); },
       [] { return readFloats(GL_DEPTH_WRITEMASK, 1); }},
      {"clear colour", keptClearColour, [](int v) { glClearColor(v ? 0.0f : 0.25f, 0.5f, 0.75f, 1.0f); },
       [] { return readFloats(GL_COLOR_CLEAR_VALUE, 4); }},
      {"blend function", keptBlendFunction,
       [](int v) { glBlendFunc(v ? GL_SRC_ALPHA : GL_ONE, v ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE); },
       [] {
         std::vector<float> all;
         for (GLenum what : {GL_BLEND_SRC_RGB, GL_BLEND_DST_RGB, GL_BLEND_SRC_ALPHA, GL_BLEND_DST_ALPHA}) {
           all.push_back(readFloats(what, 1)[0]);
         }
         return all;
       }},
      {"matrix mode", keptMatrixMode, [](int v) { glMatrixMode(v ? GL_TEXTURE : GL_PROJECTION); },
       [] { return readFloats(GL_MATRIX_MODE, 1); }},
      {"read buffer", keptReadBuffer, [](int v) { glReadBuffer(v ? GL_FRONT : GL_BACK); },
       [] { return readFloats(GL_READ_BUFFER, 1); }},
      {"polygon mode", keptPolygonMode,
       [](int v) {
         glPolygonMode(GL_FRONT, v ? GL_FILL : GL_LINE);
         glPolygonMode(GL_BACK, v ? GL_LINE : GL_POINT);
       },
       [] { return readFloats(GL_POLYGON_MODE, 2); }},
      {"pixel alignment", keptPixelAlignment,
       [](int v) {
         glPixelStorei(GL_PACK_ALIGNMENT, v ? 8 : 2);
         glPixelStorei(GL_UNPACK_ALIGNMENT, v ? 1 : 4);
       },
       [] {
         std::vector<float> both = readFloats(GL_PACK_ALIGNMENT, 1);
         both.push_back(readFloats(GL_UNPACK_ALIGNMENT, 1)[0]);
         return both;
       }},
  };
}

TEST(GlKeeper, GivesBackEachKindOfValueAndNothingOutsideItsSet) {
  ensureGlWindow();
  std::array<GLuint, 2> textures{};
  glGenTextures(2, textures.data());
  const std::vector<ValueCase> cases = valueCases(textures);
  unsigned every = 0;
  for (const ValueCase& c : cases) every |= c.value;
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.set(0);
    const std::vector<float> before = c.read();
    {
      const GlStateKeeper kept(glKeptSet({}, c.value));
      c.set(1);
      ASSERT_NE(c.read(), before) << "the two settings must differ";
    }
    EXPECT_EQ(c.read(), before);
    // Every other value kept, this one not: it stays as set inside.
    {
      const GlStateKeeper kept(glKeptSet({}, every & ~c.value));
      c.set(1);
    }
    EXPECT_NE(c.read(), before);
    c.set(0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
  glDeleteTextures(2, textures.data());
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  ensureGlWindow();
}

// The page's GL emulation says texturing is off whatever it is, and keeps
// the current colour to itself: the host's readers are believed.
TEST(GlKeeper, TakesTheHostsReadingsWhereItGivesThem) {
  ensureGlWindow();
  struct Readers {
    static bool texturingOn() { return true; }
    static void colour(float rgba[4]) {
      constexpr float said[4] = {0.5f, 0.25f, 1.0f, 0.75f};
      for (int i = 0; i < 4; ++i) rgba[i] = said[i];
    }
  };
  glStateReaders.texturing = Readers::texturingOn;
  glStateReaders.colour = Readers::colour;
  glDisable(GL_TEXTURE_2D);
  glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
  EXPECT_TRUE(glSwitchOn(GL_TEXTURE_2D));
  {
    const GlStateKeeper kept(glKeptSet({GL_TEXTURE_2D}, keptColour));
    glDisable(GL_TEXTURE_2D);
  }
  glStateReaders = GlStateReaders{};
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_EQ(readFloats(GL_CURRENT_COLOR, 4), (std::vector<float>{0.5f, 0.25f, 1.0f, 0.75f}));
  // Without readers, the GL's own answer.
  glDisable(GL_TEXTURE_2D);
  EXPECT_FALSE(glSwitchOn(GL_TEXTURE_2D));
  ensureGlWindow();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
