// The entry of the show in a web page. The page's script calls it once the
// viewer has clicked (a page may make no sound before that), so the start-up
// runs in the desktop's order right after the click and demo time 0 is, as
// there, the moment the music starts. The options come from the page's
// address (page_run.h).
#include <GL/glut.h>
#include <emscripten.h>

#include <cstdio>

#include "assets/scene_pictures.h"
#include "audio/music.h"
#include "platforms/web/web_audio.h"
#include "host/shared/display.h"
#include "host/glut/frame_cycle.h"
#include "host/player/player.h"
#include "host/shared/start_up.h"
#include "platforms/web/page.h"
#include "platforms/web/page_present.h"
#include "platforms/web/page_run.h"
#include "platforms/web/page_screen.h"
#include "core/demo_state.h"
#include "core/facts.h"

int displayCalls = 0;

namespace {

// The display callback: the shared frame, then whatever GL error it left.
void pageFrame() {
  if (showEnded) return; // a frame requested before the end
  displayCalls += 1;
  keepScenesAimed();
  displayFrame();
  reportGlErrors("after a frame");
}

// The browser's GLUT hands the motion callback the pointer's position
// before the move that it reports; the position after it is the one the
// desktop's GLUT gives. The browser counts it in the canvas's buffer pixels,
// device pixels from the stage's upper-left corner; the show turns by the
// show pixel there.
void pageMotion(int, int) {
  const double x = EM_ASM_DOUBLE({ return Browser.mouseX; });
  const double y = EM_ASM_DOUBLE({ return Browser.mouseY; });
  int showX = 0;
  int showY = 0;
  showPixelUnder(x, y, showX, showY);
  mouseMotion(showX, showY);
}

// The picture the address asks for, before the first upload.
void takeRunPicture() {
  setPageScaling(pageRun.scaling);
  setPageEnhanced(pageRun.enhanced);
  choosePictureLook(pagePictureLook());
}

void openPageCanvas(int argc, char** argv) {
  displayKind = DisplayKind::window; // a canvas; there is no game mode
  initDisplay(argc, argv, GLUT_DOUBLE | GLUT_DEPTH, showWidth, showHeight, 0, 0, "vorex", false);
  initGlState();
  usePageGlReaders();
  // The canvas is larger than 640 x 480 now: the scenes' corner (or area)
  // before any frame. (The projection comes with the first reshape, as on
  // the desktop.)
  aimScenes();
}

void setGlutCallbacks() {
  glutReshapeFunc(pageReshape);
  glutDisplayFunc(pageFrame);
  glutKeyboardFunc(keyPressed);
  // The browser's GLUT hands F1 to F12, the arrows, Page Up and Down, Home
  // and End here, and keeps the browser from acting on them.
  glutSpecialFunc(specialKeyPressed);
  glutMotionFunc(pageMotion);
}

void loadPageData() {
  loadShowData();
  // The page's script has put the finer pictures in the file system.
  if (pageRun.enhanced && loadFinerPictures() > 0) choosePictureLook(pictureLook);
  reportGlErrors("in start-up");
}

// A still run draws its frame; the program stays, so the page can ask for
// later frames (webStill). Does not return.
void stayForStills() {
  pageReshape(showWidth, showHeight);
  drawStillFrame(pageRun.frame);
  emscripten_exit_with_live_runtime();
}

// Later starts run the frames before unseen, as a seek does, with the
// scenes' projection the first frame will have.
void catchUpToStart() {
  const int first = pageRun.catchUp ? firstFrameFrom(pageRun.from) : 0;
  if (first <= 0) return;
  pageReshape(showWidth, showHeight);
  replayShowTo(first);
  keepScenesAimed();
  reportGlErrors("while catching up");
}

// The timer can only fire once main has handed the page back, so arming it
// here is the same as arming it before the loading.
void startPageClock() {
  glutTimerFunc(timerPeriodMs, timerTick, 0);
  setStreamStart(pageRun.from);
  startShowClock(pageRun.from);
  EM_ASM({ if (Module.onShowStart) Module.onShowStart($0); }, pageRun.from);
}

} // namespace

int main(int argc, char** argv) {
  if (!readPageRun(argc, argv, pageRun)) return 2;
  takeRunPicture();
  openShowAudio();
  startShowTables();
  openPageCanvas(argc, argv);
  setGlutCallbacks();
  loadPageData();
  if (pageRun.kind == PageRunKind::still) stayForStills();
  if (pageRun.kind == PageRunKind::bench) {
    runPageBench();
    emscripten_exit_with_live_runtime();
  }
  catchUpToStart();
  showPlayer.looping = pageRun.loop;
  startPageClock();
  glutMainLoop(); // hands the page to the browser; the frames come from it
  return 0;
}
