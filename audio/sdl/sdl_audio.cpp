// The audio layer over SDL_mixer: one output device opened at start-up, the
// loader chosen by the file's extension, and a table of loaded sounds whose
// positions are the handles (sound_table.h).
#include "audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "assets/data_file.h"
#include "audio/audio_text.h"
#include "core/platform.h"
#include "audio/sdl/sound_table.h"

namespace {

bool mixerOpen = false;
int decodersReady = 0; // what Mix_Init could start: MIX_INIT_MOD, MIX_INIT_MP3
AudioDeviceInfo deviceInfo{}; // what nothing fills stays zero in the report

// What is heard has to keep up with the picture: the output buffer is the
// requested length but never longer than 512 frames at 44.1 kHz (12 ms), a
// power of two as SDL prefers. The mixer first mixes a started piece of music
// when the device next asks for a buffer, up to one buffer later: with 1024
// frames that was 23 ms plus the audio thread's wake-up, too close to the
// 25 ms within which the music has to start after demo time 0.
constexpr double longestBufferSeconds = 512.0 / 44100.0;

int outputBufferFrames(float seconds, std::uint32_t frequency) {
  double wanted = (seconds < longestBufferSeconds ? seconds : longestBufferSeconds) * frequency;
  int frames = 256;
  while (frames * 2 <= wanted) frames *= 2;
  return frames;
}

int mixerVolume(int volume) {
  if (volume < 0) volume = 0;
  if (volume > 100) volume = 100;
  return volume * MIX_MAX_VOLUME / 100;
}

void discardSdlLog(void*, int, SDL_LogPriority, const char*) {}

bool openOutput(std::uint32_t frequency, int frames) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  quietOutputLibrary();
  if (Mix_OpenAudioDevice(static_cast<int>(frequency), AUDIO_S16SYS, 2, frames, nullptr, 0) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

// Regular files only: a pipe or a device named like the music would hold
// start-up for good.
SDL_RWops* openSoundFile(const char* path) {
  std::FILE* file = openDataFile(path);
  if (file == nullptr) return nullptr;
  SDL_RWops* stream = SDL_RWFromFP(file, SDL_TRUE);
  if (stream == nullptr) std::fclose(file);
  return stream;
}

// The type is given, not guessed from the contents: a module loader refuses
// an MP3 and the other way round.
Mix_Music* loadMusic(const char* path, Mix_MusicType type) {
  SDL_RWops* file = openSoundFile(path);
  if (file == nullptr) return nullptr;
  return Mix_LoadMUSType_RW(file, type, SDL_TRUE);
}

// The music the mixer was last given: SDL_mixer plays one at a time, and a
// player's calls move only that one.
const Mix_Music* startedMusic = nullptr;

// What the player holds: which sound, and for one held while stopped, where
// (negative: nowhere yet). A playing music's hold is the mixer's own pause.
struct MusicHold {
  const LoadedSound* sound = nullptr;
  bool held = false;
  double at = -1.0;
};
MusicHold hold;

// A stream loops until the process ends; a module plays once.
int musicLoops(SoundKind kind) { return kind == soundStream ? -1 : 0; }

// The slot's music, or null for samples, empty slots and failed loads.
const LoadedSound* loadedMusic(SoundSlot slot) {
  if (slot.kind != soundModule && slot.kind != soundStream) return nullptr;
  const LoadedSound* sound = findLoadedSound(slot.handle);
  return sound != nullptr && sound->music != nullptr ? sound : nullptr;
}

// Whether the mixer has this music, playing or paused (not halted or ended).
bool mixerHas(const LoadedSound* sound) {
  return Mix_PlayingMusic() != 0 && startedMusic == sound->music;
}

// The hold of this sound; another sound's hold is let go.
MusicHold& holdOf(const LoadedSound* sound) {
  if (hold.sound != sound) hold = MusicHold{sound, false, -1.0};
  return hold;
}

// Where a seek lands: a time past the end in the pass it falls in (the
// mixer's decoders would run off the end), before the start at the start.
double placeInMusic(const LoadedSound* sound, double seconds) {
  if (!(seconds > 0.0)) return 0.0; // NaN too
  const double length = Mix_MusicDuration(sound->music);
  return length > 0.0 ? std::fmod(seconds, length) : seconds;
}

// The show's start of a music: from the beginning, afresh, so no earlier
// hold keeps it back. The mixer's answer, 0 when it plays.
int playFromTheStart(const LoadedSound* sound, SoundKind kind) {
  hold = MusicHold{sound, false, -1.0};
  startedMusic = sound->music;
  return Mix_PlayMusic(sound->music, musicLoops(kind));
}

// Plays the music again from `seconds` on.
bool startMusicAt(const LoadedSound* sound, double seconds) {
  startedMusic = sound->music;
  return Mix_FadeInMusicPos(sound->music, musicLoops(sound->kind), 0, seconds) == 0;
}

} // namespace

bool initAudio(const AudioSettings& settings) {
  // SDL_mixer has no counterpart of the device flags, the curves or a
  // separate stream volume: modules and streams both play as its music.
  SDL_version built;
  SDL_MIXER_VERSION(&built);
  const SDL_version* loaded = Mix_Linked_Version();
  if (loaded == nullptr || loaded->major != built.major || loaded->minor != built.minor) {
    std::printf("BASS version 0.8 was not loaded!!");
    return false;
  }

  SDL_LogSetOutputFunction(discardSdlLog, nullptr); // the log is ours alone
  // SDL would turn SIGINT and SIGTERM into events nobody reads: the host
  // handles the stop signals itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  decodersReady = Mix_Init(MIX_INIT_MOD | MIX_INIT_MP3);
  int frames = outputBufferFrames(settings.bufferSeconds, settings.frequency);
  bool opened = openOutput(settings.frequency, frames);
  if (!opened) {
    // No sound card or server: SDL's silent driver keeps the music's clock
    // running, and the show goes on. An in-process hint, not the environment.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    opened = openOutput(settings.frequency, frames);
  }
  mixerOpen = opened;
  if (!opened) {
    std::printf("---------------\nBASS Init..ERROR (no audio output)\n");
    return false;
  }
  Mix_VolumeMusic(mixerVolume(settings.musicVolume));
  Mix_Volume(-1, mixerVolume(settings.sampleVolume));
  std::printf("---------------\nBASS Init..OK!\n");
  return true;
}

void reportAudioDevice() {
  int deviceCount = SDL_GetNumAudioDevices(0); // -1 when audio never came up
  for (int number = 0; number < 4 && number < deviceCount; ++number) {
    const char* name = SDL_GetAudioDeviceName(number, 0);
    if (name != nullptr) std::printf("Device %i: %s\n", number, name);
  }

  deviceInfo.size = sizeof(AudioDeviceInfo);
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  if (mixerOpen && Mix_QuerySpec(&frequency, &format, &channels) != 0) {
    deviceInfo.minRate = static_cast<std::uint32_t>(frequency);
    deviceInfo.maxRate = static_cast<std::uint32_t>(frequency);
    int mixingChannels = Mix_AllocateChannels(-1);
    deviceInfo.freeSampleSlots = static_cast<std::uint32_t>(mixingChannels - Mix_Playing(-1));
  }

  printDeviceReport(deviceInfo);
}

bool loadSound(const char* path, SoundSlot& slot, std::uint32_t flags) {
  (void)flags; // SDL_mixer's loaders take none
  if (path == nullptr) path = "";
  if (!beginSoundLoad(path, slot)) return false;
  const SoundKind kind = slot.kind;
  if (soundTableFull()) {
    std::printf("ERROR (too many sounds)\n");
    return false;
  }
  LoadedSound sound;
  sound.kind = kind;
  if (mixerOpen) {
    if (kind == soundModule) sound.music = loadMusic(path, MUS_MOD);
    if (kind == soundStream) sound.music = loadMusic(path, MUS_MP3);
    if (kind == soundSample) {
      SDL_RWops* file = openSoundFile(path);
      if (file != nullptr) sound.chunk = Mix_LoadWAV_RW(file, 1);
    }
  }
  if (sound.music == nullptr && sound.chunk == nullptr) {
    // Blame the file only where its decoder is there to read it.
    if (mixerOpen && kind == soundStream && (decodersReady & MIX_INIT_MP3) == 0) {
      std::printf("ERROR (no MP3 decoder)\n");
    } else if (mixerOpen && kind == soundModule && (decodersReady & MIX_INIT_MOD) == 0) {
      std::printf("ERROR (no module decoder)\n");
    } else {
      std::printf("ERROR (could not load file)\n");
    }
    return false;
  }
  slot.handle = addLoadedSound(sound);
  std::printf("OK!..\n");
  return true;
}

void playSound(SoundSlot slot) {
  const LoadedSound* sound = findLoadedSound(slot.handle);
  int handle = static_cast<int>(slot.handle);
  // -1 where nothing was loaded to play; else the mixer's answer, -1 when it
  // could not start the sound, which is then never heard.
  int started = -1;
  switch (slot.kind) {
  case soundNone:
    std::printf("Can't play\n");
    return;
  case soundSample:
    if (sound != nullptr && sound->chunk != nullptr) started = Mix_PlayChannel(-1, sound->chunk, 0) < 0 ? -1 : 0;
    std::printf("Playing SAMPLE %i\n", handle);
    break;
  case soundModule:
    if (sound != nullptr && sound->music != nullptr) started = playFromTheStart(sound, soundModule);
    std::printf("Playing MODULE %i\n", handle);
    break;
  case soundStream:
    // From the beginning, looping until the process ends.
    if (sound != nullptr && sound->music != nullptr) started = playFromTheStart(sound, soundStream);
    std::printf("Playing MP3 %i\n", handle);
    break;
  default:
    return; // no kind of the layer's: nothing to play or say
  }
  if (sound != nullptr && started != 0) std::printf("ERROR (the mixer did not start it)\n");
}

void pauseSound(SoundSlot slot) {
  const LoadedSound* sound = loadedMusic(slot);
  if (sound == nullptr) return;
  MusicHold& music = holdOf(sound);
  if (music.held) return;
  music.held = true;
  music.at = -1.0;
  if (mixerHas(sound)) Mix_PauseMusic();
}

void resumeSound(SoundSlot slot) {
  const LoadedSound* sound = loadedMusic(slot);
  if (sound == nullptr) return;
  MusicHold& music = holdOf(sound);
  if (!music.held) return;
  music.held = false;
  if (mixerHas(sound)) {
    Mix_ResumeMusic();
  } else if (music.at >= 0.0) {
    startMusicAt(sound, music.at);
  }
  music.at = -1.0;
}

void seekSound(SoundSlot slot, double seconds) {
  const LoadedSound* sound = loadedMusic(slot);
  if (sound == nullptr) return;
  MusicHold& music = holdOf(sound);
  const double at = placeInMusic(sound, seconds);
  // The mixer moves a paused music and keeps it paused. A decoder that cannot
  // seek leaves it where it is; a music that ended since the check is then
  // as one stopped.
  if (mixerHas(sound) && (Mix_SetMusicPosition(at) == 0 || mixerHas(sound))) return;
  if (music.held) {
    music.at = at;
  } else {
    startMusicAt(sound, at);
  }
}

double soundPosition(SoundSlot slot) {
  const LoadedSound* sound = loadedMusic(slot);
  if (sound == nullptr) return -1.0;
  if (mixerHas(sound)) return Mix_GetMusicPosition(sound->music);
  return hold.sound == sound && hold.held ? hold.at : -1.0;
}

void closeAudio() {
  if (!mixerOpen) return;
  mixerOpen = false;
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  // Waits for the audio thread to finish its buffer and end.
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
