// The viewer's keys, once: which key does what, whether the overlay shows
// after it, and how every list of keys says it (--help, the README, the
// manual page, the Windows readme, the page's start screen; tools/docs makes
// the lists). The frame cycle (host/glut) maps GLUT's key codes to these
// and runs the row's action; this room knows nothing of GLUT.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The keys a host reports apart from characters, by this room's names; the
// mouse's drag is listed with the keys but reaches the show another way.
enum class SpecialKey { none, left, right, pageUp, pageDown, home, f11, f12, altEnter, mouseDrag };

enum class KeyAction {
  pause,
  seekBack, // shortSeek, longSeek with Shift
  seekForward,
  previousScene,
  nextScene,
  start,
  frameStep,
  loop,
  switchPicture,
  calm,
  screenshot,
  fullScreen,
  cameraForward, // by cameraStep
  cameraLeft,
  cameraBack,
  cameraRight,
  turnScene, // the mouse's, never a key's
  end,
};

// How far a camera key moves the camera.
constexpr double cameraStep = 0.9;

struct PlayerKey {
  unsigned char character; // 0 for a special key; ESC is 27
  SpecialKey special;
  bool anyCase;      // a letter that works as a capital too
  KeyAction action;
  bool showsOverlay; // a control of the player: the overlay shows after it
  // What the lists say, "{short}", "{long}", "{fps}" and "{step}" standing
  // for shortSeek, longSeek, seekFps and cameraStep. Null: the key is said
  // on the line of the row before it ("Left, Right").
  const char* description;
  const char* detail; // more, for the longer lists; null for none
  const char* brief;  // the page's start screen
};

constexpr PlayerKey playerKeys[] = {
    {' ', SpecialKey::none, false, KeyAction::pause, true, "pause and resume",
     "the music pauses too and resumes in step with the picture", "pause, play"},
    {0, SpecialKey::left, false, KeyAction::seekBack, true, "back, forward {short} seconds (with Shift: {long})",
     nullptr, "{short} s back, on (with Shift {long} s)"},
    {0, SpecialKey::right, false, KeyAction::seekForward, true, nullptr, nullptr, nullptr},
    {0, SpecialKey::pageUp, false, KeyAction::previousScene, true, "the previous, the next scene", nullptr,
     "scene back, on"},
    {0, SpecialKey::pageDown, false, KeyAction::nextScene, true, nullptr, nullptr, nullptr},
    {0, SpecialKey::home, false, KeyAction::start, true, "the start", nullptr, "the start"},
    {'.', SpecialKey::none, false, KeyAction::frameStep, true, "one frame forward while paused",
     "frames are 1/{fps} s apart",
     "a frame on, paused"},
    {'l', SpecialKey::none, true, KeyAction::loop, true, "loop on and off",
     "at its end the show runs again from the start, music too", "loop"},
    {'e', SpecialKey::none, true, KeyAction::switchPicture, false, "the original or the enhanced picture", nullptr,
     "enhanced picture"},
    {'c', SpecialKey::none, true, KeyAction::calm, true, "the calmer picture, with reduced flashing, on and off",
     nullptr, "calmer picture"},
    {0, SpecialKey::f12, false, KeyAction::screenshot, true,
     "a screenshot (PNG) in the folder the show was started from, else the pictures folder",
     "named by the demo time, such as vorex-084.250s.png; 640 x 480 in the original picture, the drawn size in "
     "the enhanced one",
     "screenshot"},
    {0, SpecialKey::altEnter, false, KeyAction::fullScreen, true, "a window or the full screen",
     "the show goes on with the same pixels", "full screen"},
    {0, SpecialKey::f11, false, KeyAction::fullScreen, true, nullptr, nullptr, nullptr},
    {'w', SpecialKey::none, false, KeyAction::cameraForward, false, "nudge the camera forward, left, back, right",
     "each by {step}", "move"},
    {'a', SpecialKey::none, false, KeyAction::cameraLeft, false, nullptr, nullptr, nullptr},
    {'s', SpecialKey::none, false, KeyAction::cameraBack, false, nullptr, nullptr, nullptr},
    {'d', SpecialKey::none, false, KeyAction::cameraRight, false, nullptr, nullptr, nullptr},
    {0, SpecialKey::mouseDrag, false, KeyAction::turnScene, false, "turn the scene", "any button does",
     "turn"},
    {27, SpecialKey::none, false, KeyAction::end, false, "end the show", nullptr, "end"},
};

// The row of a character (letters that take capitals in either case) or of
// a special key; null for a key that does nothing.
const PlayerKey* findPlayerKey(unsigned char character);
const PlayerKey* findPlayerKey(SpecialKey special);

// How the lists name a key: "Space", "ESC", "Page Up", "L" (a letter that
// takes capitals, as a capital), "w".
std::string keyLabel(const PlayerKey& key);

// A text of the table with its numbers filled in.
std::string keyText(const char* text);

// The lines of the lists: a row with a description and the rows after it
// without one.
struct KeyLine {
  std::size_t first; // into playerKeys
  std::size_t count;
};
std::vector<KeyLine> keyLines();

// A line's keys as one label, joined by `between`, or by spaces when every
// one is a single character ("w a s d"); `shown`, if given, dresses each
// key's label for the list's format.
std::string keyLineLabel(const KeyLine& line, const char* between,
                         std::string (*shown)(const PlayerKey& key, const std::string& label) = nullptr);

// What a line says its keys do; `detailed`, with the more the longer lists
// say ("pause and resume; the music pauses too ...").
std::string keyLineText(const KeyLine& line, bool detailed);

// The keys as --help lists them: "  Space   pause and resume", a line each,
// the longer ones wrapped under their start; `detailed` as above.
std::string keyUsageLines(bool detailed = false);
