// Shared by the timeline tests: a fixture that runs frames of the schedule in
// a folder of small pictures made on the spot, and readers for what a texture
// slot or the screen holds.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assets/picture.h"
#include "effects/fountains.h"
#include "effects/plasma.h"
#include "effects/swarm.h"
#include "core/demo_state.h"
#include "assets/scene_pictures.h"
#include "support/support.h"
#include "timeline/scene_schedule.h"
#include "timeline/scene_trace.h"

namespace timeline_test {

using Rgba = std::array<std::uint8_t, 4>;

// Pixel bytes as a TGA file stores them (blue, green, red[, alpha]) for a
// picture whose pixels are given in RGBA order; 24-bit files drop the alpha.
inline std::vector<std::uint8_t> tgaBytes(int width, int height, int bits, const std::vector<Rgba>& rgba) {
  std::vector<std::uint8_t> stored;
  for (const Rgba& p : rgba) {
    stored.push_back(p[2]);
    stored.push_back(p[1]);
    stored.push_back(p[0]);
    if (bits == 32) stored.push_back(p[3]);
  }
  return testing_support::makeTga(width, height, bits, stored);
}

inline void writeSolidTga(const testing_support::TempDir& dir, const std::string& name, int width, int height,
                          Rgba colour, int bits = 32) {
  dir.write(name, tgaBytes(width, height, bits, std::vector<Rgba>(static_cast<size_t>(width) * height, colour)));
}

// A record filled from a solid picture written into the current folder.
inline void loadSolid(const testing_support::TempDir& dir, Picture& record, const std::string& name, Rgba colour,
                      int width = 4, int height = 4) {
  writeSolidTga(dir, name, width, height, colour);
  testing_support::captureStdout([&] { loadPicture(record, name.c_str()); });
  ASSERT_EQ(record.width, width) << name;
}

inline void emptyRecord(Picture& record) {
  record = Picture{};
}

struct TextureContent {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// The texture a slot of textureNames holds: its size and RGBA texels.
inline TextureContent readSlot(int slot) {
  TextureContent content;
  glBindTexture(GL_TEXTURE_2D, textureNames[slot]);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &content.width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &content.height);
  content.rgba.resize(static_cast<size_t>(content.width) * content.height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  if (!content.rgba.empty()) glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, content.rgba.data());
  return content;
}

// True when every texel of the slot's texture has this colour.
inline bool slotIsSolid(int slot, Rgba colour, int width = 4, int height = 4) {
  const TextureContent content = readSlot(slot);
  if (content.width != width || content.height != height) return false;
  for (size_t i = 0; i < content.rgba.size(); i += 4)
    for (int c = 0; c < 4; ++c)
      if (content.rgba[i + c] != colour[c]) return false;
  return true;
}

// Puts a neutral texture into a slot so that a later check cannot pass on
// what an earlier test left there.
inline void neutraliseSlot(int slot) {
  const std::uint8_t grey[4] = {1, 2, 3, 4};
  uploadTexture(&textureNames[slot], 1, 1, 32, grey);
}

inline bool near(std::uint8_t a, int b, int tolerance = 1) { return a >= b - tolerance && a <= b + tolerance; }

inline bool rgbNear(const std::array<std::uint8_t, 4>& pixel, Rgba colour, int tolerance = 1) {
  return near(pixel[0], colour[0], tolerance) && near(pixel[1], colour[1], tolerance) &&
         near(pixel[2], colour[2], tolerance);
}

// Runs in a fresh folder with a GL window, the demo state and every once flag
// at their start-of-run values, and the particle tables start-up prepares.
class TimelineFixture : public ::testing::Test {
protected:
  void SetUp() override {
    testing_support::ensureGlWindow();
    static bool tablesReady = false;
    if (!tablesReady) {
      buildSineTables();
      initSwarm();
      initFountains();
      tablesReady = true;
    }
    resetDemoState();
    resetSceneSchedule();
    inDir = std::make_unique<testing_support::ScopedChdir>(dir.path());
  }
  void TearDown() override { inDir.reset(); }

  // One frame as the display callback builds it, without the swap: the
  // drawing stays in the back buffer for the test to read.
  void frame(double reading) {
    setDemoTime(reading);
    runSceneSchedule();
    frameCount += 1;
  }

  // A frame whose standard output is returned.
  std::string loggedFrame(double reading) {
    return testing_support::captureStdout([&] { frame(reading); });
  }

  testing_support::TempDir dir;
  std::unique_ptr<testing_support::ScopedChdir> inDir;
};

inline int countOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

} // namespace timeline_test
