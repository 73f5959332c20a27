#include "host/glut/frame_cycle.h"

#include <GL/freeglut.h>

#include <chrono>
#include <cstdio>

#include "host/shared/display.h"
#include "host/shared/ending.h"
#include "host/shared/frame_step.h"
#include "host/picture/held_picture.h"
#include "host/player/player.h"
#include "host/picture/present.h"
#include "host/shared/platform.h"
#include "core/demo_state.h"
#include "core/facts.h"

namespace {

using OverlayClock = std::chrono::steady_clock;

// The overlay shows for this long after the last control key.
constexpr auto overlayLasts = std::chrono::seconds(2);
OverlayClock::time_point overlayUntil{};
bool overlayShown = false;

void showOverlayNow() {
  char text[96];
  const double seconds = playerTime();
  const int whole = static_cast<int>(seconds);
  std::snprintf(text, sizeof text, "%d:%02d.%02d  %s%s%s", whole / 60, whole % 60,
                static_cast<int>((seconds - whole) * 100.0), partAt(seconds), showPlayer.paused ? "  paused" : "",
                showPlayer.looping ? "  loop" : "");
  showPlayerOverlay(text);
  overlayShown = true;
}

// After a control key: the overlay for a while, and a frame to show it on.
void controlUsed() {
  overlayUntil = OverlayClock::now() + overlayLasts;
  showOverlayNow();
  glutPostRedisplay();
}

void updateOverlay() {
  if (!overlayShown) return;
  if (OverlayClock::now() >= overlayUntil) {
    hidePlayerOverlay();
    overlayShown = false;
    glutPostRedisplay();
  } else {
    showOverlayNow();
  }
}

void askScreenshot() {
  if (showPlayer.paused && heldPicture.kept && !showPlayer.frameDue) {
    const auto rgb = heldPictureRgb();
    saveShowScreenshot(rgb.data(), heldPicture.width, heldPicture.height, heldPicture.seconds);
    return;
  }
  showPlayer.screenshotAsked = true;
  heldPicture.asked = true;
}

void saveAskedScreenshot() {
  if (!showPlayer.screenshotAsked || !heldPicture.kept) return;
  showPlayer.screenshotAsked = false;
  const auto rgb = heldPictureRgb();
  saveShowScreenshot(rgb.data(), heldPicture.width, heldPicture.height, heldPicture.seconds);
}

// Paused: the held picture again, without building a frame.
void showHeldFrame() {
  drawing = 1;
  beginPresentedFrame();
  redrawHeldPicture();
  showFinishedFrame();
  drawing = 0;
}

} // namespace

void timerTick(int) {
  // The timer runs even while no frame is drawn, so a stop signal ends the
  // show within a frame's time.
  if (caughtStopSignal() != 0) {
    endShow(0);
    return;
  }
  if (showEnded || drawing) return;
  updateOverlay();
  if (showPlayer.paused) {
    if (showPlayer.frameDue) glutPostRedisplay();
    glutTimerFunc(timerPeriodMs, timerTick, 0);
    return;
  }
  // A hidden window (minimised, unmapped) is sent no frames, and the show
  // would go on, music and all, until it was shown again: it ends on time
  // all the same, as the frame would have ended it.
  if (static_cast<float>(demoClock()) >= showLength) {
    if (!showPlayer.looping) {
      endShow(0);
      return;
    }
    loopShow();
  }
  glutPostRedisplay();
  glutTimerFunc(timerPeriodMs, timerTick, 0);
}

void displayFrame() {
  if (showEnded) return; // a frame asked for before the end
  if (showPlayer.paused && !showPlayer.frameDue) {
    showHeldFrame();
    return;
  }
  if (showPlayer.paused) {
    showPlayer.frameDue = false;
    heldPicture.asked = true;
  }
  buildShowFrame(demoClock());
  if (demoTime >= showLength) { // the last frame is never shown
    if (showPlayer.looping) {
      loopShow();
      drawing = 0;
      return;
    }
    endShow(0);
    return;
  }
  frameCount += 1;
  showFinishedFrame();
  drawing = 0;
  saveAskedScreenshot();
}

void keyPressed(unsigned char key, int, int) {
  switch (key) {
  case 'w': cameraZ = static_cast<float>(cameraZ + 0.9); break;
  case 's': cameraZ = static_cast<float>(cameraZ - 0.9); break;
  case 'a': cameraX = static_cast<float>(cameraX + 0.9); break;
  case 'd': cameraX = static_cast<float>(cameraX - 0.9); break;
  case switchPictureKey:
  case switchPictureKey - 'a' + 'A': switchShowPicture(); break;
  case pauseKey:
    togglePause();
    controlUsed();
    break;
  case frameStepKey:
    stepPausedFrame();
    controlUsed();
    break;
  case loopKey:
  case loopKey - 'a' + 'A':
    toggleLoop();
    controlUsed();
    break;
  case calmKey:
  case calmKey - 'a' + 'A':
    switchCalmPicture();
    controlUsed();
    break;
  case '\r':
    if (glutGetModifiers() & GLUT_ACTIVE_ALT) {
      toggleFullScreen();
      controlUsed();
    }
    break;
  case 27:
    glutDestroyWindow(windowId);
    endShow(0);
    break;
  default: break;
  }
}

void specialKeyPressed(int key, int, int) {
  const bool shift = (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0;
  switch (key) {
  case GLUT_KEY_LEFT: seekShowBy(shift ? -longSeek : -shortSeek); break;
  case GLUT_KEY_RIGHT: seekShowBy(shift ? longSeek : shortSeek); break;
  case GLUT_KEY_PAGE_UP: seekScene(-1); break;
  case GLUT_KEY_PAGE_DOWN: seekScene(1); break;
  case GLUT_KEY_HOME: seekShowFrame(0); break;
  case GLUT_KEY_F11: toggleFullScreen(); break;
  case GLUT_KEY_F12: askScreenshot(); break;
  default: return; // not a control: no overlay
  }
  controlUsed();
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
