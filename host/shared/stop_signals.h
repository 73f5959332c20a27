// The stop signals (on Linux SIGINT, SIGTERM, SIGHUP): the handler only notes
// which arrived; the frame cycle's timer sees the note and ends the show
// cleanly. A host without them (the page) notes none.
#pragma once

// Installs the handlers, leaving alone a signal the program was started
// with ignored. Call before anything else can install its own.
void catchStopSignals();

// The stop signal that arrived, or 0.
int caughtStopSignal();
