#include "audio/music.h"

#include "core/facts.h"

SoundSlot musicSlot;
unsigned long foregroundWindow = 0;

bool openShowAudio() {
  const bool opened = initAudio(2, 44100, 100, 50 / 16, 100, 0.5f, false, false);
  reportAudioDevice();
  const bool loaded = loadSound(musicFileName, musicSlot, 0);
  return opened && loaded;
}
