// Linux wakes a process waiting with a timeout within about a tenth of a
// millisecond of its time: the 5 ms frame timer holds as it is.
#include "core/platform.h"

void sharpenFrameTimer() {}
