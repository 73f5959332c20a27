#include "core/platform.h"

#include <windows.h>

#include <atomic>
#include <csignal>


namespace {

// Ctrl+C and Ctrl+Break in the console: the Microsoft C library turns them
// into SIGINT and SIGBREAK and runs the handler on a thread of its own, so
// the note is atomic. Windows sends no other stop signal to a program.
std::atomic<int> caughtSignal{0};

constexpr int stopSignals[] = {SIGINT, SIGBREAK};

void noteStopSignal(int signal) {
  int none = 0;
  caughtSignal.compare_exchange_strong(none, signal);
  // The library puts the default back before calling the handler: a second
  // Ctrl+C before the show has ended would kill it with the audio open.
  std::signal(signal, noteStopSignal);
}

} // namespace

void catchStopSignals() {
  for (int signal : stopSignals) {
    // A signal ignored by whoever started the program stays ignored.
    if (std::signal(signal, noteStopSignal) == SIG_IGN) std::signal(signal, SIG_IGN);
  }
}

int caughtStopSignal() { return caughtSignal.load(); }

// Windows ends a program stopped by Ctrl+C or Ctrl+Break with the status
// STATUS_CONTROL_C_EXIT, and a console shows it so.
void endBySignal(int) { ExitProcess(STATUS_CONTROL_C_EXIT); }
