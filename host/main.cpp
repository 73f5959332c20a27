// The entry of both programs: vorex (game mode) and vorexwin (WINDOWED_BUILD).
#include <GL/freeglut.h>

#include <cstdio>

#include "effects/fountains.h"
#include "effects/plasma.h"
#include "effects/swarm.h"
#include "host/demo_state.h"
#include "host/display.h"
#include "host/frame.h"
#include "host/heap_policy.h"
#include "host/records.h"
#include "host/show_end.h"
#include "host/stop_signals.h"

#ifdef WINDOWED_BUILD
constexpr DisplayKind builtDisplayKind = DisplayKind::window;
#else
constexpr DisplayKind builtDisplayKind = DisplayKind::gameMode;
#endif

int main(int argc, char** argv) {
  // A log piped to a file stays complete even when the process is ended.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // Before the audio library starts, which would otherwise take SIGINT and
  // SIGTERM for itself.
  catchStopSignals();
  keepFreedMemory(); // before the GL driver starts allocating

  // The audio output and the music come first; the swarm takes the first
  // random numbers and the fountains the next (the clouds draw theirs on the
  // first frame), so every run shows the same.
  initAudio(2, 44100, 100, 50 / 16, 100, 0.5f, false, false); // foregroundWindow stays 0: SDL needs none
  reportAudioDevice();
  loadSound("vorexwav.mp3", musicSlot, 0);
  buildSineTables();
  initSwarm();
  initFountains();

  displayKind = builtDisplayKind;
  initDisplay(argc, argv, GLUT_DOUBLE | GLUT_DEPTH, 640, 480, 0, 0, "vorex", false);
  initGlState();

  glutReshapeFunc(reshape);
  glutDisplayFunc(displayFrame);
  glutKeyboardFunc(keyPressed);
  glutMotionFunc(mouseMotion);
  glutTimerFunc(5, timerTick, 0);
  glutCloseFunc(windowClosed);

  loadShowData();
  // Stopped while loading: no music is started for a show nobody sees.
  if (caughtStopSignal() != 0) endShow(0);

  // Loading never counts as show time: demo time 0 is right after the music starts.
  playSound(musicSlot);
  startTime = static_cast<float>(demoClock());
  glutMainLoop();

  std::printf("YO!\n");
  endShow(1);
  return 1;
}
