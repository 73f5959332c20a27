// The loaded sounds: a fixed table whose 1-based positions are the handles
// that a SoundSlot holds. Handle 0 stays "nothing loaded".
#pragma once

#include <SDL_mixer.h>

#include <cstdint>

#include "audio/audio.h"

constexpr int soundTableCapacity = 16;

struct LoadedSound {
  SoundKind kind = soundNone;
  Mix_Music* music = nullptr; // modules and streams
  Mix_Chunk* chunk = nullptr; // samples
};

bool soundTableFull();
// Stores the sound and returns its handle; 0 when the table is full.
std::uint32_t addLoadedSound(const LoadedSound& sound);
// The sound behind a handle, or null for 0 and handles never given out.
const LoadedSound* findLoadedSound(std::uint32_t handle);
