/*
 * Flushes all open output streams, then exits with the given status.
 */
#include "host/show_end.h"

#include <cstdio>
#include <cstdlib>

void endShow(int status) {
  std::fflush(nullptr);
  std::exit(status);
}
