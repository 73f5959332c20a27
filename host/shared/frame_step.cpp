#include "host/shared/frame_step.h"

#include <chrono>

#include "host/picture/present.h"
#include "core/demo_state.h"
#include "timeline/scene_schedule.h"

namespace {

using Clock = std::chrono::steady_clock;

// Taken during static initialisation: the clock counts from process start.
const Clock::time_point processStart = Clock::now();

bool clockHeld = false;
double heldReading = 0.0;

long long elapsedMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - processStart).count();
}

} // namespace

double demoClock() {
  if (clockHeld) return heldReading;
  return demoClockAt(elapsedMilliseconds(), startTime);
}

void holdDemoClock(bool held) {
  if (held == clockHeld) return;
  const double now = demoClock();
  clockHeld = held;
  setDemoClock(now);
}

void setDemoClock(double seconds) {
  if (clockHeld) {
    heldReading = seconds;
    return;
  }
  // startTime is what the clock reading subtracts: the running clock reads
  // `seconds` now, to the clock's millisecond.
  startTime = static_cast<float>(demoClockAt(elapsedMilliseconds(), 0.0f) - seconds);
}

void buildShowFrame(double reading) {
  drawing = 1;
  setDemoTime(reading);
  beginPresentedFrame();
  runSceneSchedule();
}
