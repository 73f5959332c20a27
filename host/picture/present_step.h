// The one way every host puts the frame the scenes drew on its display, in
// one call, so that no host leaves a step out or takes them in another
// order: the show's own picture kept where it is asked for, the host's
// presenter, then the calmer picture over what is finally shown. The host
// draws its overlay and swaps after it.
#pragma once

#include "host/picture/held_picture.h"
#include "host/picture/screen_fit.h"

// The host's presenter: presentFrame (host/picture/present.h) on the
// desktop, the page's own in a browser.
using FramePresenter = void (*)();

// `keep`: the held picture to keep this frame's picture in (a paused frame,
// a screenshot), or null. The original picture is kept before presenting,
// from the scenes' view; the enhanced one after, from the area it was
// presented in (its framebuffer is multisampled and cannot be read).
// `display`: all of the display, which the calmer picture calms; `seconds`:
// the frame's demo time.
void presentShownFrame(FramePresenter present, HeldPicture* keep, const ScreenArea& display, double seconds);
