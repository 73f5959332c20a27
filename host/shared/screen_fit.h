// Where the 640 x 480 show goes on a display of another size: the largest 4:3
// area that fits, centred, with black bars around it (what a monitor switched
// to 640 x 480 would show).
#pragma once

#include "core/facts.h"

struct ScreenArea {
  int x = 0; // from the left
  int y = 0; // from the bottom, as GL counts
  int width = 0;
  int height = 0;
};

// The largest 4:3 area inside displayWidth x displayHeight, centred. Empty
// for an empty display.
ScreenArea fitShowArea(int displayWidth, int displayHeight);
