#include "host/shared/ending.h"

#include <cstdio>
#include <cstdlib>

#include "audio/audio.h"
#include "core/platform.h"
#include "host/shared/display.h"
#include "core/demo_state.h"

// Everything that must not outlive the show goes first: the audio thread
// stops before the process tears down, and the desktop gets its own display
// mode back. A stop signal that ended the show ends the process as well.
void endShow(int status) {
  showEnded = true;
  closeAudio();
  leaveGameMode();
  std::fflush(nullptr);
  const int signal = caughtStopSignal();
  if (signal != 0) endBySignal(signal);
  std::exit(status);
}
