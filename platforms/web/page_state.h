// The GL state the scenes leave from one frame to the next, watched around
// the presenter in still runs for the page's tests: every still frame is
// presented through presentWatchingState, the first one too, before which
// the state is the scenes' own.
#pragma once

// Presents the frame in the corner (presentPageFrame) and notes each piece
// of state that was not the same afterwards.
void presentWatchingState();

// What presentWatchingState has noted so far, comma separated; empty when
// nothing.
const char* presenterChanges();
