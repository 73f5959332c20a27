// The show's start-up, in the one order every host keeps. A host that plays
// the music runs, in this order:
//   openShowAudio()      audio output, device report, the music loaded
//   startShowTables()    the tables and particles
//   its display, initGlState() and its callbacks
//   loadShowData()       pictures, catalogue, models (needs the GL context)
//   startShowClock()     the music started: demo time 0
// A fixed-rate host leaves out the music and the clock (fixed_rate.h).
#pragma once

// The plasma's sine tables, then the swarm's and the fountains' particles:
// these draw from the shared random source, so this order fixes what every
// run shows (the clouds draw theirs on the first frame).
void startShowTables();

// Starts the music and makes this moment demo time `from` (0 for a show
// from its beginning): loading never counts as show time.
void startShowClock(double from);
