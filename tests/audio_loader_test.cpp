// The audio layer on SDL's silent driver: start-up's log, the loader chosen
// by extension, playing slots, the device report and the first-mix probe.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>

#include "audio/audio.h"
#include "measure/sdl/mix_watch.h"
#include "audio_test_helpers.h"
#include "support.h"

using testing_support::captureStdout;

namespace {

struct AudioStart {
  bool result = false;
  std::string log;
};

// The output is opened once per process, as the program does.
const AudioStart& audioStart() {
  static AudioStart start = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioStart s;
    s.log = captureStdout([&] { s.result = initAudio(AudioSettings{}); });
    return s;
  }();
  return start;
}

// Sound files made once for the whole process.
struct Files {
  testing_support::TempDir dir;
  bool mp3Made = false;
  Files() {
    mp3Made = audio_test::makeToneMp3(dir.file("tone.mp3"), 0.3, 440, 16000);
    if (mp3Made) {
      audio_test::writeFile(dir.file("vorexwav.mp3"), audio_test::readFile(dir.file("tone.mp3")));
      audio_test::writeFile(dir.file("a.b.mp3"), audio_test::readFile(dir.file("tone.mp3")));
      // Right contents, wrong loader: an MP3 is not a module.
      audio_test::writeFile(dir.file("notamodule.xm"), audio_test::readFile(dir.file("tone.mp3")));
    }
    audio_test::writeFile(dir.file("tone.wav"), audio_test::makeToneWav(0.2, 440, 16000));
    audio_test::writeFile(dir.file("song.mod"), audio_test::makeModule());
    audio_test::writeFile(dir.file("garbage.mo3"), std::vector<std::uint8_t>(4000, 0x5a));
    audio_test::writeFile(dir.file("garbage.mp3"), std::vector<std::uint8_t>(4000, 0x00));
  }
};

Files& files() {
  static Files f;
  return f;
}

class AudioLoader : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(audioStart().result);
    ASSERT_TRUE(files().mp3Made) << "the lame command could not encode the test tone";
  }
  testing_support::ScopedChdir cwd{files().dir.path()};
};

} // namespace

TEST_F(AudioLoader, InitOpensTheOutputAndLogsAsStartUpExpects) {
  EXPECT_EQ(audioStart().log, "---------------\nBASS Init..OK!\n");
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
  EXPECT_EQ(frequency, 44100);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);  // 100 on the 0-100 scale
  EXPECT_EQ(Mix_Volume(0, -1), 3 * MIX_MAX_VOLUME / 100); // 50 / 16 = 3
}

TEST_F(AudioLoader, MusicLogLineAndPlay) {
  SoundSlot slot;
  bool loaded = false;
  std::string log = captureStdout([&] { loaded = loadSound("vorexwav.mp3", slot, 0); });
  EXPECT_TRUE(loaded);
  EXPECT_EQ(log, "Adding [vorexwav.mp3]...(MP3 Stream)..OK!..\n");
  EXPECT_EQ(slot.kind, soundStream);
  ASSERT_NE(slot.handle, 0u);

  Mix_HaltMusic();
  log = captureStdout([&] { playSound(slot); });
  EXPECT_EQ(log, "Playing MP3 " + std::to_string(slot.handle) + "\n");
  EXPECT_EQ(Mix_PlayingMusic(), 1);
}

struct LoaderCase {
  const char* path;
  bool result;
  const char* log;      // what follows "Adding [path]..."
  bool slotChanged;
  SoundKind kind;       // when changed
  bool loaded;          // when changed: a handle was given out
};

