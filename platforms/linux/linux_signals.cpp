#include "core/platform.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>


namespace {

volatile std::sig_atomic_t caughtSignal = 0;

// Only what is safe inside a signal handler: note the signal, nothing else.
void noteStopSignal(int signal) {
  if (caughtSignal == 0) caughtSignal = signal;
}

struct StopSignal {
  int number;
  const char* name;
};

constexpr StopSignal stopSignals[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};

} // namespace

void catchStopSignals() {
  struct sigaction action {};
  action.sa_handler = noteStopSignal;
  sigemptyset(&action.sa_mask);
  // Reads of data files and writes of the log go on undisturbed.
  action.sa_flags = SA_RESTART;
  for (const StopSignal& signal : stopSignals) {
    // A signal ignored by whoever started the program (nohup, a background
    // job of a script) stays ignored.
    struct sigaction inherited {};
    if (sigaction(signal.number, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) continue;
    if (sigaction(signal.number, &action, nullptr) == 0) continue;
    // Left to the system, the signal ends the process on the spot: the sound
    // is not closed and a desktop in game mode does not get its mode back.
    std::printf("Stop signal %s not caught (%s): it ends the program at once\n", signal.name, std::strerror(errno));
  }
}

int caughtStopSignal() { return caughtSignal; }

void endBySignal(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  _exit(128 + signal); // the signal was ignored after all
}
