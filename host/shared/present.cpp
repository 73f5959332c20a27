// Where the show goes on the display and where the pointer points in it;
// the drawing half is present_gl.cpp.
#include "host/shared/present.h"

#include <GL/gl.h>

ShowPresenter showPresenter;

namespace {

int clampTo(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

} // namespace

ScreenArea showCornerArea() {
  return ScreenArea{0, showPresenter.displayHeight - showHeight, showWidth, showHeight};
}

void startPresenter(int displayWidth, int displayHeight) {
  showPresenter.active = true;
  resizePresenter(displayWidth, displayHeight);
}

bool presenting() {
  return showPresenter.active && showPresenter.displayWidth >= showWidth &&
         showPresenter.displayHeight >= showHeight;
}

ScreenArea reshapeShowView(int displayWidth, int displayHeight) {
  if (showPresenter.active) resizePresenter(displayWidth, displayHeight);
  if (presenting()) return showCornerArea();
  return ScreenArea{0, 0, displayWidth, displayHeight};
}

void resizePresenter(int displayWidth, int displayHeight) {
  showPresenter.displayWidth = displayWidth;
  showPresenter.displayHeight = displayHeight;
  showPresenter.area = fitShowArea(displayWidth, displayHeight);
}

void pointerToShow(int& x, int& y) {
  if (!presenting()) return;
  const ScreenArea& area = showPresenter.area;
  if (area.width <= 0 || area.height <= 0) return;
  const int left = area.x;
  const int top = showPresenter.displayHeight - area.y - area.height;
  // The show pixel drawn at the centre of the display pixel under the pointer;
  // floor division, so positions left of or above the area clamp to 0.
  const long long sx = (2LL * (x - left) + 1) * showWidth;
  const long long sy = (2LL * (y - top) + 1) * showHeight;
  const long long wx = 2LL * area.width;
  const long long wy = 2LL * area.height;
  const int showX = static_cast<int>(sx >= 0 ? sx / wx : -1);
  const int showY = static_cast<int>(sy >= 0 ? sy / wy : -1);
  x = clampTo(showX, 0, showWidth - 1);
  y = clampTo(showY, 0, showHeight - 1);
}

void stopPresenter() {
  showPresenter.active = false;
  glDisable(GL_SCISSOR_TEST);
}

void beginPresentedFrame() {
  if (!presenting()) return;
  const ScreenArea corner = showCornerArea();
  glScissor(corner.x, corner.y, corner.width, corner.height);
  glEnable(GL_SCISSOR_TEST);
}
