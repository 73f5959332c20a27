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

// How the 640 x 480 pixels reach the 4:3 area evenly: first each show pixel
// becomes a square of `multiple` x `multiple` display pixels (the largest
// whole multiple that fits), then that picture is scaled smoothly the rest of
// the way, so every show pixel has the same size and only the seams between
// show pixels are blended. With `wholeOnly` the picture stays at the whole
// multiple, centred with wider bars, and nothing is blended.
enum class ShowScaling { even, wholeOnly };

struct EvenScale {
  ScreenArea area;  // where the show goes, from the lower left
  int multiple = 0; // whole multiple of the first, nearest-pixel step; 0 for an empty display
  int wholeWidth = 0;
  int wholeHeight = 0; // the first step's size: multiple x 640 by multiple x 480
  bool smooth = false; // a second, smooth step is needed (the area is larger than the first step)
};

// For a display smaller than the show the multiple is 1 and the smooth step
// shrinks the picture.
EvenScale fitEvenScale(int displayWidth, int displayHeight, ShowScaling scaling);
