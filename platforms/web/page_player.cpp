// The viewer's controls in a web page: the page's side of the player's keys
// (full screen, the screenshot as a download, the overlay as an element of
// the page over the canvas) and what the page's control bar calls
// (host/player/player.h does the seeking and pausing).
#include <GL/glut.h>
#include <emscripten.h>

#include <cstdint>
#include <string>

#include "core/demo_state.h"
#include "core/facts.h"
#include "host/player/player.h"
#include "host/player/player_host.h"
#include "host/player/screenshot_name.h"
#include "host/picture/present_calm.h"
#include "platforms/web/page_run.h"
#include "platforms/web/page_values.h"

// The page's script owns full screen: the key and the button ask the same
// request (script/screen.js), which a key's press allows as a button's
// click does.
void toggleFullScreen() {
  EM_ASM({ if (Module.onToggleFullScreen) Module.onToggleFullScreen(); });
}

// The script copies the pixels at once (they are not kept after this call)
// and hands the browser a PNG to download, named as the desktop names its
// files.
void saveShowScreenshot(const std::uint8_t* rgb, int width, int height, double seconds) {
  const std::string name = screenshotName(seconds);
  EM_ASM({ if (Module.onScreenshot) Module.onScreenshot($0, $1, $2, UTF8ToString($3)); }, rgb, width, height,
         name.c_str());
}

// An element of the page over the canvas: never in the GL picture, so never
// in a screenshot or a compared frame.
void showPlayerOverlay(const char* text) {
  EM_ASM({ if (Module.onOverlay) Module.onOverlay(UTF8ToString($0)); }, text);
}

void hidePlayerOverlay() {
  EM_ASM({ if (Module.onOverlay) Module.onOverlay(null); });
}

namespace {

// The bar's controls act on the running show only (not on still frames or
// the bench); after each, the frame that shows the change is asked for (a
// paused show draws none by itself).
bool showRunning() { return pageRun.kind == PageRunKind::show && !showEnded; }

void redraw() {
  if (!showEnded) glutPostRedisplay();
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void webTogglePause() {
  if (!showRunning()) return;
  togglePause();
  redraw();
}

// The time bar: the frame a seek to `seconds` shows; returns its time.
EMSCRIPTEN_KEEPALIVE double webSeekTo(double seconds) {
  if (!showRunning()) return playerTime();
  const double time = seekShowTo(seconds);
  redraw();
  return time;
}

// direction +1: the next scene; -1: the previous one (or this one's start).
EMSCRIPTEN_KEEPALIVE void webSeekScene(int direction) {
  if (!showRunning()) return;
  seekScene(direction > 0 ? 1 : -1);
  redraw();
}

EMSCRIPTEN_KEEPALIVE void webToggleLoop() {
  if (!showRunning()) return;
  toggleLoop();
  redraw();
}

EMSCRIPTEN_KEEPALIVE void webToggleCalm() {
  if (!showRunning()) return;
  switchCalmPicture();
  redraw();
}

// What the bar shows, by its number (page_values.h); 0 for a number that
// names none.
EMSCRIPTEN_KEEPALIVE double webPlayerValue(int which) {
  switch (static_cast<PlayerValue>(which)) {
  case PlayerValue::time: return playerTime();
  case PlayerValue::paused: return showPlayer.paused ? 1.0 : 0.0;
  case PlayerValue::looping: return showPlayer.looping ? 1.0 : 0.0;
  case PlayerValue::length: return showLength;
  case PlayerValue::calm: return calmPicture() ? 1.0 : 0.0;
  }
  return 0.0;
}

// The name of the part of the show the viewer sees.
EMSCRIPTEN_KEEPALIVE const char* webPlayerPart() { return partAt(playerTime()); }

} // extern "C"
