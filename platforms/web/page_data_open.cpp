// Data files in the page: its file system holds the data package's files
// and the finer pictures the page's script writes, nothing that could block
// an opening or take a terminal, and it starts no programs.
#include "core/platform.h"

#include <fcntl.h>

int openDataDescriptor(const char* fileName) { return open(fileName, O_RDONLY); }

void letDataReadsWait(int) {}