TEST_F(AudioLoader, ExtensionTable) {
  const LoaderCase cases[] = {
      {"tone.mp3", true, "(MP3 Stream)..OK!..\n", true, soundStream, true},
      {"tone.wav", true, "(WAV Sample)..OK!..\n", true, soundSample, true},
      {"song.mod", true, "(Module)..OK!..\n", true, soundModule, true},
      // Missing or unreadable files: the chosen loader's kind, handle 0.
      {"missing.mp3", false, "(MP3 Stream)..ERROR (could not load file)\n", true, soundStream, false},
      {"missing.wav", false, "(WAV Sample)..ERROR (could not load file)\n", true, soundSample, false},
      {"missing.it", false, "(Module)..ERROR (could not load file)\n", true, soundModule, false},
      {"missing.xm", false, "(Module)..ERROR (could not load file)\n", true, soundModule, false},
      {"missing.mod", false, "(Module)..ERROR (could not load file)\n", true, soundModule, false},
      {"missing.mtm", false, "(Module)..ERROR (could not load file)\n", true, soundModule, false},
      {"missing.s3m", false, "(Module)..ERROR (could not load file)\n", true, soundModule, false},
      {"garbage.mo3", false, "(Module)..ERROR (could not load file)\n", true, soundModule, false},
      {"notamodule.xm", false, "(Module)..ERROR (could not load file)\n", true, soundModule, false},
      {"garbage.mp3", false, "(MP3 Stream)..ERROR (could not load file)\n", true, soundStream, false},
      // No '.': the slot is emptied.
      {"vorexwav", false, "ERROR (problem with extension)\n", true, soundNone, false},
      {"", false, "ERROR (problem with extension)\n", true, soundNone, false},
      // Extensions that match nothing: no more text, the slot as it was.
      {"tone.MP3", false, "", false, soundNone, false},
      {"song.XM", false, "", false, soundNone, false},
      {"tone.Wav", false, "", false, soundNone, false},
      {"tone.ogg", false, "", false, soundNone, false},
      {"tone.mp3.bak", false, "", false, soundNone, false},
      {"./tone.mp3", false, "", false, soundNone, false}, // the extension is the whole path
      {"a.b.mp3", false, "", false, soundNone, false},    // ".b.mp3"
      {"tone.", false, "", false, soundNone, false},
  };
  for (const LoaderCase& c : cases) {
    SCOPED_TRACE(c.path);
    const SoundSlot before{1234, soundSample};
    SoundSlot slot = before;
    bool result = !c.result;
    std::string log;
    std::string errors = audio_test::captureStderr([&] { log = captureStdout([&] { result = loadSound(c.path, slot, 0); }); });
    EXPECT_EQ(errors, ""); // damaged files too: the program never writes to standard error
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(log, std::string("Adding [") + c.path + "]..." + c.log);
    if (!c.slotChanged) {
      EXPECT_EQ(slot.handle, before.handle);
      EXPECT_EQ(slot.kind, before.kind);
    } else {
      EXPECT_EQ(slot.kind, c.kind);
      if (c.loaded) EXPECT_NE(slot.handle, 0u); else EXPECT_EQ(slot.handle, 0u);
    }
  }
}

TEST_F(AudioLoader, EachLoadGetsItsOwnHandle) {
  SoundSlot first, second;
  captureStdout([&] {
    loadSound("tone.wav", first, 0);
    loadSound("tone.wav", second, 0);
  });
  EXPECT_NE(first.handle, 0u);
  EXPECT_NE(second.handle, 0u);
  EXPECT_NE(first.handle, second.handle);
}

TEST_F(AudioLoader, PlayingEachKind) {
  SoundSlot sample, module;
  captureStdout([&] {
    loadSound("tone.wav", sample, 0);
    loadSound("song.mod", module, 0);
  });
  ASSERT_NE(sample.handle, 0u);
  ASSERT_NE(module.handle, 0u);

  Mix_HaltChannel(-1);
  std::string log = captureStdout([&] { playSound(sample); });
  EXPECT_EQ(log, "Playing SAMPLE " + std::to_string(sample.handle) + "\n");
  EXPECT_EQ(Mix_Playing(-1), 1);

  Mix_HaltMusic();
  log = captureStdout([&] { playSound(module); });
  EXPECT_EQ(log, "Playing MODULE " + std::to_string(module.handle) + "\n");
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
}

