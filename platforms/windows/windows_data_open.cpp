// Data files on Windows: no terminals, exec or waiting opens to guard
// against, and no named pipes in its folders; but its C library opens in
// text mode unless told, which would turn CR LF into LF and stop at a ^Z
// inside a picture.
#include "core/platform.h"

#include <fcntl.h>
#include <io.h>

int openDataDescriptor(const char* fileName) { return open(fileName, O_RDONLY | O_BINARY); }

void letDataReadsWait(int) {}
