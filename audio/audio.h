// The audio layer: initialisation, device report, loading by extension, play.
#pragma once

#include <cstdint>

enum SoundKind : std::int8_t { soundNone = 0, soundSample = 1, soundModule = 2, soundStream = 3 };

struct SoundSlot {
  std::uint32_t handle = 0;
  SoundKind kind = soundNone;
};

// The device information record, eleven 32-bit fields (44 bytes).
struct AudioDeviceInfo {
  std::uint32_t size;
  std::uint32_t flags;
  std::uint32_t totalMemory;
  std::uint32_t freeMemory;
  std::uint32_t freeSampleSlots;
  std::uint32_t free3dSampleSlots;
  std::uint32_t minRate;
  std::uint32_t maxRate;
  std::uint32_t unused32;
  std::uint32_t unused36;
  std::uint32_t directSoundVersion;
};
static_assert(sizeof(AudioDeviceInfo) == 44);

// How the output opens. The defaults are the show's: callers change only the
// fields they name. Volumes run from 0 to 100.
struct AudioSettings {
  std::uint32_t deviceFlags = 2;   // the show's request; no back end has a counterpart
  std::uint32_t frequency = 44100; // output rate, in Hz
  int musicVolume = 100;
  int sampleVolume = 50 / 16;      // = 3
  int streamVolume = 100;
  float bufferSeconds = 0.5f;      // the output buffer wanted; a back end may take less
  bool logVolumeCurve = false;     // volumes on a logarithmic curve
  bool logPanCurve = false;        // panning on a logarithmic curve
};

bool initAudio(const AudioSettings& settings);
void reportAudioDevice();
bool loadSound(const char* path, SoundSlot& slot, std::uint32_t flags);
void playSound(SoundSlot slot);
// A music (module or stream) as a player moves it: playing, held, or stopped
// (never started, halted, or a module played to its end). Samples, empty
// slots and slots whose load failed are left alone: nothing happens, nothing
// is printed, and their position is negative. playSound starts afresh,
// letting go of any hold.
// Holds the music where it is; a stopped one is held nowhere until a seek.
void pauseSound(SoundSlot slot);
// Plays a held music on from where it is held; otherwise nothing.
void resumeSound(SoundSlot slot);
// Puts the music at `seconds` from its start, held if it is held; a stopped
// one plays again from there. Times past its end count on into the next pass
// (the stream loops), before its start is the start.
void seekSound(SoundSlot slot, double seconds);
// Seconds from the music's start, playing or held; negative when it is
// stopped, held nowhere, or the back end cannot tell.
double soundPosition(SoundSlot slot);
// Stops the music and closes the output, so that no audio thread runs once
// the process starts to end. Safe to call again, or when nothing was opened.
void closeAudio();
