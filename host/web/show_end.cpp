// The end of the show in a web page. A page cannot end its process: the
// music stops, no frame follows, and the page shows its end screen. The
// caller returns after this.
#include "host/show_end.h"

#include <emscripten.h>

#include <cstdio>

#include "audio/audio.h"
#include "host/demo_state.h"
#include "host/web/page.h"

namespace {
bool ended = false;
} // namespace

bool showOver() { return ended; }

void endShow(int status) {
  if (ended) return; // ESC after the end, or a second ESC
  ended = true;
  // As after the show's last frame: with a frame still marked as being
  // drawn, the timer stops asking for more.
  drawing = 1;
  closeAudio();
  std::fflush(stdout);
  EM_ASM({ if (Module.onShowEnd) Module.onShowEnd($0); }, status);
}
