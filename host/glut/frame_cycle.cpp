#include "host/glut/frame_cycle.h"

#include <GL/freeglut.h>

#include <chrono>
#include <cstdio>

#include "host/shared/display.h"
#include "host/shared/ending.h"
#include "host/shared/frame_step.h"
#include "host/player/player.h"
#include "host/player/player_host.h"
#include "host/player/player_keys.h"
#include "host/picture/present.h"
#include "core/platform.h"
#include "core/demo_state.h"
#include "core/facts.h"

namespace {

using OverlayClock = std::chrono::steady_clock;

// The overlay shows for this long after the last control key.
constexpr auto overlayLasts = std::chrono::seconds(2);

void showOverlayNow() {
  char text[96];
  const double seconds = playerTime();
  const int whole = static_cast<int>(seconds);
  std::snprintf(text, sizeof text, "%d:%02d.%02d  %s%s%s", whole / 60, whole % 60,
                static_cast<int>((seconds - whole) * 100.0), partAt(seconds), showPlayer.paused ? "  paused" : "",
                showPlayer.looping ? "  loop" : "");
  showPlayerOverlay(text);
  showPlayer.overlayShown = true;
}

// After a control key: the overlay for a while, and a frame to show it on.
void controlUsed() {
  showPlayer.overlayUntil = OverlayClock::now() + overlayLasts;
  showOverlayNow();
  glutPostRedisplay();
}

void updateOverlay() {
  if (!showPlayer.overlayShown) return;
  if (OverlayClock::now() >= showPlayer.overlayUntil) {
    hidePlayerOverlay();
    showPlayer.overlayShown = false;
    glutPostRedisplay();
  } else {
    showOverlayNow();
  }
}

void saveHeldPicture() {
  const HeldPicture& held = showPlayer.held;
  const auto rgb = heldPictureRgb(held);
  saveShowScreenshot(rgb.data(), held.width, held.height, held.seconds);
}

// F12: paused, the held picture at once; else the next frame shown keeps
// its picture (pictureToKeep) and writes it.
void askScreenshot() {
  if (showPlayer.paused && showPlayer.held.kept && !showPlayer.frameDue) {
    saveHeldPicture();
    return;
  }
  showPlayer.screenshotAsked = true;
}

void saveAskedScreenshot() {
  if (!showPlayer.screenshotAsked || !showPlayer.held.kept) return;
  showPlayer.screenshotAsked = false;
  saveHeldPicture();
}

// Paused: the held picture again, without building a frame.
void showHeldFrame() {
  drawing = 1;
  beginPresentedFrame();
  redrawHeldPicture(showPlayer.held);
  showFinishedFrame(nullptr);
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
  if (showPlayer.paused) showPlayer.frameDue = false;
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
  showFinishedFrame(pictureToKeep());
  drawing = 0;
  saveAskedScreenshot();
}

namespace {

// GLUT's codes of the special keys the player's table names.
struct GlutSpecialKey {
  int code;
  SpecialKey key;
};

constexpr GlutSpecialKey glutSpecialKeys[] = {
    {GLUT_KEY_LEFT, SpecialKey::left}, {GLUT_KEY_RIGHT, SpecialKey::right},
    {GLUT_KEY_PAGE_UP, SpecialKey::pageUp}, {GLUT_KEY_PAGE_DOWN, SpecialKey::pageDown},
    {GLUT_KEY_HOME, SpecialKey::home}, {GLUT_KEY_F11, SpecialKey::f11}, {GLUT_KEY_F12, SpecialKey::f12},
};

// A key's action; after the player's controls, the overlay.
void runPlayerKey(const PlayerKey& key, bool shift) {
  switch (key.action) {
  case KeyAction::pause: togglePause(); break;
  case KeyAction::seekBack: seekShowBy(shift ? -longSeek : -shortSeek); break;
  case KeyAction::seekForward: seekShowBy(shift ? longSeek : shortSeek); break;
  case KeyAction::previousScene: seekScene(-1); break;
  case KeyAction::nextScene: seekScene(1); break;
  case KeyAction::start: seekShowFrame(0); break;
  case KeyAction::frameStep: stepPausedFrame(); break;
  case KeyAction::loop: toggleLoop(); break;
  case KeyAction::switchPicture: switchShowPicture(); break;
  case KeyAction::calm: switchCalmPicture(); break;
  case KeyAction::screenshot: askScreenshot(); break;
  case KeyAction::fullScreen: toggleFullScreen(); break;
  case KeyAction::cameraForward: cameraZ = static_cast<float>(cameraZ + cameraStep); break;
  case KeyAction::cameraBack: cameraZ = static_cast<float>(cameraZ - cameraStep); break;
  case KeyAction::cameraLeft: cameraX = static_cast<float>(cameraX + cameraStep); break;
  case KeyAction::cameraRight: cameraX = static_cast<float>(cameraX - cameraStep); break;
  case KeyAction::turnScene: break; // the mouse's: mouseMotion
  case KeyAction::end:
    glutDestroyWindow(windowId);
    endShow(0);
    break;
  }
  if (key.showsOverlay) controlUsed();
}

} // namespace

void keyPressed(unsigned char key, int, int) {
  // Enter is the player's only with Alt, as the full screen's other key.
  if (key == '\r') {
    if (!(glutGetModifiers() & GLUT_ACTIVE_ALT)) return;
    if (const PlayerKey* row = findPlayerKey(SpecialKey::altEnter)) runPlayerKey(*row, false);
    return;
  }
  if (const PlayerKey* row = findPlayerKey(key)) runPlayerKey(*row, false);
}

void specialKeyPressed(int key, int, int) {
  const bool shift = (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0;
  for (const GlutSpecialKey& special : glutSpecialKeys) {
    if (special.code != key) continue;
    if (const PlayerKey* row = findPlayerKey(special.key)) runPlayerKey(*row, shift);
    return;
  }
  // not a control: no overlay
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
