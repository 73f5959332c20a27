// The demo clock and the one frame step every host runs, by the clock or at
// a fixed rate.
#pragma once

// Demo time now: whole milliseconds since the process started, less
// startTime (core/demo_state.h has the formula).
double demoClock();

// Marks the frame as being drawn, sets its demo time from the reading, keeps
// the scenes in the show's corner where the show is presented, and runs the
// timeline. Counting, presenting and swapping are the caller's.
void buildShowFrame(double reading);
