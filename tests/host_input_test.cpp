// Keys, mouse drags and the demo clock: no display needed.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "core/demo_state.h"
#include "host/glut/frame_cycle.h"
#include "host/player/player.h"
#include "host/player/player_keys.h"
#include "host/shared/frame_step.h"

// What the keys reach, counted instead of run: the linker sends the frame
// cycle's calls of these here (tests/CMakeLists.txt wraps them).
namespace {
std::vector<std::string> reached;
int heldModifiers = 0;

void reach(const char* name) { reached.emplace_back(name); }

void reach(const char* name, double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%s %g", name, value);
  reached.emplace_back(text);
}
} // namespace

extern "C" {
int __wrap_glutGetModifiers() { return heldModifiers; }
void __wrap_glutPostRedisplay() {}
void __wrap_glutDestroyWindow(int) { reach("glutDestroyWindow"); }
void __wrap__Z11togglePausev() { reach("togglePause"); }
void __wrap__Z15stepPausedFramev() { reach("stepPausedFrame"); }
void __wrap__Z10toggleLoopv() { reach("toggleLoop"); }
void __wrap__Z10seekShowByd(double seconds) { reach("seekShowBy", seconds); }
void __wrap__Z9seekScenei(int direction) { reach("seekScene", direction); }
void __wrap__Z13seekShowFramei(int frame) { reach("seekShowFrame", frame); }
void __wrap__Z17switchShowPicturev() { reach("switchShowPicture"); }
void __wrap__Z17switchCalmPicturev() { reach("switchCalmPicture"); }
void __wrap__Z16toggleFullScreenv() { reach("toggleFullScreen"); }
void __wrap__Z7endShowi(int status) { reach("endShow", status); }
void __wrap__Z17showPlayerOverlayPKc(const char*) { reach("overlay"); }
}

