// The show ends on time even when no frame is drawn: a minimised or
// unmapped window gets no display callbacks, only the 5 ms timer keeps
// running, and the timer must end the process once the clock reaches 202 s.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/demo_state.h"
#include "host/glut/frame_cycle.h"
#include "host/shared/frame_step.h"
#include "support.h"

namespace {

using testing_support::ensureGlWindow;

struct TimerCase {
  const char* name;
  float secondsIntoShow; // where the clock stands when the timer fires
  int drawingFlag;
  int exitCode; // 0: the timer ended the process; 3: the timer returned
};

class TimerAtTheEnd : public testing::TestWithParam<TimerCase> {};

TEST_P(TimerAtTheEnd, EndsTheProcessOnlyOnceTheShowIsOver) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const TimerCase c = GetParam();
  EXPECT_EXIT(
      {
        ensureGlWindow();
        resetDemoState();
        startTime = static_cast<float>(demoClock()) - c.secondsIntoShow;
        drawing = c.drawingFlag;
        timerTick(0);
        std::exit(3);
      },
      ::testing::ExitedWithCode(c.exitCode), "");
}

INSTANTIATE_TEST_SUITE_P(
    Clock, TimerAtTheEnd,
    testing::Values(TimerCase{"middleOfTheShow", 100.0f, 0, 3},
                    TimerCase{"justBeforeTheEnd", 200.0f, 0, 3},
                    TimerCase{"atTheEnd", 202.5f, 0, 0},
                    TimerCase{"longAfterTheEnd", 5000.0f, 0, 0},
                    // A frame in progress decides for itself (never seen on
                    // the one thread, but the timer leaves it alone).
                    TimerCase{"whileDrawing", 5000.0f, 1, 3}),
    [](const testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });

} // namespace
