// The show run frame by frame at a fixed rate instead of by the clock, for
// the hosts that replay it: the offscreen tools, the benchmarks, the page's
// later starts and still frames, the tests.
#pragma once

// Start-up steps after the display: default GL state, the projection for a
// width x height framebuffer, pictures, catalogue and models. Needs a current
// context. The demo clock is never started: frames get their time given.
void startShowData(int width, int height);

// One frame as the display callback builds it, with demo time `seconds` and
// `index` frames shown before it, drawn into the current framebuffer; then,
// where a full-screen window is emulated (host/picture/present.h), put on its
// display as that window does. Nothing is swapped.
void runShowFrame(double seconds, int index);

// runShowFrame without putting the frame on the emulated display: the
// scenes' drawing alone, for timing it apart from presentFrame.
void drawShowFrame(double seconds, int index);

// runShowFrame unseen (core/demo_state.h): every step a later frame builds
// on, nothing drawn. The pictures the timeline gives its slots wait for
// uploadPendingPictures (assets/picture.h).
void stepShowFrame(double seconds, int index);

// Demo time of frame `index` at `fps` frames per second.
double showFrameTime(int index, int fps);

// How far a time given in decimal may come out off its frame in binary:
// far below a frame at any rate, far above the error of a decimal time.
constexpr double decimalSlack = 1e-9;

// The first frame at `fps` whose demo time is at or after `seconds`. A time
// given in decimal counts as meant: 1.7 s at 10 fps is frame 17, although
// 1.7 * 10 comes out a hair above 17 in binary.
int firstFrameAt(double seconds, int fps);

// Whether a frame with this demo time is shown at all.
bool showFrameShown(double seconds);
