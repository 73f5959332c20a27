// A page gets no stop signals: the viewer closes the tab or presses ESC.
#include "core/platform.h"

void catchStopSignals() {}

int caughtStopSignal() { return 0; }
