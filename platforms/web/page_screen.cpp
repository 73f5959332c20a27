#include "platforms/web/page_screen.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

PageScreen pageScreen;

namespace {

void fitPage() {
  PageScreen& screen = pageScreen;
  const ShowScaling scaling = screen.enhanced ? ShowScaling::even : screen.scaling;
  screen.scale = fitEvenScale(screen.displayWidth, screen.displayHeight, scaling);
  screen.bufferWidth = std::max(screen.displayWidth, showWidth);
  screen.bufferHeight = std::max(screen.displayHeight, showHeight);
  // The canvas fills the stage; a buffer larger than the display is as much
  // larger in the page, and the stage cuts it off.
  const double ratio = stagePixelRatio();
  const double canvasWidth =
      screen.bufferWidth == screen.displayWidth ? screen.stage.width : screen.bufferWidth / ratio;
  const double canvasHeight =
      screen.bufferHeight == screen.displayHeight ? screen.stage.height : screen.bufferHeight / ratio;
  EM_ASM({
    const style = Module.stage.style;
    style.left = $0 + "px";
    style.top = $1 + "px";
    style.width = $2 + "px";
    style.height = $3 + "px";
    // The canvas's size in the page (shell.html): GLUT clears the canvas's
    // own style when it opens the window.
    style.setProperty("--canvas-width", $4 + "px");
    style.setProperty("--canvas-height", $5 + "px");
  }, screen.stage.x, screen.stage.y, screen.stage.width, screen.stage.height, canvasWidth, canvasHeight);
  sizeCanvas();
}

// floor(a / b) for b > 0, below 0 too.
long long floorDivide(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Along one side: the show pixel drawn at the centre of device pixel
// `offset` of the picture's area, `areaSize` device pixels for `showSize`.
int showPixelAt(double offset, int areaSize, int showSize) {
  if (areaSize <= 0 || !std::isfinite(offset)) return 0;
  constexpr double reach = 1e7; // far beyond any screen, far from overflowing below
  const long long pixel = static_cast<long long>(std::floor(std::clamp(offset, -reach, reach)));
  return static_cast<int>(floorDivide((2 * pixel + 1) * showSize, 2LL * areaSize));
}

} // namespace

void placePage(int viewLeft, int viewTop, int viewWidth, int viewHeight, double pixelRatio) {
  const ScreenArea box = fitShowArea(viewWidth, viewHeight);
  const double ratio = std::isfinite(pixelRatio) && pixelRatio > 0.0 ? pixelRatio : 1.0;
  // A stage of the same size keeps the browser's count of its pixels.
  const bool sameSize = box.width == pageScreen.stage.width && box.height == pageScreen.stage.height &&
                        ratio == pageScreen.pixelRatio;
  // The page counts from the top.
  pageScreen.stage = ScreenArea{viewLeft + box.x, viewTop + viewHeight - box.y - box.height, box.width, box.height};
  pageScreen.pixelRatio = ratio;
  if (!sameSize) {
    pageScreen.displayWidth = static_cast<int>(std::lround(box.width * ratio));
    pageScreen.displayHeight = static_cast<int>(std::lround(box.height * ratio));
  }
  fitPage();
}

bool setDisplaySize(double cssWidth, double cssHeight, int width, int height) {
  const ScreenArea& stage = pageScreen.stage;
  constexpr double slack = 1e-3;
  const bool thisStage = std::fabs(cssWidth - stage.width) < slack && std::fabs(cssHeight - stage.height) < slack;
  const bool rounding = std::fabs(width - stage.width * pageScreen.pixelRatio) < 1.0 &&
                        std::fabs(height - stage.height * pageScreen.pixelRatio) < 1.0;
  if (!thisStage || !rounding || (width == pageScreen.displayWidth && height == pageScreen.displayHeight)) {
    return false;
  }
  pageScreen.displayWidth = width;
  pageScreen.displayHeight = height;
  fitPage();
  return true;
}

void setPageScaling(ShowScaling scaling) {
  pageScreen.scaling = scaling;
  fitPage();
}

void setPageEnhanced(bool enhanced) {
  pageScreen.enhanced = enhanced;
  fitPage();
}

void sizeCanvas() {
  // Setting a size clears the buffer, even the same size: only a change is set.
  EM_ASM({
    const canvas = Module.canvas;
    if (canvas.width !== $0) canvas.width = $0;
    if (canvas.height !== $1) canvas.height = $1;
  }, pageScreen.bufferWidth, pageScreen.bufferHeight);
}

ScreenArea showCorner() { return ScreenArea{0, 0, showWidth, showHeight}; }

ScreenArea pictureArea() {
  const ScreenArea& area = pageScreen.scale.area;
  return ScreenArea{area.x, pageScreen.bufferHeight - pageScreen.displayHeight + area.y, area.width, area.height};
}

void showPixelUnder(double x, double y, int& showX, int& showY) {
  const ScreenArea& area = pageScreen.scale.area;
  const int top = pageScreen.displayHeight - area.y - area.height; // the pointer counts from the top
  showX = showPixelAt(x - area.x, area.width, showWidth);
  showY = showPixelAt(y - top, area.height, showHeight);
}

double stagePixelRatio() {
  const bool counted = pageScreen.stage.width > 0 && pageScreen.displayWidth > 0;
  return counted ? static_cast<double>(pageScreen.displayWidth) / pageScreen.stage.width : pageScreen.pixelRatio;
}
