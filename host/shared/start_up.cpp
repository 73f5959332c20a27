#include "host/shared/start_up.h"

#include "audio/show_music.h"
#include "effects/fountains.h"
#include "effects/plasma.h"
#include "effects/swarm.h"
#include "host/shared/show_frame.h"
#include "show/demo_state.h"

void startShowTables() {
  buildSineTables();
  initSwarm();
  initFountains();
}

void startShowClock(double from) {
  playSound(musicSlot);
  startTime = static_cast<float>(demoClock() - from);
}
