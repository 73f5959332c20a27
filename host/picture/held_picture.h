// The show's picture of one frame, kept: what a paused show shows again
// whenever the display needs it (an exposed or resized window, the switch to
// full screen), and what a screenshot writes. It is the show's own picture,
// before any scaling and without the overlay: 640 x 480 in the original
// picture, the drawn size in the enhanced one. The player holds one
// (host/player/player.h); presenting keeps it (host/picture/present_step.h).
#pragma once

#include <cstdint>
#include <vector>

#include "host/picture/screen_fit.h"

struct HeldPicture {
  std::vector<std::uint8_t> rgba; // rows from the bottom, as GL reads them
  int width = 0;
  int height = 0;
  double seconds = 0.0; // demo time of the frame
  bool kept = false;
  unsigned texture = 0; // GL name, made when it is first drawn again
  bool textureCurrent = false;
};

// Keeps the part `from` of the buffer the GL reads as the picture of the
// frame at demo time `seconds`; an empty part keeps nothing.
void keepHeldPicture(HeldPicture& held, const ScreenArea& from, double seconds);

// Draws the kept picture where the scenes draw (after beginPresentedFrame),
// as they drew it. Gives back the switches, the bound texture, the viewport
// and the pixel alignment; leaves the colour white and the modelview matrix
// current.
void redrawHeldPicture(HeldPicture& held);

// The kept picture as RGB rows from the top.
std::vector<std::uint8_t> heldPictureRgb(const HeldPicture& held);
