// Everything a platform gives the show: the functions a new platform writes,
// each in its platforms/<name>/ folder. They are declared here, on the
// ground floor, because rooms on every floor call them: the readers (opening
// a data file), the SDL back end (its quiet start), the hosts (the rest).
// Every platform gives the data files' opening, the heap policy and the stop
// signals (the page notes none); a platform that runs the desktop programs
// (vorex, vorexwin) gives all of them.
#pragma once

#include <string>

// Every platform

// Opens fileName for reading byte for byte, without waiting on whatever the
// name turns out to be (a pipe, a terminal), and kept from programs this one
// starts. A descriptor, or -1. Its build puts it in the assets library
// (cmake/rooms.cmake: DATA_OPEN), which every program links.
int openDataDescriptor(const char* fileName);

// Lets the reads that follow on a descriptor from openDataDescriptor wait,
// as reads of a file do.
void letDataReadsWait(int descriptor);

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

// A platform whose programs play through the SDL back end

// Silences the library behind the output SDL has just opened, if it talks:
// the log is the program's alone. Called right after SDL's audio subsystem
// came up. Its build puts it in the audio library (AUDIO_BACKEND).
void quietOutputLibrary();
