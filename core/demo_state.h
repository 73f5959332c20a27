// The demo state that the frame cycle, the timeline and the effects share:
// the ground floor of the show, which includes nothing else of it.
#pragma once

extern float demoTime;      // seconds of demo time of the frame being built
extern double clockReading; // this frame's clock reading before it was narrowed into demoTime
extern float startTime;     // clock reading taken right after the music started
extern int frameCount;      // frames shown so far
extern int drawing;         // 1 while a frame is being built
extern bool showEnded;      // the show is over (its end, ESC, a closed window): no frame follows
// The frame is run unseen: the timeline and the effects take every step that
// a later frame builds on (particles, spins, camera, random draws, set-ups,
// GL state and matrices) but leave out whatever only makes pixels, so a
// seek can replay the show up to any frame in a few milliseconds.
extern bool unseenFrame;

extern float cameraX;
extern float cameraY; // never written: stays 0
extern float cameraZ;
extern float spinX; // degrees
extern float spinY;
extern float spinZ;

extern int lastMouseX;
extern int lastMouseY;

// Puts every value above back to its start-of-run value (tests and hosts
// that replay the show).
void resetDemoState();

// Sets the time of the next frame as the clock would: the double reading and
// its single-precision copy.
void setDemoTime(double reading);

// The demo clock's formula for a count of whole milliseconds since the
// process started: that count times the single-precision 0.001, less start,
// all in double precision.
double demoClockAt(long long elapsedMilliseconds, float start);
