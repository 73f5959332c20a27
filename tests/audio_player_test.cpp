// The show's music as the player moves it (audio/music.h): held, resumed and
// put at a time, with its position read back. SDL's disk driver writes every
// mixed buffer to a file, so the tests see what is heard and know the output
// ran: how much the music could have played on is what the file grew by.
//
// The music is a test tone in one-second steps of pitch, so where it plays
// from is heard too. Positions are held to one MP3 frame (1152 samples,
// 26 ms): where the decoder can place a seek and how far it decodes ahead of
// what the mixer has taken.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "audio/music.h"
#include "audio/sdl/sound_table.h"
#include "audio_test_helpers.h"
#include "support.h"

using testing_support::captureStdout;

namespace {

constexpr int steps = 6; // seconds of music, one pitch each
constexpr int stepPeak = 16000;
double stepHertz(int step) { return 300.0 + 200.0 * step; }

constexpr double mp3Frame = 1152.0 / audio_test::outputRate;
constexpr long bytesPerSecond = audio_test::outputRate * audio_test::outputFrameBytes;
// What the output may have mixed and not yet written: the buffer in hand,
// with room to spare (the output's buffer is 512 frames).
constexpr long inFlightBytes = 4096 * audio_test::outputFrameBytes;

// The steps as one WAV (whole seconds of whole cycles: each step starts where
// the one before ended, at phase 0), encoded to MP3 with lame.
bool makeStepsMp3(const std::string& path) {
  std::vector<std::uint8_t> wav = audio_test::makeToneWav(steps, 0, 0); // the header, and room
  constexpr size_t header = 44;
  for (int step = 0; step < steps; ++step) {
    const std::vector<std::uint8_t> tone = audio_test::makeToneWav(1.0, stepHertz(step), stepPeak);
    std::copy(tone.begin() + header, tone.end(), wav.begin() + header + static_cast<size_t>(step) * bytesPerSecond);
  }
  const std::string source = path + ".wav";
  audio_test::writeFile(source, wav);
  const std::string command = "lame --quiet -b 192 '" + source + "' '" + path + "'";
  const bool made = std::system(command.c_str()) == 0;
  std::remove(source.c_str());
  return made;
}

struct Output {
  testing_support::TempDir dir;
  std::string raw = dir.file("output.raw");
  bool opened = false;
  bool loaded = false;
  SoundSlot wav; // a sample, which the player's calls leave alone
  Output() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    captureStdout([&] { opened = initAudio(AudioSettings{}); });
    testing_support::ScopedChdir cwd{dir.path()};
    if (!makeStepsMp3(dir.file("steps.mp3"))) return;
    audio_test::writeFile(dir.file("tone.wav"), audio_test::makeToneWav(0.3, 440, stepPeak));
    captureStdout([&] {
      loaded = loadSound("steps.mp3", musicSlot, 0);
      loadSound("tone.wav", wav, 0);
    });
  }
};

Output& output() {
  static Output o;
  return o;
}

long outputSize() { return audio_test::fileSize(output().raw); }

// Waits until the output has written `seconds` more, after what was in hand.
long waitForOutput(double seconds) {
  const long wanted = outputSize() + inFlightBytes + static_cast<long>(seconds * bytesPerSecond);
  EXPECT_TRUE(audio_test::waitForFileSize(output().raw, wanted));
  return outputSize();
}

// The left channel written from `from` on, once `seconds` of it are there.
std::vector<int> recordFrom(long from, double seconds) {
  from -= from % audio_test::outputFrameBytes;
  EXPECT_TRUE(audio_test::waitForFileSize(output().raw, from + static_cast<long>(seconds * bytesPerSecond)));
  return audio_test::leftChannel(audio_test::readFile(output().raw), from);
}

// The pitch heard from 0.1 s to 0.3 s after the first sound in `samples`.
double pitchAfterStart(const std::vector<int>& samples) {
  const long start = audio_test::firstSound(samples, 500);
  if (start < 0) return 0;
  return audio_test::measure(samples, start + audio_test::outputRate / 10, audio_test::outputRate / 5)
             .crossingsPerSecond / 2;
}

// A seek and a position read at once, with how long the music could have
// played in between: the output that was written meanwhile and what it had in hand.
struct SeekReading {
  double position;
  double couldPlay;
};

SeekReading seekAndRead(double seconds) {
  const long before = outputSize();
  seekShowMusic(seconds);
  const double position = showMusicPosition();
  const long after = outputSize();
  return {position, static_cast<double>(after - before + inFlightBytes) / bytesPerSecond};
}

