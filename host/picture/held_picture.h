// The show's picture of one frame, kept: what a paused show shows again
// whenever the display needs it (an exposed or resized window, the switch to
// full screen), and what a screenshot writes. It is the show's own picture,
// before any scaling and without the overlay: 640 x 480 in the original
// picture, the drawn size in the enhanced one.
#pragma once

#include <cstdint>
#include <vector>

struct HeldPicture {
  std::vector<std::uint8_t> rgba; // rows from the bottom, as GL reads them
  int width = 0;
  int height = 0;
  double seconds = 0.0; // demo time of the frame
  bool asked = false;   // keep the next frame's picture
  bool kept = false;
  unsigned texture = 0; // GL name, made when it is first drawn again
  bool textureCurrent = false;
};

extern HeldPicture heldPicture;

// Called by the host around presentFrame when heldPicture.asked: the
// original picture is kept from the scenes' view before it is presented,
// the enhanced one from the presented area after (its framebuffer is
// multisampled and cannot be read).
void keepPictureBeforePresent();
void keepPictureAfterPresent();

// Draws the kept picture where the scenes draw (after beginPresentedFrame),
// as they drew it; gives back the GL state it changes.
void redrawHeldPicture();

// The kept picture as RGB rows from the top.
std::vector<std::uint8_t> heldPictureRgb();
