// Keys, mouse drags and the demo clock: no display needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "core/demo_state.h"
#include "host/glut/frame_cycle.h"
#include "host/shared/frame_step.h"

namespace {

class HostInput : public ::testing::Test {
protected:
  void SetUp() override { resetDemoState(); }
};

TEST_F(HostInput, StartValues) {
  EXPECT_EQ(demoTime, 0.0f);
  EXPECT_EQ(frameCount, 0);
  EXPECT_EQ(drawing, 0);
  EXPECT_EQ(cameraX, 0.0f);
  EXPECT_EQ(cameraY, 0.0f);
  EXPECT_EQ(cameraZ, -1.0f);
  EXPECT_EQ(spinX, 90.0f);
  EXPECT_EQ(spinY, 0.0f);
  EXPECT_EQ(spinZ, 0.0f);
}

struct KeyCase {
  unsigned char key;
  float cameraX;
  float cameraZ;
};

TEST_F(HostInput, KeyTableMovesTheCameraInStepsOfNineTenths) {
  const KeyCase cases[] = {
      {'w', 0.0f, static_cast<float>(-1.0f + 0.9)},
      {'s', 0.0f, static_cast<float>(-1.0f - 0.9)},
      {'a', static_cast<float>(0.0f + 0.9), -1.0f},
      {'d', static_cast<float>(0.0f - 0.9), -1.0f},
      // Keys are exact character codes: capitals and anything else do nothing.
      {'W', 0.0f, -1.0f},
      {'S', 0.0f, -1.0f},
      {'A', 0.0f, -1.0f},
      {'D', 0.0f, -1.0f},
      {'x', 0.0f, -1.0f},
      {'1', 0.0f, -1.0f},
  };
  for (const KeyCase& c : cases) {
    resetDemoState();
    keyPressed(c.key, 12, 34);
    EXPECT_EQ(cameraX, c.cameraX) << "key " << c.key;
    EXPECT_EQ(cameraZ, c.cameraZ) << "key " << c.key;
    EXPECT_EQ(cameraY, 0.0f);
    EXPECT_EQ(spinX, 90.0f);
  }
}

TEST_F(HostInput, ForwardTwiceFromTheStartReachesEightTenths) {
  keyPressed('w', 0, 0);
  keyPressed('w', 0, 0);
  // Each step widens the float, adds 0.9 in double and narrows again.
  const float expected = static_cast<float>(static_cast<float>(-1.0f + 0.9) + 0.9);
  EXPECT_EQ(cameraZ, expected);
  EXPECT_NEAR(cameraZ, 0.8f, 1e-6f);
}

TEST_F(HostInput, FirstDragOfARunCountsFromTheOrigin) {
  mouseMotion(100, 50);
  EXPECT_EQ(spinY, 100.0f);
  EXPECT_EQ(spinX, 90.0f + 50.0f);
  EXPECT_EQ(lastMouseX, 100);
  EXPECT_EQ(lastMouseY, 50);
}

TEST_F(HostInput, NewDragStartsWhereTheLastOneEnded) {
  mouseMotion(300, 200); // end of an earlier drag
  const float spinYBefore = spinY;
  const float spinXBefore = spinX;
  mouseMotion(310, 200); // first event of the next drag
  EXPECT_EQ(spinY - spinYBefore, 10.0f);
  EXPECT_EQ(spinX, spinXBefore);
  mouseMotion(305, 190); // moving left and up turns back
  EXPECT_EQ(spinY - spinYBefore, 5.0f);
  EXPECT_EQ(spinX - spinXBefore, -10.0f);
}

TEST_F(HostInput, DemoClockCountsWholeMillisecondsFromStartTime) {
  startTime = static_cast<float>(demoClock());
  const double first = demoClock();
  // Right after the start the reading is 0, give or take the rounding of
  // startTime to a float, which the double reading keeps.
  const double startRounding = (std::nextafter(startTime, 1e9f) - startTime) / 2.0;
  EXPECT_GE(first, -startRounding);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const double later = demoClock();
  EXPECT_GE(later - first, 0.029); // wall-clock time passes while the process waits
  // Millisecond resolution: every reading is a whole number of milliseconds
  // (to float precision) away from the start.
  const double ms = (later + startTime) * 1000.0;
  EXPECT_NEAR(ms, std::round(ms), 0.01 * std::max(1.0, ms / 1000.0));
}

struct ClockCase {
  long long milliseconds;
  float start;
  double reading;   // milliseconds x 0.001f - start, worked out in double precision
  bool openingRuns; // reading <= 13.5, the opening scene's test
};

TEST_F(HostInput, DemoClockFormulaIsEvaluatedInDoublePrecision) {
  const ClockCase cases[] = {
      {0, 0.0f, 0.0, true},
      {1, 0.0f, 0.0010000000474974513, true},
      {13500, 0.0f, 13.500000641215593, false},
      // A float sum would round both of these to 13.5 and run the opening
      // one frame too long.
      {13501, 0.001f, 13.500000641215593, false},
      {16218, 2.718f, 13.500000835163519, false},
      {5000, 5.0f, 2.3748725652694702e-07, true},
      {202000, 3.1f, 198.9000096898526, false},
      // A day in: a float would keep only hundredths of seconds here.
      {86400000, 1.5f, 86398.5041037798, false},
  };
  for (const ClockCase& c : cases) {
    const double reading = demoClockAt(c.milliseconds, c.start);
    EXPECT_EQ(reading, c.reading) << c.milliseconds << " ms from " << c.start;
    EXPECT_EQ(reading <= 13.5, c.openingRuns) << c.milliseconds << " ms from " << c.start;
  }
  // The two middle cases do tell the precisions apart.
  for (const ClockCase& c : {cases[3], cases[4]}) {
    const float single = static_cast<float>(c.milliseconds) * 0.001f - c.start;
    EXPECT_EQ(single, 13.5f);
  }
}

TEST_F(HostInput, DemoClockReadsTheFormulaAtTheCurrentMillisecond) {
  startTime = 2.718f;
  // The live reading lies on the formula's grid: some whole millisecond
  // count gives exactly the same double.
  const double reading = demoClock();
  const long long ms = std::llround((reading + 2.718f) / static_cast<double>(0.001f));
  bool onGrid = false;
  for (long long m = ms - 2; m <= ms + 2; ++m) onGrid = onGrid || demoClockAt(m, 2.718f) == reading;
  EXPECT_TRUE(onGrid) << reading;
}

TEST_F(HostInput, SetDemoTimeKeepsTheDoubleReadingAndItsFloat) {
  setDemoTime(40.9);
  EXPECT_EQ(clockReading, 40.9);
  EXPECT_EQ(demoTime, 40.9f);
  EXPECT_GT(static_cast<double>(demoTime), 40.9); // the float lies just above
}

} // namespace
