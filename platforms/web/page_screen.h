// Where the show goes in the page. The stage (the canvas's box) takes the
// largest 4:3 box of whole CSS pixels in what the viewer sees; the canvas's
// drawing buffer has one pixel for each device pixel of it, so the browser
// never scales the canvas; and the picture fills the stage's device pixels
// as the desktop's full-screen window fills its display (fitEvenScale), with
// black bars where the stage is not 4:3 to the pixel or only whole multiples
// are asked for. The scenes draw 640 x 480 into a corner of the buffer, and
// page_present.h puts that on the picture's area. In the enhanced picture the
// scenes draw straight into the area at its own size instead, and it always
// fills the 4:3 box (the whole multiples are about the show's own pixels).
//
// Why the lower-left corner (the desktop's window uses the upper-left, for
// Mesa's layout): WebGL rasterises from GL's origin, so only there is every
// frame the very one a 640 x 480 canvas shows; elsewhere a few edge pixels
// of the models and wire-frames change.
#pragma once

#include "core/facts.h"
#include "host/picture/screen_fit.h"

struct PageScreen {
  ShowScaling scaling = ShowScaling::even;
  bool enhanced = false;        // the enhanced picture, else the show's own 640 x 480 scaled
  ScreenArea stage;             // in the page's layout, CSS pixels from the upper left
  double pixelRatio = 1.0;      // the screen's device pixels to a CSS pixel
  int displayWidth = showWidth; // the stage in device pixels
  int displayHeight = showHeight;
  EvenScale scale; // in the display, the area from its lower left
  // The drawing buffer: the display, but never smaller than the show, which
  // is drawn into it whole; the stage then shows only the display's part.
  int bufferWidth = showWidth;
  int bufferHeight = showHeight;
};

extern PageScreen pageScreen;

// Puts the stage in the largest 4:3 box of the view (its place in the page's
// layout and its size, in CSS pixels), counts its device pixels at
// `pixelRatio` device pixels to a CSS pixel, and sizes the canvas. Needs no
// GL context.
void placePage(int viewLeft, int viewTop, int viewWidth, int viewHeight, double pixelRatio);

// The browser's own count of the stage's device pixels, width x height,
// when it was cssWidth x cssHeight CSS pixels: where the screen's pixel ratio
// makes the page's own count miss, the rounding differs. Taken only for the
// stage as it is, and only as a rounding (Chromium's phone emulation counts
// CSS pixels). False when not taken or already so.
bool setDisplaySize(double cssWidth, double cssHeight, int width, int height);

// The same stage, filled another way.
void setPageScaling(ShowScaling scaling);
// The same stage, with the enhanced picture or the original one.
void setPageEnhanced(bool enhanced);

// Gives the canvas the buffer's size again: GLUT sets its own when it opens
// the window.
void sizeCanvas();

// In GL's counting, from the buffer's lower left: where the scenes draw, and
// where the picture goes (in the display, the buffer's upper-left part, which
// the stage shows).
ScreenArea showCorner();
ScreenArea pictureArea();

// The show pixel under a pointer (x, y) device pixels from the stage's
// upper-left corner: the one drawn at the centre of that device pixel. It
// counts on past the picture's edges, so a drag that goes on over the bars
// keeps turning the show.
void showPixelUnder(double x, double y, int& showX, int& showY);

// Device pixels to a CSS pixel on the stage, as counted.
double stagePixelRatio();
