#include "host/shared/fixed_rate.h"

#include "assets/scene_pictures.h"
#include "host/shared/display.h"
#include "host/shared/frame_step.h"
#include "host/shared/present.h"
#include "core/demo_state.h"
#include "core/facts.h"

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

void runShowFrame(double seconds, int index) {
  drawShowFrame(seconds, index);
  presentFrame();
}

double showFrameTime(int index, int fps) { return static_cast<double>(index) / fps; }

bool showFrameShown(double seconds) { return static_cast<float>(seconds) < showLength; }
