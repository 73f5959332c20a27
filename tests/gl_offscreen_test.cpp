// The offscreen host draws exactly what a GLUT window draws for the same demo
// time and frame count. Each host runs in its own process (vorexframes), as
// the show's state is program-wide; both replay the same frames from the start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture_fixture.h"

using namespace capture_fixture;

namespace {

struct HostCase {
  const char* name;
  int fps;
  int width;
  int height;
  bool only;                 // run just the listed frames (not the frames between)
  std::vector<int> frames;   // frame n has demo time n / fps
  std::vector<int> withContent; // of these, frames that must show more than a blank screen
};

std::string frameList(const std::vector<int>& frames) {
  std::string list;
  for (int n : frames) list += (list.empty() ? "" : ",") + std::to_string(n);
  return list;
}

Outcome renderFrames(const char* host, const HostCase& c, const std::string& data, const std::string& prefix) {
  return runCommand(vorexframes + " --host " + host + " --fps " + std::to_string(c.fps) + " --size " +
                    std::to_string(c.width) + "x" + std::to_string(c.height) + " --frames " + frameList(c.frames) +
                    " --data '" + data + "' --out '" + prefix + "'" + (c.only ? " --only" : ""));
}

class OffscreenAgainstWindow : public ::testing::TestWithParam<HostCase> {};

TEST_P(OffscreenAgainstWindow, SamePixels) {
  const HostCase& c = GetParam();
  testing_support::TempDir out;
  const std::string data = showDataFolder();

  const Outcome window = renderFrames("window", c, data, out.file("window_"));
  ASSERT_EQ(window.status, 0) << window.output;
  const Outcome offscreen = renderFrames("offscreen", c, data, out.file("offscreen_"));
  ASSERT_EQ(offscreen.status, 0) << offscreen.output;
  // The same rasteriser on both sides, or equal pixels would be luck.
  EXPECT_NE(offscreen.output.find("Renderer: llvmpipe"), std::string::npos) << offscreen.output;
  EXPECT_NE(window.output.find("Renderer: llvmpipe"), std::string::npos) << window.output;

  const size_t frameBytes = static_cast<size_t>(c.width) * c.height * 3;
  for (int n : c.frames) {
    const auto inWindow = readFile(out.file("window_" + std::to_string(n) + ".rgb"));
    const auto offscreenFrame = readFile(out.file("offscreen_" + std::to_string(n) + ".rgb"));
    ASSERT_EQ(inWindow.size(), frameBytes) << "frame " << n;
    ASSERT_EQ(offscreenFrame.size(), frameBytes) << "frame " << n;
    EXPECT_EQ(differingPixels(inWindow, offscreenFrame), 0u) << "frame " << n << " (" << double(n) / c.fps << " s)";
  }
  for (int n : c.withContent) {
    const auto frame = readFile(out.file("offscreen_" + std::to_string(n) + ".rgb"));
    EXPECT_GT(colourCount(frame), 16u) << "frame " << n << " (" << double(n) / c.fps << " s) is blank";
  }
}

// At 5 fps: 25 clouds, 100 greeting words, 225 picture with fountain A,
// 300 picture with models, 350 swarm, 440 fountain B, 500 picture approaching
// models, 560 picture with wire-frames, 600 plasma, 650 plasma with models,
// 720 wire-frame, 800 wire-frames and mesh, 900 swarm, 970 closing picture
// with both fountains, 1000 closing picture.
INSTANTIATE_TEST_SUITE_P(
    Scenes, OffscreenAgainstWindow,
    ::testing::Values(HostCase{"wholeShow", 5, 640, 480, false,
                               {25, 100, 225, 300, 350, 440, 500, 560, 600, 650, 720, 800, 900, 970, 1000},
                               {25, 225, 300, 350, 440, 500, 560, 600, 650, 970, 1000}},
                      HostCase{"otherSize", 10, 320, 200, true, {50, 455, 1200}, {50, 455, 1200}}),
    [](const ::testing::TestParamInfo<HostCase>& info) { return info.param.name; });

} // namespace
