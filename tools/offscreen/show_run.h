// The show's start-up and frame, as the programs run them, for hosts that
// replay the show frame by frame at a fixed rate instead of by the clock.
#pragma once

// Frames at or past this demo time are never shown (the programs end there).
constexpr float showEnd = 202.0f;

// Start-up steps before the display: the plasma's tables, then the swarm's and
// the fountains' particles (these draw from the shared random source, so the
// order matters).
void startShowTables();

// Start-up steps after the display: default GL state, the projection for a
// width x height framebuffer, pictures, catalogue and models. Needs a current
// context. The demo clock is never started: frames get their time given.
void startShowData(int width, int height);

// One frame as the display callback builds it, with demo time `seconds` and
// `index` frames shown before it, drawn into the current framebuffer; then,
// where a full-screen window is emulated (host/present.h), put on its display
// as that window does. Nothing is swapped.
void runShowFrame(double seconds, int index);

// runShowFrame without putting the frame on the emulated display: the
// scenes' drawing alone, for timing it apart from presentFrame.
void drawShowFrame(double seconds, int index);

// Demo time of frame `index` at `fps` frames per second.
double showFrameTime(int index, int fps);

// Whether a frame with this demo time is shown at all.
bool showFrameShown(double seconds);
