/*
 * Splits the desktop command line in two: arguments starting with two dashes, and -h, go to the
 * show's own option table, and everything else stays for GLUT. The own part is parsed against
 * desktopOptions into a DesktopOptions, whose values are then copied into the caller's
 * DesktopCommandLine. Help, version and refused options end with a status instead. The usage text
 * is built from the same table that parsing uses.
 */
#include "host/desktop/desktop_options.h"

#include <cstring>
#include <string>

#include "core/facts.h"
#include "host/player/player_keys.h"
#include "host/shared/options.h"

namespace {

// Defaults stand for options not given: the first picture word, a start at 0 seconds, no looping,
// no calm picture.
struct DesktopOptions {
  std::string picture{pictureWord(0)};
  double from = 0.0;
  bool loop = false;
  bool calm = false;
};

// Each entry binds an option name to one DesktopOptions field; --from is bounded from 0 to the
// show's length in seconds.
constexpr Option<DesktopOptions> desktopOptions[] = {
    choiceOption("--picture", &DesktopOptions::picture, pictureWords,
                 "how the picture is shown (default\n"
                 "{default}; the key E switches to enhanced\n"
                 "and back while the show runs):\n"
                 "original: the 640 x 480 pixels; on a full\n"
                 "  screen each the same size, as large as\n"
                 "  it allows, the seams smoothed;\n"
                 "whole: each pixel a square of whole\n"
                 "  screen pixels, wider black bars;\n"
                 "enhanced: every scene drawn at the\n"
                 "  screen's or window's own resolution,\n"
                 "  edges and pictures smoothed"),
    secondsOption("--from", &DesktopOptions::from, 0.0, static_cast<double>(showLength), "S",
                  "start S seconds into the show (from {low} to\n{high})"),
    flagOption("--loop", &DesktopOptions::loop, "run the show again from the start at its end,\nmusic too, until ESC (the key L switches it)"),
    flagOption("--calm", &DesktopOptions::calm, "a calmer picture, with reduced flashing (the\nkey C switches it)"),
};

std::string desktopUsage(const char* program, bool window) {
  const std::string size = std::to_string(showWidth) + " x " + std::to_string(showHeight);
  const std::string where = window ? "in a " + size + " window"
                                   : "on the whole screen: at " + size +
                                         " where the screen can\nswitch to it, else in a full-screen window";
  const std::string heading = std::string("usage: ") + program + " [options] [GLUT options]\n" +
                              "Runs the vorex demo " + where + ".\nThe show lasts " +
                              std::to_string(static_cast<int>(showLength)) + " seconds and ends by itself.\n\n";
  const std::string closing =
      std::string(window ? "\nIn the original picture this window shows the show as drawn, at its own size.\n" : "") +
      "\n"
      "Keys:\n" +
      keyUsageLines() +
      "The show has flashing lights; the calmer picture (--calm, C) reduces them.\n"
      "GLUT's own options (-display, -geometry, -sync, ...) are passed on to it.\n";
  return optionUsage(heading.c_str(), desktopOptions, closing.c_str());
}

// Whether an argument is the program's own: GLUT's options have one dash.
bool ownArgument(const char* argument) {
  // A single-dash -h counts as the show's own, so it is kept from GLUT.
  return std::strncmp(argument, "--", 2) == 0 || std::strcmp(argument, "-h") == 0;
}

// Whether "--name" (without "=value") takes the next argument as its value.
bool takesNextArgument(const char* argument) {
  // Only a name spelled exactly as in the table matches; a flag never takes a value, and any other
  // kind does.
  for (const Option<DesktopOptions>& option : desktopOptions) {
    if (std::strcmp(argument, option.rule.name) == 0) return option.rule.kind != OptionKind::flag;
  }
  return false;
}

} // namespace

std::vector<OptionEntry> desktopOptionEntries() { return listOptions(desktopOptions); }

int readDesktopCommandLine(int argc, char** argv, const char* program, bool window,
                           DesktopCommandLine& commandLine) {
  std::vector<char*> own;
  commandLine.glutArguments.clear();
  // argv[0] heads both lists, so each parser sees a program name first.
  if (argc > 0) {
    own.push_back(argv[0]);
    commandLine.glutArguments.push_back(argv[0]);
  }
  // For example, vorex --from 30 -geometry 640x480 --loop gives own vorex --from 30 --loop and
  // GLUT vorex -geometry 640x480.
  for (int i = 1; i < argc; ++i) {
    if (!ownArgument(argv[i])) {
      commandLine.glutArguments.push_back(argv[i]);
      continue;
    }
    own.push_back(argv[i]);
    // With nothing after it, a value-taking option is passed on alone, for parseOptions to judge.
    if (takesNextArgument(argv[i]) && i + 1 < argc) own.push_back(argv[++i]);
  }
  // The count leaves out the null pointer pushed next, which ends the list as argv is ended.
  commandLine.glutArgumentCount = static_cast<int>(commandLine.glutArguments.size());
  commandLine.glutArguments.push_back(nullptr);

  DesktopOptions options;
  OptionsAsked asked;
  std::string message;
  if (!parseOptions(static_cast<int>(own.size()), own.data(), desktopOptions, options, asked, message)) {
    return refuseOptions(program, message);
  }
  if (asked.help || asked.version) return answerAsked(asked, program, VOREX_VERSION, desktopUsage(program, window));
  commandLine.picture = pictureChoiceFor(options.picture);
  commandLine.from = options.from;
  commandLine.loop = options.loop;
  commandLine.calm = options.calm;
  // -1 tells the caller to go on with the show; main returns any status of 0 or more.
  return -1;
}
