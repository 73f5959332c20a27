// When the default output cannot be opened, the audio layer falls back to
// SDL's silent driver: start-up logs success, the music loads and plays, and
// nothing reaches standard error. Each case runs in a child process, since
// the output is opened once per process.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "audio/audio.h"
#include "audio_test_helpers.h"
#include "support.h"

using testing_support::captureStdout;

namespace {

struct FallbackCase {
  const char* name;
  const char* driver;   // what SDL is asked for
  const char* diskFile; // for the disk driver: a file it cannot create
};

// Runs one start-up in this (child) process; "ok" or what went wrong.
std::string startUpWithout(const FallbackCase& c, const std::string& dir) {
  setenv("SDL_AUDIODRIVER", c.driver, 1);
  if (c.diskFile != nullptr) setenv("SDL_DISKAUDIOFILE", c.diskFile, 1);
  testing_support::ScopedChdir cwd(dir);
  bool opened = false;
  SoundSlot music;
  std::string log;
  std::string errors = audio_test::captureStderr([&] {
    log = captureStdout([&] {
      opened = initAudio(AudioSettings{});
      loadSound("vorexwav.mp3", music, 0);
      playSound(music);
    });
    SDL_Delay(200); // let the silent driver mix a few buffers
  });
  if (!opened) return "initAudio returned false";
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver == nullptr || std::string(driver) != "dummy") return std::string("driver: ") + (driver ? driver : "none");
  std::string expected = "---------------\nBASS Init..OK!\nAdding [vorexwav.mp3]...(MP3 Stream)..OK!..\nPlaying MP3 " +
                         std::to_string(music.handle) + "\n";
  if (music.handle == 0 || log != expected) return "log: " + log;
  if (Mix_PlayingMusic() != 1) return "music is not playing";
  if (!errors.empty()) return "standard error: " + errors;
  return "ok";
}

std::string runInChild(const FallbackCase& c, const std::string& dir) {
  std::string resultFile = dir + "/result-" + c.name;
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    std::string result = startUpWithout(c, dir);
    std::ofstream(resultFile) << result;
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return "child died";
  std::ifstream in(resultFile);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

TEST(AudioFallback, SilentDriverTakesOverWhenTheOutputCannotOpen) {
  testing_support::TempDir dir;
  ASSERT_TRUE(audio_test::makeToneMp3(dir.file("vorexwav.mp3"), 0.3, 440, 16000));
  const FallbackCase cases[] = {
      {"unknown-driver", "vorex-no-such-driver", nullptr},
      // The driver starts but its device cannot be opened.
      {"disk-unwritable", "disk", "/nonexistent-vorex-folder/output.raw"},
  };
  for (const FallbackCase& c : cases) EXPECT_EQ(runInChild(c, dir.path()), "ok") << c.name;
}

TEST(AudioFallback, AlsaWithoutASoundCardStaysQuiet) {
  if (access("/dev/snd", F_OK) == 0) GTEST_SKIP() << "this machine has a sound card";
  testing_support::TempDir dir;
  ASSERT_TRUE(audio_test::makeToneMp3(dir.file("vorexwav.mp3"), 0.3, 440, 16000));
  EXPECT_EQ(runInChild({"alsa", "alsa", nullptr}, dir.path()), "ok");
}
