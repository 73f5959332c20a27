/*
 * Resets the show's state before the first frame, then starts the music and fixes the demo clock's
 * zero.
 */
#include "host/shared/start_up.h"

#include "audio/music.h"
#include "effects/fountains.h"
#include "effects/plasma.h"
#include "effects/random.h"
#include "effects/swarm.h"
#include "host/shared/frame_step.h"
#include "core/demo_state.h"
#include "timeline/scene_schedule.h"

void startShowTables() {
  resetDemoState();
  restartSceneSchedule();
  resetRandom();
  buildSineTables();
  initSwarm();
  initFountains();
}

void startShowClock(double from) {
  playSound(musicSlot);
  if (from > 0.0) seekShowMusic(from);
  // startTime goes `from` seconds before the current clock reading; with from 0 the show begins
  // now.
  startTime = static_cast<float>(demoClock() - from);
}
