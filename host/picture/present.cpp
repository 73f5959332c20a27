// Where the show goes on the display and where the pointer points in it;
// the drawing half is present_gl.cpp.
#include "host/picture/present.h"

#include <GL/gl.h>

#include "assets/picture.h"
#include "assets/scene_pictures.h"

ShowPresenter showPresenter;

namespace {

int clampTo(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

// The look pictures and wire-frames are drawn with: the show's own, or the
// enhanced picture's at the area's scale.
PictureLook presenterLook() {
  PictureLook look;
  if (!showPresenter.enhanced) return look;
  look.smooth = true;
  const int height = showPresenter.scale.area.height;
  look.lineScale = height > 0 ? static_cast<float>(height) / showHeight : 1.0f;
  return look;
}

// The clears the scenes make stay inside this part of the display.
void scissorTo(const ScreenArea& area) {
  glScissor(area.x, area.y, area.width, area.height);
  glEnable(GL_SCISSOR_TEST);
}

} // namespace

ScreenArea showCornerArea() {
  return ScreenArea{0, showPresenter.displayHeight - showHeight, showWidth, showHeight};
}

void startPresenter(int displayWidth, int displayHeight) {
  showPresenter.active = true;
  resizePresenter(displayWidth, displayHeight);
}

void choosePresentScaling(ShowScaling scaling) {
  showPresenter.scaling = scaling;
  resizePresenter(showPresenter.displayWidth, showPresenter.displayHeight);
}

bool presentingEnhanced() {
  return showPresenter.enhanced && showPresenter.displayWidth > 0 && showPresenter.displayHeight > 0;
}

bool presenting() {
  if (showPresenter.enhanced) return presentingEnhanced();
  return showPresenter.active && showPresenter.displayWidth >= showWidth &&
         showPresenter.displayHeight >= showHeight;
}

ScreenArea reshapeShowView(int displayWidth, int displayHeight) {
  if (showPresenter.active || showPresenter.enhanced) resizePresenter(displayWidth, displayHeight);
  if (presentingEnhanced()) {
    const ScreenArea& area = showPresenter.scale.area;
    // The line width follows the area's height.
    PictureLook look = pictureLook;
    look.lineScale = presenterLook().lineScale;
    choosePictureLook(look);
    if (readyEnhancedTarget()) return ScreenArea{0, 0, area.width, area.height};
    return area;
  }
  if (presenting()) return showCornerArea();
  return ScreenArea{0, 0, displayWidth, displayHeight};
}

void resizePresenter(int displayWidth, int displayHeight) {
  showPresenter.displayWidth = displayWidth;
  showPresenter.displayHeight = displayHeight;
  // The enhanced picture fills the 4:3 area: the whole-multiples choice is
  // about the original pixels.
  const ShowScaling scaling = showPresenter.enhanced ? ShowScaling::even : showPresenter.scaling;
  showPresenter.scale = fitEvenScale(displayWidth, displayHeight, scaling);
}

void choosePresentEnhanced(bool enhanced) {
  showPresenter.enhanced = enhanced;
  resizePresenter(showPresenter.displayWidth, showPresenter.displayHeight);
  choosePictureLook(presenterLook());
}

void switchPresentEnhanced(bool enhanced) {
  if (enhanced == showPresenter.enhanced) return;
  // Whatever the last frame left: the next is drawn the other way.
  glDisable(GL_SCISSOR_TEST);
  if (enhanced) loadFinerPictures();
  showPresenter.enhanced = enhanced;
  if (!enhanced) releaseEnhancedTarget();
  choosePictureLook(presenterLook());
}

void pointerToShow(int& x, int& y) {
  if (!presenting()) return;
  const ScreenArea& area = showPresenter.scale.area;
  if (area.width <= 0 || area.height <= 0) return;
  const int left = area.x;
  const int top = showPresenter.displayHeight - area.y - area.height;
  // The show pixel whose square holds the centre of the display pixel under
  // the pointer (of two blended at a seam, the nearer); floor division, so
  // positions left of or above the area clamp to 0.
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
  if (!presentingEnhanced()) {
    scissorTo(showCornerArea());
    return;
  }
  if (bindEnhancedTarget()) return;
  scissorTo(showPresenter.scale.area);
}
