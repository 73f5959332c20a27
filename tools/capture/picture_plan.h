// How a capture's picture is made: the show's own 640 x 480 frames put on a
// frame of the output's size by the full-screen window's presenter, or the
// show drawn at the picture's own size (or larger, to be averaged down).
#pragma once

#include <string>

#include "assets/picture.h"
#include "host/picture/screen_fit.h"
#include "tools/capture/capture_options.h"

struct PicturePlan {
  CapturePicture picture = CapturePicture::enhanced;
  bool showOwn = false;   // the 4:3 area is 640 x 480: the show's own frames, whatever was asked
  bool presented = false; // drawn at 640 x 480 and scaled by the presenter; the framebuffer is the frame
  ShowScaling scaling = ShowScaling::even; // the presenter's, when presented
  ScreenArea area;        // where the picture lies in the frame, from the lower left
  int drawWidth = 0;      // the framebuffer the show draws into
  int drawHeight = 0;
  bool averaged = false;  // drawn larger than the area and averaged down to it
  bool letterboxed = false; // the drawing is placed into a larger frame with black bars
  PictureLook look;       // how the drawing draws pictures and wire-frames
};

PicturePlan planPicture(const CaptureOptions& options);

// The start-up line's words on the picture, " (...)"; empty for the show's
// own frames filling the frame.
std::string pictureNote(const PicturePlan& plan, const CaptureOptions& options);
