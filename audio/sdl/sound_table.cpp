/*
 * Fills a fixed table of loaded sounds in order and hands out each sound's 1-based position as its
 * handle, so that 0 never names a sound.
 */
#include "audio/sdl/sound_table.h"

#include <array>

namespace {
std::array<LoadedSound, soundTableCapacity> loadedSounds{};
int loadedCount = 0;
} // namespace

bool soundTableFull() { return loadedCount >= soundTableCapacity; }

std::uint32_t addLoadedSound(const LoadedSound& sound) {
  if (soundTableFull()) return 0;
  loadedSounds[loadedCount] = sound;
  ++loadedCount;
  return static_cast<std::uint32_t>(loadedCount);
}

const LoadedSound* findLoadedSound(std::uint32_t handle) {
  // Handle n is slot n-1: with 3 sounds loaded, handles 1 to 3 are found, while 0 and 4 give null.
  if (handle == 0 || handle > static_cast<std::uint32_t>(loadedCount)) return nullptr;
  return &loadedSounds[handle - 1];
}
