// The stop signals (SIGINT, SIGTERM, SIGHUP): the handler only notes which
// arrived; the frame cycle's timer sees the note and ends the show cleanly.
#pragma once

// Installs the handlers, leaving alone a signal the program was started
// with ignored. Call before anything else can install its own.
void catchStopSignals();

// The stop signal that arrived, or 0.
int caughtStopSignal();

// Ends the process by the signal itself, so that a shell sees 128 + signal
// and a parent sees it killed by that signal. Does not return.
[[noreturn]] void endBySignal(int signal);
