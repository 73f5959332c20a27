#include "host/player/player.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "assets/picture.h"
#include "audio/music.h"
#include "core/demo_state.h"
#include "core/facts.h"
#include "host/picture/present_calm.h"
#include "host/shared/display.h"
#include "host/shared/fixed_rate.h"
#include "host/shared/frame_step.h"
#include "host/shared/start_up.h"
#include "timeline/scene_table.h"

ShowPlayer showPlayer;

namespace {

// Where each scene starts, in the timeline's order: the opening, the
// greeting's first word, then the timed scenes.
constexpr std::array<double, timedSceneCount + 2> listSceneStarts() {
  std::array<double, timedSceneCount + 2> starts{};
  starts[0] = 0.0;
  starts[1] = wordWindows.front().lo;
  for (int i = 0; i < timedSceneCount; ++i) starts[static_cast<std::size_t>(i + 2)] = timedScenes[static_cast<std::size_t>(i)].start;
  return starts;
}
constexpr auto sceneStarts = listSceneStarts();

// The last frame of a seekFps run that the show shows.
int lastShownFrame() { return firstFrameAt(showLength, seekFps) - 1; }

// The time of the frame a seek to `frame` shows next.
double frameTime(int frame) { return showFrameTime(frame, seekFps); }

} // namespace

HeldPicture* pictureToKeep() {
  return showPlayer.paused || showPlayer.screenshotAsked ? &showPlayer.held : nullptr;
}

void switchCalmPicture() { chooseCalmPicture(!calmPicture()); }

void restartShow() {
  startShowTables();
  restartGlState();
}

void replayShowTo(int frame) {
  restartShow();
  for (int n = 0; n < frame; ++n) stepShowFrame(frameTime(n), n);
  uploadPendingPictures();
  frameCount = frame;
}

int seekFrameFor(double seconds) {
  return std::clamp(firstFrameAt(std::max(seconds, 0.0), seekFps), 0, lastShownFrame());
}

int frameAfter(double seconds) {
  const int frame = static_cast<int>(std::floor(seconds * seekFps + decimalSlack)) + 1;
  return std::clamp(frame, 0, lastShownFrame());
}

void seekShowFrame(int frame) {
  frame = std::clamp(frame, 0, lastShownFrame());
  replayShowTo(frame);
  const double time = frameTime(frame);
  setDemoClock(time);
  seekShowMusic(time);
  // Paused, the new frame is drawn once and held.
  if (showPlayer.paused) showPlayer.frameDue = true;
}

double seekShowTo(double seconds) {
  const int frame = seekFrameFor(seconds);
  seekShowFrame(frame);
  return frameTime(frame);
}

void seekShowBy(double seconds) { seekShowTo(playerTime() + seconds); }

void seekScene(int direction) {
  const double now = playerTime();
  // The scene now: the last whose start lies before now (starts belong to
  // the scene before, and 0 to the opening).
  int current = 0;
  for (std::size_t i = 1; i < sceneStarts.size(); ++i)
    if (sceneStarts[i] < now) current = static_cast<int>(i);
  int target = current;
  if (direction > 0) {
    target = current + 1;
    if (target >= static_cast<int>(sceneStarts.size())) return;
  } else if (now - sceneStarts[static_cast<std::size_t>(current)] < 1.0 && current > 0) {
    target = current - 1;
  }
  const double start = sceneStarts[static_cast<std::size_t>(target)];
  seekShowFrame(target == 0 ? 0 : frameAfter(start));
}

void togglePause() {
  if (!showPlayer.paused) {
    // The clock stops now, and the frame drawn at this time is the one held.
    const double now = demoClock();
    showPlayer.paused = true;
    showPlayer.frameDue = true;
    holdDemoClock(true);
    setDemoClock(now);
    // Held at the picture's time, not where the decoder had read ahead to.
    pauseShowMusic();
    seekShowMusic(now);
    return;
  }
  showPlayer.paused = false;
  showPlayer.frameDue = false;
  const double held = demoClock();
  holdDemoClock(false);
  setDemoClock(held);
  // The music goes on in step with the picture, wherever the frame steps
  // and seeks of the pause have left it.
  seekShowMusic(held);
  resumeShowMusic();
}

void stepPausedFrame() {
  if (!showPlayer.paused) return;
  // The next time on the seekFps grid: after a seek exactly one frame on.
  const int next = static_cast<int>(std::floor(demoClock() * seekFps + decimalSlack)) + 1;
  if (next > lastShownFrame()) return;
  setDemoClock(frameTime(next));
  showPlayer.frameDue = true;
}

void toggleLoop() { showPlayer.looping = !showPlayer.looping; }

void loopShow() {
  restartShow();
  setDemoClock(0.0);
  seekShowMusic(0.0);
}

double playerTime() { return demoClock(); }

const char* partAt(double seconds) {
  const char* name = showParts.front().name;
  for (const ShowPart& part : showParts)
    if (part.start < seconds) name = part.name;
  return name;
}
