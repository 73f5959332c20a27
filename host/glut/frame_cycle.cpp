#include "host/glut/frame_cycle.h"

#include <GL/freeglut.h>

#include "host/shared/display.h"
#include "host/shared/present.h"
#include "host/shared/ending.h"
#include "host/shared/frame_step.h"
#include "host/shared/stop_signals.h"
#include "core/demo_state.h"
#include "core/facts.h"

void timerTick(int) {
  // The timer runs even while no frame is drawn, so a stop signal ends the
  // show within a frame's time.
  if (caughtStopSignal() != 0) {
    endShow(0);
    return;
  }
  if (showEnded || drawing) return;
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
  if (showEnded) return; // a frame asked for before the end
  buildShowFrame(demoClock());
  if (demoTime >= showLength) { // the last frame is never shown
    endShow(0);
    return;
  }
  frameCount += 1;
  showFinishedFrame();
  drawing = 0;
}

void keyPressed(unsigned char key, int, int) {
  switch (key) {
  case 'w': cameraZ = static_cast<float>(cameraZ + 0.9); break;
  case 's': cameraZ = static_cast<float>(cameraZ - 0.9); break;
  case 'a': cameraX = static_cast<float>(cameraX + 0.9); break;
  case 'd': cameraX = static_cast<float>(cameraX - 0.9); break;
  case switchPictureKey:
  case switchPictureKey - 'a' + 'A': switchShowPicture(); break;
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
