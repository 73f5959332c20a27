/*
 * Runs the show frame by frame at times the caller gives, with no clock. Each frame sets
 * frameCount to the frames before it while building and to one more after, then clears drawing, as
 * a shown frame leaves them. stepShowFrame runs the timeline with unseenFrame raised in place of
 * building a presented frame.
 */
#include "host/shared/fixed_rate.h"

#include <cmath>

#include "assets/scene_pictures.h"
#include "host/shared/display.h"
#include "host/shared/frame_step.h"
#include "host/picture/present.h"
#include "core/demo_state.h"
#include "core/facts.h"
#include "timeline/scene_schedule.h"

void startShowData(int width, int height) {
  initGlState();
  reshape(width, height);
  loadShowData();
}

void drawShowFrame(double seconds, int index) {
  frameCount = index;
  buildShowFrame(seconds);
  // As after a shown frame: counted, no longer drawing.
  frameCount = index + 1;
  drawing = 0;
}

void stepShowFrame(double seconds, int index) {
  frameCount = index;
  drawing = 1;
  unseenFrame = true;
  setDemoTime(seconds);
  runSceneSchedule();
  unseenFrame = false;
  frameCount = index + 1;
  drawing = 0;
}

void runShowFrame(double seconds, int index) {
  drawShowFrame(seconds, index);
  presentFrame();
}

double showFrameTime(int index, int fps) { return static_cast<double>(index) / fps; }

int firstFrameAt(double seconds, int fps) {
  return static_cast<int>(std::ceil(seconds * fps - decimalSlack));
}

bool showFrameShown(double seconds) { return static_cast<float>(seconds) < showLength; }
