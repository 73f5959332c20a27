// Data files on Linux: a name in the data folder may be a named pipe or a
// terminal, which would block the opening for good or become the program's
// controlling terminal.
#include "core/platform.h"

#include <fcntl.h>

int openDataDescriptor(const char* fileName) {
  return open(fileName, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

void letDataReadsWait(int descriptor) {
  const int flags = fcntl(descriptor, F_GETFL);
  if (flags != -1) fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
}
