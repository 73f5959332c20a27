// Opening the show's data files, which come from a folder that may hold
// anything.
#pragma once

#include <cstdio>

// Opens fileName for reading byte for byte on every system, the text files
// too, so every reader sees the same bytes; but only when it is a regular
// file: null otherwise, as for a missing file. A named pipe would block the
// opening or the reading for good, a device such as /dev/zero never ends,
// and a directory has nothing to read.
std::FILE* openDataFile(const char* fileName);
