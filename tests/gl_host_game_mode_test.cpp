// A server that says game mode is possible and then cannot enter it (here:
// the test's X server, which has no 640x480 mode, told to say yes) gets the
// full-screen window with its log line, not a failed start.
#include <GL/freeglut.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "audio_test_helpers.h"
#include "host/shared/display.h"
#include "support.h"

using testing_support::captureStdout;

namespace {
bool askedIfPossible = false;
}

extern "C" int glutGameModeGet(GLenum query) {
  using Get = int (*)(GLenum);
  static const Get realGet = reinterpret_cast<Get>(dlsym(RTLD_NEXT, "glutGameModeGet"));
  if (query == GLUT_GAME_MODE_POSSIBLE) {
    askedIfPossible = true;
    return 1;
  }
  return realGet(query);
}

TEST(GameMode, FailedEntryFallsBackToTheFullScreenWindow) {
  displayKind = DisplayKind::gameMode;
  char name[] = "vorex";
  char* argv[] = {name, nullptr};
  std::string log;
  const std::string errors = audio_test::captureStderr([&] {
    log = captureStdout([&] { initDisplay(1, argv, GLUT_DOUBLE | GLUT_DEPTH, 640, 480, 0, 0, "vorex", false); });
  });
  EXPECT_TRUE(askedIfPossible);
  EXPECT_NE(log.find("Game mode 640x480:16@72 not available - using a full-screen window\n"), std::string::npos) << log;
  EXPECT_NE(log.find("GLUT Init..OK!\n"), std::string::npos);
  EXPECT_EQ(errors, "");
  ASSERT_GT(windowId, 0);
  EXPECT_EQ(glutGetWindow(), windowId);
  EXPECT_EQ(glutGameModeGet(GLUT_GAME_MODE_ACTIVE), 0);
  // Nothing was entered, so there is nothing to leave, now or later.
  leaveGameMode();
  leaveGameMode();
  EXPECT_EQ(glutGetWindow(), windowId);
}
