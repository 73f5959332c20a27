// The part of opening a data file that differs between systems: each
// platform gives these two (platforms/<name>/*_data_open.cpp), and its build
// puts them in the assets library (cmake/rooms.cmake: DATA_OPEN).
#pragma once

// Opens fileName for reading byte for byte, without waiting on whatever the
// name turns out to be (a pipe, a terminal), and kept from programs this one
// starts. A descriptor, or -1.
int openDataDescriptor(const char* fileName);

// Lets the reads that follow on a descriptor from openDataDescriptor wait,
// as reads of a file do.
void letDataReadsWait(int descriptor);
