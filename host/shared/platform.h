// Everything a platform gives the hosts: the functions a new platform
// writes, each in its platforms/<name>/ folder. Every platform gives the
// heap policy and the stop signals (the page notes none); a platform that
// runs the desktop programs (vorex, vorexwin) gives all of them. Its audio
// back end's own needs stand with the back end (audio/sdl/quiet_libraries.h
// for the SDL one).
#pragma once

#include <string>

// Every platform

// Keeps freed heap memory in the process for reuse instead of handing it back
// to the system. Call first thing in main, before the display is opened.
void keepFreedMemory();

// The stop signals (on Linux SIGINT, SIGTERM, SIGHUP): the handler only notes
// which arrived; the frame cycle's timer sees the note and ends the show
// cleanly. Installs the handlers, leaving alone a signal the program was
// started with ignored. Call before anything else can install its own.
void catchStopSignals();
// The stop signal that arrived, or 0.
int caughtStopSignal();

// A platform of the desktop programs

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

// The running program's own file, absolute, in the form the C library's
// file functions take; empty when the system cannot tell.
std::string programPath();
