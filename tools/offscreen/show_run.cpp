#include "tools/offscreen/show_run.h"

#include "effects/fountains.h"
#include "effects/plasma.h"
#include "effects/swarm.h"
#include "host/demo_state.h"
#include "host/display.h"
#include "host/heap_policy.h"
#include "host/present.h"
#include "host/records.h"
#include "timeline/scene_schedule.h"

void startShowTables() {
  keepFreedMemory(); // as the programs do: the GL driver's per-draw blocks stay mapped
  buildSineTables();
  initSwarm();
  initFountains();
}

void startShowData(int width, int height) {
  initGlState();
  reshape(width, height);
  loadShowData();
}

void drawShowFrame(double seconds, int index) {
  drawing = 1;
  frameCount = index;
  setDemoTime(seconds);
  beginPresentedFrame();
  runSceneSchedule();
  // As after a shown frame: counted, no longer drawing.
  frameCount = index + 1;
  drawing = 0;
}

void runShowFrame(double seconds, int index) {
  drawShowFrame(seconds, index);
  presentFrame();
}

double showFrameTime(int index, int fps) { return static_cast<double>(index) / fps; }

bool showFrameShown(double seconds) { return static_cast<float>(seconds) < showEnd; }
