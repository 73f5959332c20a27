// The full-screen window that stands in for a 640 x 480 game mode. The show
// is drawn exactly as in a 640 x 480 window, into the upper-left corner of the
// window's own back buffer, then put on the display once per frame: scaled to
// the largest 4:3 area, centred, with black bars around it. Off (every call a
// no-op) unless started, and on displays smaller than the show.
//
// Why that corner: Mesa keeps window buffers upside down in memory, so the
// upper-left 640 x 480 of a bigger buffer is laid out, and rasterised, exactly
// as a whole 640 x 480 window; any other place changes a few texels.
#pragma once

#include "host/shared/screen_fit.h"

struct ShowPresenter {
  bool active = false;
  int displayWidth = 0;
  int displayHeight = 0;
  ScreenArea area;      // where the show goes, from the lower left
  unsigned texture = 0; // GL name of the copy of the corner; made on the first present
};

extern ShowPresenter showPresenter;

// Turns presenting on for a display of this size; needs no GL context.
void startPresenter(int displayWidth, int displayHeight);
// Turns it off and gives the scissor box back (needs the context).
void stopPresenter();

// The display changed size (the reshape callback while presenting).
void resizePresenter(int displayWidth, int displayHeight);

// Whether frames are presented: started, on a display that holds the show.
bool presenting();

// The viewport the show's reshape sets for a display of this size: all of it
// when not presenting, else the show's corner (and the size is kept).
ScreenArea reshapeShowView(int displayWidth, int displayHeight);

// The show's corner of the display while presenting, from the lower left as
// GL counts.
ScreenArea showCornerArea();

// Before the scenes draw: keeps their clears in the show's corner.
void beginPresentedFrame();

// After the scenes drew: shows the corner scaled into the 4:3 area with black
// bars. Gives back every piece of GL state it changes.
void presentFrame();

// A pointer position in display pixels (y down, as GLUT gives it) turned into
// the 640 x 480 show's own, as game mode would give it: the show pixel shown
// under the pointer, clamped to the show's edge over a bar.
void pointerToShow(int& x, int& y);
