// Every way out of the show stops and closes the audio output before the
// process ends: a probe at exit (and, for a stop signal, at the moment the
// signal is raised again) fails the run if the output is still open or the
// thread that mixed still runs.
#include <GL/freeglut.h>
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "audio/audio.h"
#include "audio_test_helpers.h"
#include "core/demo_state.h"
#include "host/glut/frame_cycle.h"
#include "host/shared/frame_step.h"
#include "core/platform.h"
#include "support.h"

// Last: Xlib defines macros (None, Bool, Status) that clash with the above.
#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

using testing_support::captureStdout;
using testing_support::ensureGlWindow;

std::atomic<long> mixes{0};
std::atomic<int> mixingThreads{0};
std::atomic<bool> probeAtRaise{false};

// Lives as long as the thread that mixes: its end is counted when the
// thread ends, before anyone waiting to join that thread goes on.
struct MixingThread {
  MixingThread() { mixingThreads.fetch_add(1); }
  ~MixingThread() { mixingThreads.fetch_sub(1); }
};

void countMix(void*, Uint8*, int) {
  thread_local MixingThread thread;
  mixes.fetch_add(1);
}

// Fails the process (status 4) if the output is open or a thread that mixed
// still runs. Closing the output joins the mixing thread, so once it is
// closed the count is already down: no wait is needed, and none could pass
// by chance.
void requireAudioClosed() {
  const bool open = Mix_QuerySpec(nullptr, nullptr, nullptr) != 0 || SDL_WasInit(SDL_INIT_AUDIO) != 0;
  if (open || mixingThreads.load() != 0) {
    std::fputs(open ? "the audio output was still open\n" : "the mixer's thread still ran\n", stderr);
    std::_Exit(4);
  }
}

// Starts music playing through the silent driver and waits until the mixer
// has mixed it; then arms the probe for the end of the process.
void playMusicAndWatchTheEnd(const testing_support::TempDir& dir) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::string music = dir.file("music.mp3");
  if (!audio_test::makeToneMp3(music, 5.0, 440, 8000)) std::_Exit(5);
  SoundSlot slot;
  bool opened = false;
  captureStdout([&] {
    opened = initAudio(AudioSettings{});
    loadSound(music.c_str(), slot, 0);
    playSound(slot);
  });
  if (!opened || slot.handle == 0) std::_Exit(6);
  Mix_SetPostMix(countMix, nullptr);
  if (!testing_support::waitUntil([] { return mixes.load() >= 3; }) || !Mix_PlayingMusic() ||
      mixingThreads.load() != 1)
    std::_Exit(7);
  std::atexit(requireAudioClosed);
}

} // namespace

// A stop signal ends the process by raising itself again: the probe runs
// there, since nothing runs at exit when a signal ends the process.
extern "C" int raise(int signal) {
  using Raise = int (*)(int);
  static const Raise realRaise = reinterpret_cast<Raise>(dlsym(RTLD_NEXT, "raise"));
  if (probeAtRaise.load()) requireAudioClosed();
  return realRaise(signal);
}

namespace {

enum class Way { escape, frameAtTheEnd, timerAtTheEnd, windowClosed, stopSignal };

struct ExitCase {
  const char* name;
  Way way;
};

class ShowEnd : public testing::TestWithParam<ExitCase> {};

// Asks the window to close as a window manager's close button does (the
// WM_DELETE_WINDOW message) and lets freeglut handle its events.
void drawNothing() {}

void closeFromOutside() {
  glutDisplayFunc(drawNothing); // freeglut refuses to run events without one
  glutCloseFunc(windowClosed);
  Display* display = glXGetCurrentDisplay();
  const Window window = glXGetCurrentDrawable();
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
  // Handling the message ends the process; returning here means it was not
  // handled within a generous deadline.
  testing_support::waitUntil([] {
    glutMainLoopEvent();
    return false;
  });
}

void takeTheWayOut(Way way) {
  switch (way) {
  case Way::escape:
    keyPressed(27, 0, 0);
    break;
  case Way::frameAtTheEnd:
    startTime = static_cast<float>(demoClock()) - 202.5f;
    displayFrame();
    break;
  case Way::timerAtTheEnd:
    startTime = static_cast<float>(demoClock()) - 202.5f;
    timerTick(0);
    break;
  case Way::windowClosed:
    closeFromOutside();
    break;
  case Way::stopSignal:
    catchStopSignals();
    kill(getpid(), SIGTERM);
    testing_support::waitUntil([] { return caughtStopSignal() != 0; });
    probeAtRaise = true;
    timerTick(0);
    break;
  }
}

TEST_P(ShowEnd, StopsTheAudioBeforeTheProcessEnds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const ExitCase c = GetParam();
  const auto run = [&] {
    testing_support::TempDir dir;
    ensureGlWindow();
    resetDemoState();
    playMusicAndWatchTheEnd(dir);
    takeTheWayOut(c.way);
    std::_Exit(3); // the way out did not end the process
  };
  if (c.way == Way::stopSignal) {
    EXPECT_EXIT(run(), testing::KilledBySignal(SIGTERM), "^$");
  } else {
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "^$");
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, ShowEnd,
                         testing::Values(ExitCase{"escape", Way::escape},
                                         ExitCase{"frameAtTheEnd", Way::frameAtTheEnd},
                                         ExitCase{"timerAtTheEnd", Way::timerAtTheEnd},
                                         ExitCase{"windowClosed", Way::windowClosed},
                                         ExitCase{"stopSignal", Way::stopSignal}),
                         [](const testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

// The clean-up may be asked for twice (a signal during the last frame) or
// when nothing was opened, and leaves the output ready to open again.
TEST(CloseAudio, IsSafeTwiceAndWithNothingOpen) {
  closeAudio();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  bool opened = false;
  captureStdout([&] { opened = initAudio(AudioSettings{}); });
  ASSERT_TRUE(opened);
  EXPECT_NE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
  closeAudio();
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  closeAudio();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  captureStdout([&] { opened = initAudio(AudioSettings{}); });
  EXPECT_TRUE(opened);
  EXPECT_NE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
  closeAudio();
}

} // namespace
