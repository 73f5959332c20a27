// The command line of vorex and vorexwin: their own options, read by the
// shared parser, and GLUT's (-display, -geometry, -sync, ...), which go to
// glutInit as they came. With no option at all the show runs as it always
// did.
#pragma once

#include <vector>

#include "host/picture/picture_choice.h"
#include "host/shared/options.h"

struct DesktopCommandLine {
  PictureChoice picture; // --picture
  double from = 0.0;     // --from: seconds into the show
  bool loop = false;     // --loop
  bool calm = false;     // --calm
  // What goes to glutInit: the program's name, then every argument that is
  // not the program's own, in order, then a null.
  std::vector<char*> glutArguments;
  int glutArgumentCount = 0;
};

// Reads the command line of the program called `program` (`window`: the
// windowed one, whose usage says so). Returns -1 when the show is to run,
// with the choices and GLUT's arguments in commandLine; otherwise the exit
// status, after answering --help or --version (0) or saying on standard
// error what is wrong (2).
int readDesktopCommandLine(int argc, char** argv, const char* program, bool window,
                           DesktopCommandLine& commandLine);

// The options as --help lists them, from which the other lists of them are
// made (tools/docs).
std::vector<OptionEntry> desktopOptionEntries();
