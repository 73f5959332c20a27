// Seeks as the player makes them: the show run again from its start unseen
// at 60 frames a second up to the frame asked for. The frame drawn after a
// seek must be exactly the frame a fixed-rate run at 60 fps draws for that
// time, whatever was shown before the seek (forward, backward, the start
// again as a loop does), and the frame after it (a frame step) too. Both
// runs go through vorexframes; the small size keeps the whole-show reference
// run short, and the unseen steps do not depend on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "capture_fixture.h"
#include "host/shared/fixed_rate.h"
#include "host/player/player.h"
#include "timeline/scene_table.h"

using namespace capture_fixture;

namespace {

// Into every part of the show, and at the scene starts where a frame builds
// on the matrix or the particles of the frames before; the order jumps
// forward and back. The start comes last: a show run again from 0, as a loop.
std::vector<int> seekTable() {
  std::vector<int> frames;
  for (const ShowPart& part : showParts) frames.push_back(seekFrameFor((part.start + part.end) / 2.0));
  // Backward from the end, then in the middle.
  std::reverse(frames.begin() + static_cast<std::ptrdiff_t>(frames.size() / 2), frames.end());
  for (const TimedScene& scene : timedScenes) frames.push_back(frameAfter(scene.start));
  frames.push_back(seekFrameFor(showLength)); // past the end: the last frame shown
  frames.push_back(0);
  return frames;
}

std::string listOf(const std::vector<int>& frames) {
  std::string list;
  for (int n : frames) list += (list.empty() ? "" : ",") + std::to_string(n);
  return list;
}

void expectSeeksMatchFixedRate(const std::string& size, const std::vector<int>& seeks) {
  testing_support::TempDir folder;
  const std::string common = " --host offscreen --size " + size + " --data '" + showDataFolder() + "'";
  const Outcome sought = runCommand(vorexframes + common + " --seek --then 1 --frames " + listOf(seeks) +
                                    " --out '" + folder.file("seek_") + "'");
  ASSERT_EQ(sought.status, 0) << sought.output;
  std::vector<int> compared;
  for (int n : seeks) {
    compared.push_back(n);
    if (showFrameShown(showFrameTime(n + 1, seekFps))) compared.push_back(n + 1);
  }
  const Outcome fixed = runCommand(vorexframes + common + " --fps 60 --frames " + listOf(compared) + " --out '" +
                                   folder.file("fixed_") + "'");
  ASSERT_EQ(fixed.status, 0) << fixed.output;
  for (int n : compared) {
    const auto seekFrame = readFile(folder.file("seek_" + std::to_string(n) + ".rgb"));
    const auto fixedFrame = readFile(folder.file("fixed_" + std::to_string(n) + ".rgb"));
    ASSERT_FALSE(fixedFrame.empty()) << n;
    EXPECT_EQ(differingPixels(seekFrame, fixedFrame), 0u)
        << "frame " << n << " (" << showFrameTime(n, seekFps) << " s) differs after a seek";
  }
}

} // namespace

TEST(PlayerSeek, EveryPartForwardAndBackMatchesTheFixedRateRun) {
  expectSeeksMatchFixedRate("160x120", seekTable());
}

TEST(PlayerSeek, TheShowsOwnSizeAfterASeekBack) {
  // The greeting's words and the clouds at the show's size, reached from
  // later: the pictures the unseen frames gave their slots are uploaded.
  expectSeeksMatchFixedRate("640x480", {seekFrameFor(30.0), seekFrameFor(20.0)});
}

TEST(PlayerSeek, FramesForTimes) {
  struct Case {
    double seconds;
    int seekFrame;  // a seek shows the first frame at or after the time
    int afterFrame; // a scene's start belongs to the scene before
  };
  const Case cases[] = {
      {0.0, 0, 1}, {-3.0, 0, 0}, {54.7, 3282, 3283}, {10.01, 601, 601}, {201.99, 12119, 12119}, {500.0, 12119, 12119},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(seekFrameFor(c.seconds), c.seekFrame) << c.seconds;
    EXPECT_EQ(frameAfter(c.seconds), c.afterFrame) << c.seconds;
  }
  EXPECT_STREQ(partAt(0.0), "opening");
  EXPECT_STREQ(partAt(20.0), "words");
  EXPECT_STREQ(partAt(130.0), "plasma+models");
  EXPECT_STREQ(partAt(201.0), "closing");
}
