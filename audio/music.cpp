/*
 * Holds the show's one music slot, which every pause, resume, seek and position call acts on.
 * openShowAudio fills it, loading even when opening the output failed.
 */
#include "audio/music.h"

#include "core/facts.h"

SoundSlot musicSlot;
unsigned long foregroundWindow = 0;

bool openShowAudio() {
  const bool opened = initAudio(AudioSettings{});
  reportAudioDevice();
  const bool loaded = loadSound(musicFileName, musicSlot, 0);
  return opened && loaded;
}

void pauseShowMusic() { pauseSound(musicSlot); }

void resumeShowMusic() { resumeSound(musicSlot); }

void seekShowMusic(double seconds) { seekSound(musicSlot, seconds); }

double showMusicPosition() { return soundPosition(musicSlot); }
