#include "core/platform.h"

#include <windows.h>

#include <cstdio>

// The programs are built for the Windows subsystem, so a double-click opens
// no console window. Such a program has no standard output of its own when
// started from a console: it joins the console it was started from and
// writes there. Output sent to a file or a pipe stays where it was sent.
void openConsoleLog() {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  const bool sent = out != nullptr && out != INVALID_HANDLE_VALUE && GetFileType(out) != FILE_TYPE_UNKNOWN;
  if (!sent && AttachConsole(ATTACH_PARENT_PROCESS)) {
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
  }
  // The Microsoft C library has no line buffering (it takes _IOLBF for full
  // buffering): unbuffered, every message is written when it is printed, so
  // the log is complete however the process ends.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
}
