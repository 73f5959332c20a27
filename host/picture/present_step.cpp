/*
 * Presents one frame in a fixed order: keeps its picture where asked, runs the host's presenter,
 * then calms what is shown over the whole display.
 */
#include "host/picture/present_step.h"

#include <GL/gl.h>

#include "host/picture/present.h"
#include "host/picture/present_calm.h"

namespace {

ScreenArea viewportArea() {
  GLint view[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, view);
  return ScreenArea{view[0], view[1], view[2], view[3]};
}

} // namespace

void presentShownFrame(FramePresenter present, HeldPicture* keep, const ScreenArea& display, double seconds) {
  // The enhanced picture can be read only after presenting resolves it into the area.
  const bool keptAfter = presentingEnhanced();
  if (keep != nullptr && !keptAfter) keepHeldPicture(*keep, viewportArea(), seconds);
  present();
  if (keep != nullptr && keptAfter) keepHeldPicture(*keep, showPresenter.scale.area, seconds);
  calmShownFrame(display, seconds);
}