TEST_F(AudioLoader, PlayingEmptyOrFailedSlotsIsHarmless) {
  SoundSlot failedStream, failedSample, noExtension;
  captureStdout([&] {
    loadSound("missing.mp3", failedStream, 0);
    loadSound("missing.wav", failedSample, 0);
    loadSound("noextension", noExtension, 0);
  });
  struct PlayCase {
    SoundSlot slot;
    std::string log;
  };
  const PlayCase cases[] = {
      {SoundSlot{}, "Can't play\n"},
      {noExtension, "Can't play\n"},
      {failedStream, "Playing MP3 0\n"},
      {failedSample, "Playing SAMPLE 0\n"},
      {SoundSlot{0, soundModule}, "Playing MODULE 0\n"},
      {SoundSlot{999, soundStream}, "Playing MP3 999\n"}, // never given out
      {SoundSlot{1, static_cast<SoundKind>(7)}, ""},      // no such kind: nothing at all
  };
  for (const PlayCase& c : cases) {
    SCOPED_TRACE(c.log);
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    std::string log = captureStdout([&] { playSound(c.slot); });
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(Mix_Playing(-1), 0);
  }
}

TEST_F(AudioLoader, DeviceReportLines) {
  Mix_HaltChannel(-1);
  std::string log = captureStdout([] { reportAudioDevice(); });
  // Device lines first: numbers 0 to 3 in order, one for each device SDL names.
  int devices = SDL_GetNumAudioDevices(0);
  std::string expectedDevices;
  for (int i = 0; i < devices && i < 4; ++i)
    expectedDevices += "Device " + std::to_string(i) + ": " + SDL_GetAudioDeviceName(i, 0) + "\n";
  EXPECT_GE(devices, 1); // the silent driver names its one device
  EXPECT_EQ(log, expectedDevices +
                     "Current Audio Device:\n"
                     "\t\tRAM: 0, 0 free\n"
                     "\t\tSample slots: 8 standard, 0 3d\n"
                     "\t\tSample rate: 44100 -> 44100\n"
                     "\t\tDirectSound: v0\n"
                     "---------------\n");
}

namespace {

// Buffers the mixer has finished, counted by an effect on the mixed output:
// the mixer runs its output effects just before the post-mix hook, in the
// same call on the audio thread.
std::atomic<long> mixedBuffers{0};

void countBuffer(int, void*, int, void*) { mixedBuffers.fetch_add(1); }

} // namespace

TEST_F(AudioLoader, FirstMixProbeMarksTheFirstBufferWithMusic) {
  SoundSlot slot;
  captureStdout([&] { loadSound("tone.mp3", slot, 0); });
  ASSERT_NE(slot.handle, 0u);
  Mix_HaltMusic();
  ASSERT_NE(Mix_RegisterEffect(MIX_CHANNEL_POST, countBuffer, nullptr, nullptr), 0);
  watchFirstMusicMix();
  // Buffers without music leave the mark alone. The probe was installed
  // under the mixer's lock; a buffer counted after this reading began after
  // that, and once the next one is counted it has been through the probe.
  const long counted = mixedBuffers.load();
  ASSERT_TRUE(testing_support::waitUntil([&] { return mixedBuffers.load() >= counted + 2; }));
  EXPECT_EQ(firstMusicMixTime(), 0);

  auto before = std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::steady_clock::now().time_since_epoch())
                    .count();
  captureStdout([&] { playSound(slot); });
  EXPECT_TRUE(testing_support::waitUntil([] { return firstMusicMixTime() != 0; }));
  EXPECT_GE(firstMusicMixTime(), before);
  Mix_SetPostMix(nullptr, nullptr);
  Mix_UnregisterEffect(MIX_CHANNEL_POST, countBuffer);
  Mix_HaltMusic();
}
