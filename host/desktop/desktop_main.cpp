// The entry of both desktop programs: vorex (game mode) and vorexwin
// (WINDOWED_BUILD).
#include <GL/freeglut.h>

#include <cstdio>

#include "assets/scene_pictures.h"
#include "audio/music.h"
#include "host/desktop/data_folder.h"
#include "host/desktop/desktop_options.h"
#include "host/desktop/glut_display.h"
#include "core/platform.h"
#include "host/shared/display.h"
#include "host/glut/frame_cycle.h"
#include "host/shared/fixed_rate.h"
#include "host/player/player.h"
#include "host/picture/present.h"
#include "host/picture/present_calm.h"
#include "host/shared/ending.h"
#include "host/shared/start_up.h"
#include "core/facts.h"

#ifdef WINDOWED_BUILD
constexpr DisplayKind builtDisplayKind = DisplayKind::window;
constexpr const char* programName = "vorexwin";
#else
constexpr DisplayKind builtDisplayKind = DisplayKind::gameMode;
constexpr const char* programName = "vorex";
#endif

int main(int argc, char** argv) {
  // A log piped to a file stays complete even when the process is ended.
  openConsoleLog();
  // Before anything starts: --help, --version and a bad option end here.
  DesktopCommandLine commandLine;
  const bool window = builtDisplayKind == DisplayKind::window;
  if (const int status = readDesktopCommandLine(argc, argv, programName, window, commandLine); status >= 0) {
    return status;
  }
  findShowData();
  choosePresentScaling(commandLine.picture.scaling);
  chooseCalmPicture(commandLine.calm);
  showPlayer.looping = commandLine.loop;
  choosePresentEnhanced(commandLine.picture.enhanced);
  sharpenFrameTimer();
  // Before the audio library starts, which would otherwise take the stop
  // signals for itself.
  catchStopSignals();
  keepFreedMemory(); // before the GL driver starts allocating

  openShowAudio();
  startShowTables();

  displayKind = builtDisplayKind;
  initDisplay(commandLine.glutArgumentCount, commandLine.glutArguments.data(), GLUT_DOUBLE | GLUT_DEPTH, showWidth,
              showHeight, 0, 0, "vorex", false);
  initGlState();

  setWindowCallbacks();
  glutTimerFunc(timerPeriodMs, timerTick, 0);

  loadShowData();
  if (showPresenter.enhanced) loadFinerPictures();
  // Stopped while loading: no music is started for a show nobody sees.
  if (caughtStopSignal() != 0) endShow(0);

  // A later start runs the frames before it unseen, as a seek does.
  if (commandLine.from > 0.0) replayShowTo(seekFrameFor(commandLine.from));
  startShowClock(commandLine.from > 0.0 ? showFrameTime(seekFrameFor(commandLine.from), seekFps) : 0.0);
  glutMainLoop();

  std::printf("YO!\n");
  endShow(1);
  return 1;
}