namespace {

class HostInput : public ::testing::Test {
protected:
  void SetUp() override { resetDemoState(); }
};

TEST_F(HostInput, StartValues) {
  EXPECT_EQ(demoTime, 0.0f);
  EXPECT_EQ(frameCount, 0);
  EXPECT_EQ(drawing, 0);
  EXPECT_EQ(cameraX, 0.0f);
  EXPECT_EQ(cameraY, 0.0f);
  EXPECT_EQ(cameraZ, -1.0f);
  EXPECT_EQ(spinX, 90.0f);
  EXPECT_EQ(spinY, 0.0f);
  EXPECT_EQ(spinZ, 0.0f);
}

struct KeyCase {
  unsigned char key;
  float cameraX;
  float cameraZ;
};

TEST_F(HostInput, KeyTableMovesTheCameraInStepsOfNineTenths) {
  const KeyCase cases[] = {
      {'w', 0.0f, static_cast<float>(-1.0f + 0.9)},
      {'s', 0.0f, static_cast<float>(-1.0f - 0.9)},
      {'a', static_cast<float>(0.0f + 0.9), -1.0f},
      {'d', static_cast<float>(0.0f - 0.9), -1.0f},
      // Keys are exact character codes: capitals and anything else do nothing.
      {'W', 0.0f, -1.0f},
      {'S', 0.0f, -1.0f},
      {'A', 0.0f, -1.0f},
      {'D', 0.0f, -1.0f},
      {'x', 0.0f, -1.0f},
      {'1', 0.0f, -1.0f},
  };
  for (const KeyCase& c : cases) {
    resetDemoState();
    keyPressed(c.key, 12, 34);
    EXPECT_EQ(cameraX, c.cameraX) << "key " << c.key;
    EXPECT_EQ(cameraZ, c.cameraZ) << "key " << c.key;
    EXPECT_EQ(cameraY, 0.0f);
    EXPECT_EQ(spinX, 90.0f);
  }
}

// A key pressed, with the modifiers held, and what it reaches in order
// ("overlay": the player's overlay shows after it).
struct PressCase {
  const char* name;
  unsigned char character; // 0: the special key
  int glutKey;
  SpecialKey special; // the table's name of glutKey
  int modifiers;
  std::vector<std::string> reaches;
};

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string said(const char* name, double value) { return std::string(name) + " " + number(value); }

std::vector<PressCase> pressCases() {
  const SpecialKey none = SpecialKey::none;
  return {
      {"Space", ' ', 0, none, 0, {"togglePause", "overlay"}},
      {".", '.', 0, none, 0, {"stepPausedFrame", "overlay"}},
      {"l", 'l', 0, none, 0, {"toggleLoop", "overlay"}},
      {"L", 'L', 0, none, 0, {"toggleLoop", "overlay"}},
      {"c", 'c', 0, none, 0, {"switchCalmPicture", "overlay"}},
      {"C", 'C', 0, none, 0, {"switchCalmPicture", "overlay"}},
      {"e", 'e', 0, none, 0, {"switchShowPicture"}},
      {"E", 'E', 0, none, 0, {"switchShowPicture"}},
      {"Alt+Enter", '\r', 0, SpecialKey::altEnter, GLUT_ACTIVE_ALT, {"toggleFullScreen", "overlay"}},
      {"Enter", '\r', 0, none, 0, {}},
      {"Shift+Enter", '\r', 0, none, GLUT_ACTIVE_SHIFT, {}},
      {"ESC", 27, 0, none, 0, {"glutDestroyWindow", said("endShow", 0)}},
      {"w", 'w', 0, none, 0, {"camera"}},
      {"a", 'a', 0, none, 0, {"camera"}},
      {"s", 's', 0, none, 0, {"camera"}},
      {"d", 'd', 0, none, 0, {"camera"}},
      {"x", 'x', 0, none, 0, {}},
      {"Left", 0, GLUT_KEY_LEFT, SpecialKey::left, 0, {said("seekShowBy", -shortSeek), "overlay"}},
      {"Shift+Left", 0, GLUT_KEY_LEFT, SpecialKey::left, GLUT_ACTIVE_SHIFT, {said("seekShowBy", -longSeek), "overlay"}},
      {"Right", 0, GLUT_KEY_RIGHT, SpecialKey::right, 0, {said("seekShowBy", shortSeek), "overlay"}},
      {"Shift+Right", 0, GLUT_KEY_RIGHT, SpecialKey::right, GLUT_ACTIVE_SHIFT,
       {said("seekShowBy", longSeek), "overlay"}},
      {"Page Up", 0, GLUT_KEY_PAGE_UP, SpecialKey::pageUp, 0, {said("seekScene", -1), "overlay"}},
      {"Page Down", 0, GLUT_KEY_PAGE_DOWN, SpecialKey::pageDown, 0, {said("seekScene", 1), "overlay"}},
      {"Home", 0, GLUT_KEY_HOME, SpecialKey::home, 0, {said("seekShowFrame", 0), "overlay"}},
      {"F11", 0, GLUT_KEY_F11, SpecialKey::f11, 0, {"toggleFullScreen", "overlay"}},
      {"F12", 0, GLUT_KEY_F12, SpecialKey::f12, 0, {"screenshot asked", "overlay"}},
      {"Up", 0, GLUT_KEY_UP, none, 0, {}},
      {"F1", 0, GLUT_KEY_F1, none, 0, {}},
  };
}

TEST_F(HostInput, EachKeyReachesItsActionAndOnlyControlsShowTheOverlay) {
  for (const PressCase& c : pressCases()) {
    resetDemoState();
    showPlayer = ShowPlayer{};
    reached.clear();
    heldModifiers = c.modifiers;
    if (c.character) {
      keyPressed(c.character, 0, 0);
    } else {
      specialKeyPressed(c.glutKey, 0, 0);
    }
    // What the keys do without a call of their own: the camera moves, F12
    // asks for the next frame's picture, before the overlay shows.
    if (cameraX != 0.0f || cameraZ != -1.0f) reached.insert(reached.begin(), "camera");
    if (showPlayer.screenshotAsked) reached.insert(reached.begin(), "screenshot asked");
    EXPECT_EQ(reached, c.reaches) << c.name;
  }
  heldModifiers = 0;
}

TEST_F(HostInput, EveryRowOfTheKeyTableHasAPressThatReachesIt) {
  const std::vector<PressCase> cases = pressCases();
  for (const PlayerKey& key : playerKeys) {
    if (key.special == SpecialKey::mouseDrag) continue; // the mouse's own tests are above
    const bool pressed = std::any_of(cases.begin(), cases.end(), [&](const PressCase& c) {
      return !c.reaches.empty() && (key.special == SpecialKey::none ? c.character == key.character
                                                                      : c.special == key.special);
    });
    EXPECT_TRUE(pressed) << keyLabel(key) << " has no press among the cases";
  }
}

struct FoundCase {
  unsigned char character;
  bool found;
  KeyAction action;
};

TEST_F(HostInput, KeyTableTakesCapitalsOnlyForItsLetters) {
  const FoundCase cases[] = {
      {'e', true, KeyAction::switchPicture}, {'E', true, KeyAction::switchPicture},
      {'l', true, KeyAction::loop},          {'L', true, KeyAction::loop},
      {'c', true, KeyAction::calm},          {'C', true, KeyAction::calm},
      {'w', true, KeyAction::cameraForward}, {'W', false, KeyAction::end},
      {'d', true, KeyAction::cameraRight},   {'D', false, KeyAction::end},
      {27, true, KeyAction::end},            {'\r', false, KeyAction::end},
      {'x', false, KeyAction::end},          {0, false, KeyAction::end},
  };
  for (const FoundCase& c : cases) {
    const PlayerKey* key = findPlayerKey(c.character);
    ASSERT_EQ(key != nullptr, c.found) << int(c.character);
    if (key) {
      EXPECT_EQ(key->action, c.action) << int(c.character);
    }
  }
  EXPECT_EQ(findPlayerKey(SpecialKey::none), nullptr);
}

// The lists say the numbers the player runs by, and every line has a text
// for each list.
TEST_F(HostInput, KeyListsTakeTheirNumbersFromThePlayer) {
  EXPECT_EQ(keyText("{short}/{long} at {fps}, {step}"),
            number(shortSeek) + "/" + number(longSeek) + " at " + number(seekFps) + ", " + number(cameraStep));
  const std::string usage = keyUsageLines();
  EXPECT_NE(usage.find("  Left, Right "), std::string::npos) << usage;
  EXPECT_NE(usage.find(" back, forward " + number(shortSeek) + " seconds (with Shift: " + number(longSeek) + ")\n"),
            std::string::npos)
      << usage;
  EXPECT_NE(usage.find("  w a s d "), std::string::npos) << usage;
  EXPECT_EQ(usage.find('{'), std::string::npos) << usage;
  for (const KeyLine& line : keyLines()) {
    const PlayerKey& first = playerKeys[line.first];
    EXPECT_NE(first.description, nullptr) << keyLabel(first);
    EXPECT_NE(first.brief, nullptr) << keyLabel(first);
  }
}

TEST_F(HostInput, ForwardTwiceFromTheStartReachesEightTenths) {
  keyPressed('w', 0, 0);
  keyPressed('w', 0, 0);
  // Each step widens the float, adds 0.9 in double and narrows again.
  const float expected = static_cast<float>(static_cast<float>(-1.0f + 0.9) + 0.9);
  EXPECT_EQ(cameraZ, expected);
  EXPECT_NEAR(cameraZ, 0.8f, 1e-6f);
}

TEST_F(HostInput, FirstDragOfARunCountsFromTheOrigin) {
  mouseMotion(100, 50);
  EXPECT_EQ(spinY, 100.0f);
  EXPECT_EQ(spinX, 90.0f + 50.0f);
  EXPECT_EQ(lastMouseX, 100);
  EXPECT_EQ(lastMouseY, 50);
}

TEST_F(HostInput, NewDragStartsWhereTheLastOneEnded) {
  mouseMotion(300, 200); // end of an earlier drag
  const float spinYBefore = spinY;
  const float spinXBefore = spinX;
  mouseMotion(310, 200); // first event of the next drag
  EXPECT_EQ(spinY - spinYBefore, 10.0f);
  EXPECT_EQ(spinX, spinXBefore);
  mouseMotion(305, 190); // moving left and up turns back
  EXPECT_EQ(spinY - spinYBefore, 5.0f);
  EXPECT_EQ(spinX - spinXBefore, -10.0f);
}

TEST_F(HostInput, DemoClockCountsWholeMillisecondsFromStartTime) {
  startTime = static_cast<float>(demoClock());
  const double first = demoClock();
  // Right after the start the reading is 0, give or take the rounding of
  // startTime to a float, which the double reading keeps.
  const double startRounding = (std::nextafter(startTime, 1e9f) - startTime) / 2.0;
  EXPECT_GE(first, -startRounding);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const double later = demoClock();
  EXPECT_GE(later - first, 0.029); // wall-clock time passes while the process waits
  // Millisecond resolution: every reading is a whole number of milliseconds
  // (to float precision) away from the start.
  const double ms = (later + startTime) * 1000.0;
  EXPECT_NEAR(ms, std::round(ms), 0.01 * std::max(1.0, ms / 1000.0));
}

struct ClockCase {
  long long milliseconds;
  float start;
  double reading;   // milliseconds x 0.001f - start, worked out in double precision
  bool openingRuns; // reading <= 13.5, the opening scene's test
};

TEST_F(HostInput, DemoClockFormulaIsEvaluatedInDoublePrecision) {
  const ClockCase cases[] = {
      {0, 0.0f, 0.0, true},
      {1, 0.0f, 0.0010000000474974513, true},
      {13500, 0.0f, 13.500000641215593, false},
      // A float sum would round both of these to 13.5 and run the opening
      // one frame too long.
      {13501, 0.001f, 13.500000641215593, false},
      {16218, 2.718f, 13.500000835163519, false},
      {5000, 5.0f, 2.3748725652694702e-07, true},
      {202000, 3.1f, 198.9000096898526, false},
      // A day in: a float would keep only hundredths of seconds here.
      {86400000, 1.5f, 86398.5041037798, false},
  };
  for (const ClockCase& c : cases) {
    const double reading = demoClockAt(c.milliseconds, c.start);
    EXPECT_EQ(reading, c.reading) << c.milliseconds << " ms from " << c.start;
    EXPECT_EQ(reading <= 13.5, c.openingRuns) << c.milliseconds << " ms from " << c.start;
  }
  // The two middle cases do tell the precisions apart.
  for (const ClockCase& c : {cases[3], cases[4]}) {
    const float single = static_cast<float>(c.milliseconds) * 0.001f - c.start;
    EXPECT_EQ(single, 13.5f);
  }
}

TEST_F(HostInput, DemoClockReadsTheFormulaAtTheCurrentMillisecond) {
  startTime = 2.718f;
  // The live reading lies on the formula's grid: some whole millisecond
  // count gives exactly the same double.
  const double reading = demoClock();
  const long long ms = std::llround((reading + 2.718f) / static_cast<double>(0.001f));
  bool onGrid = false;
  for (long long m = ms - 2; m <= ms + 2; ++m) onGrid = onGrid || demoClockAt(m, 2.718f) == reading;
  EXPECT_TRUE(onGrid) << reading;
}

TEST_F(HostInput, SetDemoTimeKeepsTheDoubleReadingAndItsFloat) {
  setDemoTime(40.9);
  EXPECT_EQ(clockReading, 40.9);
  EXPECT_EQ(demoTime, 40.9f);
  EXPECT_GT(static_cast<double>(demoTime), 40.9); // the float lies just above
}

} // namespace
