// The show's start-up, in the one order every host keeps. A host that plays
// the music runs, in this order:
//   openShowAudio()      audio output, device report, the music loaded
//   startShowTables()    the show's state: tables, particles, random source
//   its display, initGlState() and its callbacks
//   loadShowData()       pictures, catalogue, models (needs the GL context)
//   startShowClock()     the music started: demo time 0
// A fixed-rate host leaves out the music and the clock (fixed_rate.h).
#pragma once

// The show's own state as it stands before the first frame, the one list
// that start-up and a run again (host/player's restartShow) share: the demo
// state, the timeline's once-per-run flags, the random source at its seed,
// then the plasma's sine tables and the swarm's and the fountains'
// particles. These draw from the random source, so this order fixes what
// every run shows (the clouds draw theirs on the first frame).
void startShowTables();

// Starts the music and makes this moment demo time `from` (0 for a show
// from its beginning): loading never counts as show time.
void startShowClock(double from);