class AudioPlayer : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(output().opened);
    ASSERT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
    ASSERT_TRUE(output().loaded) << "the lame command could not encode the test music, or it did not load";
    // Each test starts from the show's own start: the music from its beginning.
    EXPECT_EQ(captureStdout([] { playSound(musicSlot); }), "Playing MP3 " + std::to_string(musicSlot.handle) + "\n");
  }
  testing_support::ScopedChdir cwd{output().dir.path()};
};

struct SeekCase {
  const char* name;
  double from;  // where the music plays first
  bool stopped; // then it stops, as a music that does not loop ends
  bool held;    // then it is held
  double to;
  double lands; // where the music is then
};

const SeekCase seekCases[] = {
    {"forward", 0.0, false, false, 4.5, 4.5},
    {"backward", 4.5, false, false, 1.25, 1.25},
    {"back to the start", 3.0, false, false, 0.0, 0.0},
    {"forward while held", 1.0, false, true, 5.2, 5.2},
    {"backward while held", 5.0, false, true, 0.7, 0.7},
    {"after the music stopped", 2.0, true, false, 3.3, 3.3},
    {"while held after the music stopped", 2.0, true, true, 4.1, 4.1},
    // The stream loops: past its end is where the next pass would be.
    {"past the end", 1.0, false, false, steps + 2.5, 2.5},
    {"past the end while held", 1.0, false, true, 2 * steps + 0.5, 0.5},
    {"before the start", 2.0, false, false, -3.0, 0.0},
    {"before the start while held after the music stopped", 2.0, true, true, -1.0, 0.0},
};

} // namespace

TEST_F(AudioPlayer, SeekPutsTheMusicAtTheTimeAndKeepsItHeldOrPlaying) {
  for (const SeekCase& c : seekCases) {
    SCOPED_TRACE(c.name);
    captureStdout([] { playSound(musicSlot); });
    seekShowMusic(c.from);
    if (c.stopped) {
      Mix_HaltMusic();
      ASSERT_LT(showMusicPosition(), 0) << "a stopped music has no position";
    }
    if (c.held) pauseShowMusic();

    const SeekReading read = seekAndRead(c.to);
    EXPECT_GE(read.position, c.lands - mp3Frame);
    // A held music does not move; a playing one at most as far as the output went.
    EXPECT_LE(read.position, c.lands + mp3Frame + (c.held ? 0.0 : read.couldPlay));
    if (c.held && c.stopped) {
      EXPECT_EQ(Mix_PlayingMusic(), 0) << "a held music started again";
    } else {
      EXPECT_NE(Mix_PlayingMusic(), 0) << "the music does not play";
      EXPECT_EQ(Mix_PausedMusic() != 0, c.held);
    }
    if (c.held) resumeShowMusic();
  }
}

TEST_F(AudioPlayer, HeldMusicStaysWhereItIsAndIsSilent) {
  seekShowMusic(2.3);
  pauseShowMusic();
  const double heldAt = showMusicPosition();
  EXPECT_GE(heldAt, 2.3 - mp3Frame);
  // The output runs on while the music is held: a quarter of a second more
  // after the buffer in hand, then the position again.
  const long quietFrom = outputSize() + inFlightBytes;
  waitForOutput(0.25);
  EXPECT_EQ(showMusicPosition(), heldAt);
  const std::vector<int> held = recordFrom(quietFrom, 0.25);
  EXPECT_EQ(audio_test::measure(held, 0, static_cast<long>(held.size())).peak, 0) << "the held music was heard";
  // Held twice is held once: one resume plays it on.
  pauseShowMusic();
  resumeShowMusic();
  EXPECT_EQ(Mix_PausedMusic(), 0);
}

// The show's start (playSound) plays the music from its beginning, whatever
// held or moved it before, and a pause after it holds it again.
TEST_F(AudioPlayer, TheShowsStartPlaysFromTheBeginningAndLetsGoOfAHold) {
  seekShowMusic(3.0);
  pauseShowMusic();
  const long before = outputSize();
  captureStdout([] { playSound(musicSlot); });
  const double position = showMusicPosition();
  const double couldPlay = static_cast<double>(outputSize() - before + inFlightBytes) / bytesPerSecond;
  EXPECT_GE(position, 0.0);
  EXPECT_LE(position, mp3Frame + couldPlay);
  EXPECT_EQ(Mix_PausedMusic(), 0);
  pauseShowMusic();
  EXPECT_NE(Mix_PausedMusic(), 0) << "the pause after a fresh start did not hold the music";
  resumeShowMusic();
  EXPECT_EQ(Mix_PausedMusic(), 0);
}

