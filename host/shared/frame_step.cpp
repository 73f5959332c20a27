#include "host/shared/frame_step.h"

#include <chrono>

#include "host/shared/present.h"
#include "core/demo_state.h"
#include "timeline/scene_schedule.h"

namespace {

using Clock = std::chrono::steady_clock;

// Taken during static initialisation: the clock counts from process start.
const Clock::time_point processStart = Clock::now();

} // namespace

double demoClock() {
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - processStart);
  return demoClockAt(elapsed.count(), startTime);
}

void buildShowFrame(double reading) {
  drawing = 1;
  setDemoTime(reading);
  beginPresentedFrame();
  runSceneSchedule();
}
