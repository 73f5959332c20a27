// Where the greeting words "of" and "hard" overlap, the first window only
// moves the clouds: the frame must be exactly the one that drawing both
// windows in full gives, pixels, clouds, texture slot and GL state alike.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cstring>
#include <vector>

#include "effects/cloud_field.h"
#include "effects/screen_quads.h"
#include "timeline/pulsing_blue.h"
#include "timeline_test_helpers.h"

namespace {

using timeline_test::loadSolid;
using timeline_test::readSlot;
using timeline_test::Rgba;

// The state a frame leaves that a following draw could see.
struct GlState {
  std::array<GLfloat, 16> modelview{};
  std::array<GLfloat, 16> projection{};
  std::array<GLfloat, 4> clearColour{};
  std::array<GLfloat, 4> colour{};
  std::array<GLfloat, 4> texCoord{};
  bool wordSlotBound = false; // texture names differ between runs; the slot is what counts
  GLint blendSource = 0;
  GLint blendDestination = 0;
  GLint matrixMode = 0;
  std::array<GLboolean, 6> enabled{};

  bool operator==(const GlState& o) const {
    return modelview == o.modelview && projection == o.projection && clearColour == o.clearColour &&
           colour == o.colour && texCoord == o.texCoord && wordSlotBound == o.wordSlotBound &&
           blendSource == o.blendSource && blendDestination == o.blendDestination && matrixMode == o.matrixMode &&
           enabled == o.enabled;
  }
};

GlState readState() {
  GlState s;
  glGetFloatv(GL_MODELVIEW_MATRIX, s.modelview.data());
  glGetFloatv(GL_PROJECTION_MATRIX, s.projection.data());
  glGetFloatv(GL_COLOR_CLEAR_VALUE, s.clearColour.data());
  glGetFloatv(GL_CURRENT_COLOR, s.colour.data());
  glGetFloatv(GL_CURRENT_TEXTURE_COORDS, s.texCoord.data());
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  s.wordSlotBound = static_cast<GLuint>(bound) == textureNames[wordSlot];
  glGetIntegerv(GL_BLEND_SRC, &s.blendSource);
  glGetIntegerv(GL_BLEND_DST, &s.blendDestination);
  glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
  const GLenum caps[] = {GL_BLEND, GL_DEPTH_TEST, GL_LIGHTING, GL_TEXTURE_2D, GL_ALPHA_TEST, GL_CULL_FACE};
  for (std::size_t i = 0; i < s.enabled.size(); ++i) s.enabled[i] = glIsEnabled(caps[i]);
  return s;
}

// Every step of one word window as the greeting describes it: upload on the
// window's first frame, clear, clouds moved and drawn, the word on top.
void literalWindow(const Picture& picture, bool upload, float x) {
  if (upload) {
    uploadTexture(&textureNames[wordSlot], picture.width, picture.height, picture.bitsPerPixel, picture.pixels);
  }
  glClearColor(0.0f, 0.0f, pulsingBlue(frameCount), 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  runCloudField();
  glBindTexture(GL_TEXTURE_2D, textureNames[wordSlot]);
  glEnable(GL_BLEND);
  drawPictureQuad(x, 0.0f, static_cast<float>(picture.width), static_cast<float>(picture.height));
}

class PerfOverlap : public timeline_test::TimelineFixture {
protected:
  void SetUp() override {
    TimelineFixture::SetUp();
    // A cloud sprite with some texels dark and some bright, so that the
    // additive clouds leave a picture worth comparing.
    std::vector<Rgba> texels;
    for (int i = 0; i < 64; ++i) {
      const std::uint8_t v = static_cast<std::uint8_t>((i * 37) % 256);
      texels.push_back({v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(v / 2), 255});
    }
    dir.write("cloud.tga", timeline_test::tgaBytes(8, 8, 32, texels));
    testing_support::captureStdout([&] { frame(0.0); }); // clouds and their sprite
    // Let the clouds rise into the band the camera sees.
    for (int i = 0; i < 300; ++i) moveCloudField();
    loadSolid(dir, wordPictures[13], "of.tga", {200, 0, 0, 255}, 128, 64);
    loadSolid(dir, wordPictures[14], "hard.tga", {0, 180, 40, 255}, 64, 32);
  }
};

TEST_F(PerfOverlap, OverlapFramesAreThoseOfBothWindowsDrawnInFull) {
  frame(30.6); // "of" alone: its upload is done
  struct Case {
    double reading;
    int frames;
  };
  // The first overlap frame uploads "hard"; later ones find it there.
  for (const Case c : {Case{30.95, 45}, Case{30.97, 46}, Case{31.0, 120}}) {
    SCOPED_TRACE(c.reading);
    const auto cloudsBefore = cloudParticles;
    const bool hardUploaded = readSlot(wordSlot).width == 64;

    // The reference: both windows drawn step by step.
    frameCount = c.frames;
    setDemoTime(c.reading);
    literalWindow(wordPictures[13], false, 0.0f);
    literalWindow(wordPictures[14], !hardUploaded, 0.0f);
    const std::vector<std::uint8_t> expected = testing_support::readBackBuffer();
    const auto expectedClouds = cloudParticles;
    const GlState expectedState = readState();
    ASSERT_TRUE(expectedState.wordSlotBound);
    ASSERT_EQ(readSlot(wordSlot).width, 64);

    // The same frame through the schedule, from the same clouds and slot.
    cloudParticles = cloudsBefore;
    if (!hardUploaded) timeline_test::neutraliseSlot(wordSlot);
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    frameCount = c.frames;
    frame(c.reading);
    EXPECT_EQ(sceneTrace.wordCount, 2);
    EXPECT_EQ(testing_support::readBackBuffer(), expected);
    EXPECT_EQ(std::memcmp(cloudParticles.data(), expectedClouds.data(), sizeof expectedClouds), 0);
    EXPECT_TRUE(readState() == expectedState);
    EXPECT_EQ(readSlot(wordSlot).width, 64); // slot 1 ends holding "hard"
  }
}

} // namespace