struct ResumeCase {
  const char* name;
  double heldAt;
  bool stopped; // the music stopped while it was held
};

const ResumeCase resumeCases[] = {
    {"held at the start", 0.0, false},
    {"held and moved back", 1.4, false},
    {"held and moved on", 4.4, false},
    {"held and moved after it stopped", 3.4, true},
};

TEST_F(AudioPlayer, ResumePlaysOnFromWhereItIsHeld) {
  for (const ResumeCase& c : resumeCases) {
    SCOPED_TRACE(c.name);
    captureStdout([] { playSound(musicSlot); });
    seekShowMusic(2.6);
    pauseShowMusic();
    if (c.stopped) {
      Mix_HaltMusic();
      EXPECT_LT(showMusicPosition(), 0) << "held nowhere until a seek";
      resumeShowMusic(); // held nowhere: nothing to play on from
      EXPECT_EQ(Mix_PlayingMusic(), 0);
      pauseShowMusic();
    }
    seekShowMusic(c.heldAt);
    // What the output wrote while held is silence; what follows is the
    // music from where it was held.
    const long from = waitForOutput(0.05);
    resumeShowMusic();
    const double position = showMusicPosition();
    const double couldPlay = static_cast<double>(outputSize() - from + inFlightBytes) / bytesPerSecond;
    EXPECT_GE(position, c.heldAt - mp3Frame);
    EXPECT_LE(position, c.heldAt + mp3Frame + couldPlay);
    EXPECT_EQ(Mix_PausedMusic(), 0);

    const std::vector<int> heard = recordFrom(from, 0.6);
    const int step = static_cast<int>(c.heldAt);
    EXPECT_NEAR(pitchAfterStart(heard), stepHertz(step), 0.05 * stepHertz(step));
    // And it plays on: the position moves with the output, which has
    // written 0.6 s since, less what it had in hand before the resume.
    EXPECT_GT(showMusicPosition(), c.heldAt + 0.6 - static_cast<double>(inFlightBytes) / bytesPerSecond - mp3Frame);
  }
}

TEST_F(AudioPlayer, AMusicThatStoppedPlaysAgainFromTheSeek) {
  Mix_HaltMusic();
  // Pausing and resuming a stopped music starts nothing.
  pauseShowMusic();
  resumeShowMusic();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_LT(showMusicPosition(), 0);

  const long from = outputSize() + inFlightBytes;
  seekShowMusic(3.5);
  EXPECT_NE(Mix_PlayingMusic(), 0);
  EXPECT_NEAR(pitchAfterStart(recordFrom(from, 0.6)), stepHertz(3), 0.05 * stepHertz(3));
}

// With no music in the slot the calls do nothing: they print nothing, and the
// show's music stays as it was, held or playing.
TEST_F(AudioPlayer, SlotsWithoutMusicAreLeftAlone) {
  const SoundSlot bystanders[] = {
      SoundSlot{},                                                            // nothing loaded
      SoundSlot{0, soundStream},                                              // a load that failed
      SoundSlot{static_cast<std::uint32_t>(soundTableCapacity), soundStream}, // never given out
      output().wav,                                                           // a sample
  };
  seekShowMusic(1.5);
  pauseShowMusic();
  const double heldAt = showMusicPosition();
  for (const SoundSlot& slot : bystanders) {
    SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(slot.kind) << ", handle " << slot.handle);
    EXPECT_EQ(captureStdout([&] {
                seekSound(slot, 4.0);
                resumeSound(slot);
              }),
              "");
    EXPECT_LT(soundPosition(slot), 0);
    EXPECT_EQ(showMusicPosition(), heldAt) << "the show's music was moved";
    EXPECT_NE(Mix_PausedMusic(), 0) << "the show's music was let go";
  }
  // An empty music slot: the show's calls do nothing either.
  const SoundSlot music = musicSlot;
  musicSlot = SoundSlot{};
  const std::string printed = captureStdout([] {
    seekShowMusic(4.0);
    resumeShowMusic();
    pauseShowMusic();
  });
  const double position = showMusicPosition();
  musicSlot = music;
  EXPECT_EQ(printed, "");
  EXPECT_LT(position, 0);
  EXPECT_EQ(showMusicPosition(), heldAt) << "the show's music was moved";
  EXPECT_NE(Mix_PausedMusic(), 0) << "the show's music was let go";

  resumeShowMusic();
  for (const SoundSlot& slot : bystanders) {
    EXPECT_EQ(captureStdout([&] { pauseSound(slot); }), "");
    EXPECT_EQ(Mix_PausedMusic(), 0) << "the show's music was held";
  }
}
