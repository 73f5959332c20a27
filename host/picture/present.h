// The full-screen window that stands in for a 640 x 480 game mode. The show
// is drawn exactly as in a 640 x 480 window, into the upper-left corner of the
// window's own back buffer, then put on the display once per frame, evenly
// (see fitEvenScale): each show pixel made a square of a whole multiple of
// display pixels, then, unless whole multiples only were chosen, scaled
// smoothly the rest of the way into the largest 4:3 area, centred, with black
// bars around it. The original picture is off (every call a no-op) unless
// started, and on displays smaller than the show; the enhanced picture,
// once chosen, is presented on any display (presenting()).
//
// Why that corner: Mesa keeps window buffers upside down in memory, so the
// upper-left 640 x 480 of a bigger buffer is laid out, and rasterised, exactly
// as a whole 640 x 480 window; any other place changes a few texels.
#pragma once

#include "host/picture/screen_fit.h"

// The enhanced picture: every scene drawn at the 4:3 area's own pixel size,
// into a multisampled framebuffer where the GL has one (resolved into the
// area), else straight into the area. Pictures are filtered smoothly and the
// wire-frames widened with it (assets' PictureLook).
constexpr int enhancedSamples = 4; // multisampling asked for, or what the GL has below it

// Finds a GL function by name (glutGetProcAddress, eglGetProcAddress): GL
// 1.1's library on Windows has no framebuffer objects to link against.
using GlFunctionFinder = void* (*)(const char* name);

// The framebuffer the enhanced picture is drawn in; made for one size.
struct EnhancedTarget {
  unsigned framebuffer = 0;
  unsigned colour = 0; // renderbuffers
  unsigned depth = 0;
  int width = 0;
  int height = 0;
  int samples = 0;
  bool failed = false; // the GL refused it at this size: drawn straight into the area
};

struct ShowPresenter {
  bool active = false; // the full-screen window presents the original picture
  bool enhanced = false; // the enhanced picture, on any display, window or full screen
  int samples = enhancedSamples; // asked for in the enhanced picture; 0 for none
  GlFunctionFinder findGlFunction = nullptr; // null: no framebuffer objects
  EnhancedTarget target;
  ShowScaling scaling = ShowScaling::even; // the viewer's choice; kept when started and stopped
  int displayWidth = 0;
  int displayHeight = 0;
  EvenScale scale;      // where the show goes (scale.area, from the lower left) and in which steps
  unsigned texture = 0; // GL name of the copy of the corner; made on the first present
  unsigned wholeTexture = 0; // the first step's picture, which the smooth step scales; made when needed
  int wholeTextureMultiple = 0; // the multiple wholeTexture was made for
  // The even scaling in one pass where the GL runs fragment programs (and a
  // finder gives their calls); false: the two steps, as a GL without them
  // takes (the tests compare the two).
  bool onePass = true;
};

extern ShowPresenter showPresenter;

// Turns presenting on for a display of this size; needs no GL context.
void startPresenter(int displayWidth, int displayHeight);
// Chooses how the show is scaled, before or while presenting.
void choosePresentScaling(ShowScaling scaling);
// Turns it off and gives the scissor box back (needs the context).
void stopPresenter();

// Chooses the enhanced picture or the original one before the display opens
// (no GL needed): the presenter and the picture look, which the first
// uploads follow.
void choosePresentEnhanced(bool enhanced);
// Switches between the two while the show runs (needs the context): the
// look and the finer pictures (read the first time). The host then reshapes,
// which sets the view and readies the framebuffer.
void switchPresentEnhanced(bool enhanced);

// The enhanced framebuffer for the presenter's area: made, or made again at
// a new size; false where it cannot be (no finder, no framebuffer objects,
// refused), and the scenes then draw straight into the area. Needs the
// context. Released with releaseEnhancedTarget.
bool readyEnhancedTarget();
void releaseEnhancedTarget();
// Binds it for the scenes; false where there is none.
bool bindEnhancedTarget();
// The one-pass even scaling (present_sharp_gl.cpp): whether it can be
// drawn (made the first time it is asked for; never when onePass is off),
// and the draw of the bound copy of the corner, linearly filtered, into the
// area with the two steps' picture.
bool readySharpScaling();
void drawSharpScaled(const EvenScale& scale);

// The drawing half of presentFrame for the enhanced picture: the bars, and
// the framebuffer resolved into the area.
void presentEnhancedFrame();

// The display changed size (the reshape callback while presenting).
void resizePresenter(int displayWidth, int displayHeight);

// Whether frames are presented: the original picture started, on a display
// that holds the show, or the enhanced picture on any display.
bool presenting();
bool presentingEnhanced();

// The viewport the show's reshape sets for a display of this size: all of it
// when not presenting, the show's corner when presenting the original
// picture, the area (or all of the enhanced framebuffer) when presenting the
// enhanced one; the size is kept.
ScreenArea reshapeShowView(int displayWidth, int displayHeight);

// The show's corner of the display while presenting, from the lower left as
// GL counts.
ScreenArea showCornerArea();

// The bound texture over the whole of this part of the back buffer, with
// the matrices as they are (the presenters set identities); for every
// presenter, the page's WebGL one too.
void drawBoundTexture(const ScreenArea& into);

// Before the scenes draw: keeps their clears in the show's corner, or binds
// the enhanced framebuffer.
void beginPresentedFrame();

// After the scenes drew: shows the corner scaled evenly into the area with
// black bars. Gives back every piece of GL state it changes.
void presentFrame();

// A pointer position in display pixels (y down, as GLUT gives it) turned into
// the 640 x 480 show's own, as game mode would give it: the show pixel shown
// under the pointer, clamped to the show's edge over a bar (the area's edge,
// so with whole multiples only the wider bars too).
void pointerToShow(int& x, int& y);
