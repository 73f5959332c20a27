// What each operating system does its own way for the desktop programs
// (host/desktop/linux, host/desktop/windows): the console log and the end by
// a stop signal. The stop signals themselves are host/shared/stop_signals.h.
#pragma once

#include <string>

// Makes the log reach the console complete, line by line. Call first thing
// in main, before anything is printed.
void openConsoleLog();

// Makes the system wake the 5 ms frame timer on time for as long as the
// process runs. Call first thing in main.
void sharpenFrameTimer();

// The viewer's own pictures folder, where screenshots go when the starting
// folder cannot take them; empty when there is none.
std::string picturesFolder();

// Ends the process by the stop signal that ended the show, as the system's
// own programs end by it. Does not return.
[[noreturn]] void endBySignal(int signal);
