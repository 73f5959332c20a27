// Windows wakes a waiting thread on its clock tick, every 15.6 ms unless a
// program asks for a finer one: freeglut's wait for the next 5 ms timer would
// end at the tick, and the show would get at most 64 frames a second. A 1 ms
// tick for the life of the process; Windows gives it back when the process
// ends.
#include "core/platform.h"

#include <windows.h>
#include <mmsystem.h>

void sharpenFrameTimer() { timeBeginPeriod(1); }
