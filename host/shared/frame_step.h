// The demo clock and the one frame step every host runs, by the clock or at
// a fixed rate.
#pragma once

// Demo time now: whole milliseconds since the process started, less
// startTime (core/demo_state.h has the formula).
double demoClock();

// The viewer's pause: held, the clock reads the same time until it is let
// go, and then runs on from that time.
void holdDemoClock(bool held);
// Makes the clock read `seconds` from now on (held or running): a seek.
void setDemoClock(double seconds);

// Marks the frame as being drawn, sets its demo time from the reading, keeps
// the scenes in the show's corner where the show is presented, and runs the
// timeline. Counting, presenting and swapping are the caller's.
void buildShowFrame(double reading);
