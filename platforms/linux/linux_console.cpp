#include "core/platform.h"

#include <cstdio>

// Line by line: a log piped to a file stays complete even when the process
// is ended.
void openConsoleLog() { std::setvbuf(stdout, nullptr, _IOLBF, 0); }
