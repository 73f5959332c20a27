/*
 * Chooses how a capture's picture is drawn, from the options: the show's own 640 x 480 frames, the
 * presenter scaling them to the output size, or a drawing at the fitted area's size, possibly
 * larger and averaged down, placed among black bars. planPicture fills a PicturePlan, which
 * pictureNote turns into the start-up line's words. supersampledSize keeps the drawing within what
 * the offscreen host can make.
 */
#include "tools/capture/picture_plan.h"

#include <algorithm>

#include "core/facts.h"
#include "platforms/linux/offscreen/offscreen.h"

namespace {

bool sameSize(const ScreenArea& area, int width, int height) {
  return area.width == width && area.height == height;
}

std::string sizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// The framebuffer an enhanced picture of this area is drawn in: `factor`
// times the area, or, where that is more than the offscreen host makes, the
// largest 4:3 size it makes, averaged down by a ratio that is not whole.
ScreenArea supersampledSize(const ScreenArea& area, int factor) {
  // A factor of 1 or less draws at the area's own size, so nothing is averaged.
  if (factor <= 1) return ScreenArea{0, 0, area.width, area.height};
  const int width = area.width * factor;
  const int height = area.height * factor;
  if (width <= offscreenMaxSize && height <= offscreenMaxSize) return ScreenArea{0, 0, width, height};
  // Capped to the host's limit and refitted to 4:3, but never smaller than the area, so averaging
  // only ever shrinks.
  const ScreenArea capped = fitShowArea(std::min(width, offscreenMaxSize), std::min(height, offscreenMaxSize));
  return ScreenArea{0, 0, std::max(capped.width, area.width), std::max(capped.height, area.height)};
}

} // namespace

PicturePlan planPicture(const CaptureOptions& options) {
  PicturePlan plan;
  plan.picture = capturePicture(options);
  const ScreenArea area = fitShowArea(options.width, options.height);
  plan.showOwn = sameSize(area, showWidth, showHeight);
  // Away from 640 x 480, original and whole go through the presenter at the full output size, so
  // no letterbox copy is needed.
  if (!plan.showOwn && plan.picture != CapturePicture::enhanced) {
    plan.presented = true;
    plan.scaling = plan.picture == CapturePicture::whole ? ShowScaling::wholeOnly : ShowScaling::even;
    plan.area = fitEvenScale(options.width, options.height, plan.scaling).area;
    plan.drawWidth = options.width;
    plan.drawHeight = options.height;
    return plan;
  }
  plan.area = area;
  // The show's own size draws once, whatever --supersample says.
  const ScreenArea drawn = supersampledSize(area, plan.showOwn ? 1 : options.supersample);
  plan.drawWidth = drawn.width;
  plan.drawHeight = drawn.height;
  plan.averaged = !sameSize(area, drawn.width, drawn.height);
  plan.letterboxed = !sameSize(area, options.width, options.height);
  if (!plan.showOwn) {
    plan.look.smooth = true;
    // Wire-frames widen with the drawing: drawn 960 high gives lineScale 2.
    plan.look.lineScale = static_cast<float>(drawn.height) / showHeight;
  }
  return plan;
}

std::string pictureNote(const PicturePlan& plan, const CaptureOptions& options) {
  const bool bars = !sameSize(plan.area, options.width, options.height);
  const std::string barsText = bars ? ", black bars" : "";
  // The show's own frames say what they always said.
  if (plan.showOwn) return bars ? " (picture " + sizeText(plan.area.width, plan.area.height) + barsText + ")" : "";
  const char* kind = plan.picture == CapturePicture::original ? "original"
                     : plan.picture == CapturePicture::whole  ? "whole"
                                                              : "enhanced";
  std::string note = std::string(" (") + kind + " picture " + sizeText(plan.area.width, plan.area.height);
  if (plan.averaged) note += ", drawn at " + sizeText(plan.drawWidth, plan.drawHeight) + " and averaged";
  return note + barsText + ")";
}
