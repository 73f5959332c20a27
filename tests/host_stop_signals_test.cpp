// Installing the stop-signal handlers: each of SIGINT, SIGTERM and SIGHUP is
// caught, one the program was started with ignored stays ignored, and one the
// system refuses to hand over is named in the log, since it then ends the
// program at once. The test binary defines sigaction, so the handlers'
// installation reaches this stand-in, which can refuse it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "core/platform.h"
#include "support.h"

namespace {
int refusedSignal = 0; // installing a handler for this one fails
} // namespace

extern "C" int sigaction(int signal, const struct sigaction* action, struct sigaction* old) noexcept {
  using Real = int (*)(int, const struct sigaction*, struct sigaction*);
  static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "sigaction"));
  if (signal == refusedSignal && action != nullptr && action->sa_handler != SIG_DFL) {
    errno = EINVAL;
    return -1;
  }
  return real(signal, action, old);
}

namespace {

using testing_support::captureStdout;

enum class Disposition { byDefault, ignored, caught };

Disposition dispositionOf(int signal) {
  struct sigaction now {};
  sigaction(signal, nullptr, &now);
  if (now.sa_handler == SIG_DFL) return Disposition::byDefault;
  if (now.sa_handler == SIG_IGN) return Disposition::ignored;
  return Disposition::caught;
}

void setDisposition(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

struct InstallCase {
  const char* name;
  int ignoredAtStart; // started with this signal ignored (0: none)
  int refused;        // the system refuses a handler for this one (0: none)
  Disposition interrupt, terminate, hangUp;
  const char* log;
};

class StopSignals : public testing::TestWithParam<InstallCase> {};

TEST_P(StopSignals, InstallsTheHandlersAndNamesARefusedOne) {
  const InstallCase c = GetParam();
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) setDisposition(signal, SIG_DFL);
  if (c.ignoredAtStart != 0) setDisposition(c.ignoredAtStart, SIG_IGN);
  refusedSignal = c.refused;
  const std::string log = captureStdout([] { catchStopSignals(); });
  refusedSignal = 0;
  EXPECT_EQ(log, c.log);
  EXPECT_EQ(dispositionOf(SIGINT), c.interrupt);
  EXPECT_EQ(dispositionOf(SIGTERM), c.terminate);
  EXPECT_EQ(dispositionOf(SIGHUP), c.hangUp);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) setDisposition(signal, SIG_DFL);
}

constexpr Disposition caught = Disposition::caught;

INSTANTIATE_TEST_SUITE_P(
    Cases, StopSignals,
    testing::Values(
        // A normal start says nothing.
        InstallCase{"allCaught", 0, 0, caught, caught, caught, ""},
        InstallCase{"hangUpIgnoredAtStart", SIGHUP, 0, caught, caught, Disposition::ignored, ""},
        InstallCase{"terminateRefused", 0, SIGTERM, caught, Disposition::byDefault, caught,
                    "Stop signal SIGTERM not caught (Invalid argument): it ends the program at once\n"},
        InstallCase{"interruptRefused", 0, SIGINT, Disposition::byDefault, caught, caught,
                    "Stop signal SIGINT not caught (Invalid argument): it ends the program at once\n"},
        // Nothing is installed for an ignored signal, so nothing can fail.
        InstallCase{"ignoredOneNeverAsked", SIGHUP, SIGHUP, caught, caught, Disposition::ignored, ""}),
    [](const testing::TestParamInfo<InstallCase>& info) { return std::string(info.param.name); });

} // namespace
