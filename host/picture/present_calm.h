// The calmer picture, for viewers sensitive to flashing: each shown frame
// is blended with those shown before it (a moving average in demo time), so
// a change of brightness arrives over about a tenth of a second and a
// flicker is evened out. An average over the whole picture needs one blend
// and one copy of GL 1.1 and no read-back to the processor. Off, it makes no
// GL call at all.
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

// After the frame is presented and before it is put on screen (the hosts'
// present step, host/picture/present_step.h, calls it): calms the part of the back buffer `area`
// (GL counts from the lower left) for a frame at demo time `seconds`. The
// first frame after choosing it, after a seek, or in an area of another
// place or size is shown as drawn and starts the average. Gives back every
// piece of GL state it changes (host/picture/gl_keeper.h).
void calmShownFrame(const ScreenArea& area, double seconds);

// The drawn frame's share of the shown picture `elapsed` seconds after the
// picture was last kept: 0 at 0, towards 1 as it grows.
double calmShare(double elapsed);
