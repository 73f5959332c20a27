// The page scales its canvas itself (the largest 4:3 area of the window), so
// the show is never presented through GL here: nothing to draw.
#include "host/present.h"

void stopPresenter() { showPresenter.active = false; }
void beginPresentedFrame() {}
void presentFrame() {}
