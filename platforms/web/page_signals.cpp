// A page gets no stop signals: the viewer closes the tab or presses ESC.
#include "host/shared/stop_signals.h"

void catchStopSignals() {}

int caughtStopSignal() { return 0; }
