#include "host/frame.h"

#include <GL/freeglut.h>

#include <chrono>

#include "host/demo_state.h"
#include "host/display.h"
#include "host/present.h"
#include "host/show_end.h"
#include "host/stop_signals.h"
#include "timeline/scene_schedule.h"

namespace {

using Clock = std::chrono::steady_clock;

// Taken during static initialisation: the clock counts from process start.
const Clock::time_point processStart = Clock::now();

constexpr int timerPeriodMs = 5;
constexpr float showLength = 202.0f;

} // namespace

double demoClockAt(long long elapsedMilliseconds, float start) {
  // Kept in double until the frame narrows it: the opening scene's end test
  // looks at the reading before it becomes a float.
  return static_cast<double>(elapsedMilliseconds) * static_cast<double>(0.001f) - static_cast<double>(start);
}

double demoClock() {
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - processStart);
  return demoClockAt(elapsed.count(), startTime);
}

void timerTick(int) {
  // The timer runs even while no frame is drawn, so a stop signal ends the
  // show within a frame's time.
  if (caughtStopSignal() != 0) {
    endShow(0);
    return;
  }
  if (drawing) return;
  // A hidden window (minimised, unmapped) is sent no frames, and the show
  // would go on, music and all, until it was shown again: it ends on time
  // all the same, as the frame would have ended it.
  if (static_cast<float>(demoClock()) >= showLength) {
    endShow(0);
    return;
  }
  glutPostRedisplay();
  glutTimerFunc(timerPeriodMs, timerTick, 0);
}

void displayFrame() {
  drawing = 1;
  setDemoTime(demoClock());
  beginPresentedFrame();
  runSceneSchedule();
  if (demoTime >= showLength) { // the last frame is never shown
    endShow(0);
    return;
  }
  frameCount += 1;
  presentFrame();
  glutSwapBuffers();
  drawing = 0;
}

void keyPressed(unsigned char key, int, int) {
  switch (key) {
  case 'w': cameraZ = static_cast<float>(cameraZ + 0.9); break;
  case 's': cameraZ = static_cast<float>(cameraZ - 0.9); break;
  case 'a': cameraX = static_cast<float>(cameraX + 0.9); break;
  case 'd': cameraX = static_cast<float>(cameraX - 0.9); break;
  case 27:
    glutDestroyWindow(windowId);
    endShow(0);
    break;
  default: break;
  }
}

void windowClosed() { endShow(0); }

void mouseMotion(int x, int y) {
  pointerToShow(x, y);
  const int dx = x - lastMouseX;
  const int dy = y - lastMouseY;
  lastMouseX = x;
  lastMouseY = y;
  spinY += static_cast<float>(dx);
  spinX += static_cast<float>(dy);
}
