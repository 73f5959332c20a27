// The end of the show in a web page. A page cannot end its process: the
// music stops, no frame follows, and the page shows its end screen. The
// caller returns after this.
#include "host/shared/ending.h"

#include <emscripten.h>

#include <cstdio>

#include "audio/audio.h"
#include "core/demo_state.h"

void endShow(int status) {
  if (showEnded) return; // ESC after the end, or a second ESC
  // The frame cycle draws no more frames and its timer stops.
  showEnded = true;
  closeAudio();
  std::fflush(stdout);
  EM_ASM({ if (Module.onShowEnd) Module.onShowEnd($0); }, status);
}
