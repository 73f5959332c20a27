// The calmer picture: reduced flashing, for viewers sensitive to it. Each
// shown frame is blended with the frames shown before it (an exponential
// moving average in time), so a sudden change of brightness reaches the
// display over about a tenth of a second instead of at once, and a flicker
// from frame to frame is evened out; moving things leave a short trail. It
// works on what is about to be shown only: the scenes and the timeline draw
// exactly as they always do, and with it off nothing at all is done (no GL
// call).
//
// Why a moving average over the whole picture and not a limit on each
// quarter's brightness, which would smear only where the picture flashes:
// the limit needs each frame's brightness on the processor, a read-back
// every frame (a stall, in the page's WebGL too) of the picture averaged
// down in the GL, and that average, taken before the levels are made
// linear, makes small bright sprites on black, the very flashes to catch,
// far too dark. The average needs one blend and one copy of GL 1.1.
#pragma once

#include "host/picture/screen_fit.h"

// How long the picture takes to follow a change: after t seconds a frame's
// share of the shown picture is 1 - exp(-t / calmTimeConstant), the same at
// any frame rate. The least found that keeps the show within the general
// flash threshold at every frame rate measured, 30 to 200 a second
// (bench/flash_check.sh): at 0.065 s the closing sprites, which flicker more
// the more frames are drawn, still flash 4 times a second at 120.
constexpr double calmTimeConstant = 0.08;
// The average is carried on (the shown frame kept for the next) once at
// least this much demo time has passed since it was last kept; closer
// frames are blended with the kept one but not kept. Each kept step then
// moves at least a sixth of the way, so eight-bit blending, which may cut
// off what is below one level, never leaves a still picture more than six
// levels short, however fast the frames come (a step of 1/200 s would leave
// it sixteen short). Just under a 60 Hz frame: at 60 Hz every frame is kept.
constexpr double calmKeepStep = 0.015;
// A jump in demo time backwards or forwards by more than this is a seek: the
// picture starts afresh from the shown frame.
constexpr double calmLongestStep = 1.0;

// Before or while the show runs; choosing it (again) starts afresh.
void chooseCalmPicture(bool on);
// Whether it is chosen.
bool calmPicture();

// Called by a host after the scenes drew and before the frame is put on
// screen: calms the part of the back buffer `area` (GL counts from the lower
// left) for a frame at demo time `seconds`. The first frame after choosing
// it, after a seek, or in an area of another place or size is shown as drawn
// and starts the average. Gives back every piece of GL state it changes.
// Needs nothing but GL 1.1 and glCopyTexSubImage2D (and no glPushAttrib,
// which the page's GL emulation lacks).
void calmShownFrame(const ScreenArea& area, double seconds);

// The drawn frame's share of the shown picture `elapsed` seconds after the
// picture was last kept: 0 at 0, towards 1 as it grows.
double calmShare(double elapsed);

// Where the GL cannot tell its own state (the page's GL emulation answers
// glIsEnabled(GL_TEXTURE_2D) with no, whatever the state, and keeps the
// current colour to itself), the host gives its own readers; null: the GL's
// glIsEnabled and glGetFloatv(GL_CURRENT_COLOR).
struct CalmStateReaders {
  bool (*texturing)() = nullptr;
  void (*colour)(float rgba[4]) = nullptr;
};

extern CalmStateReaders calmStateReaders;
