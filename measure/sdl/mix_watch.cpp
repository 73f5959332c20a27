#include "measure/sdl/mix_watch.h"

#include <SDL_mixer.h>

#include <atomic>
#include <chrono>

namespace {

std::atomic<std::int64_t> firstMixTime{0};

// Runs on the audio thread after the music and the channels were mixed into
// the buffer, with the mixer locked (the lock is recursive there).
void markMusicMix(void*, Uint8*, int) {
  if (firstMixTime.load(std::memory_order_relaxed) != 0 || !Mix_PlayingMusic()) return;
  auto now = std::chrono::steady_clock::now().time_since_epoch();
  firstMixTime.store(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

} // namespace

void watchFirstMusicMix() {
  Mix_SetPostMix(nullptr, nullptr);
  firstMixTime.store(0);
  Mix_SetPostMix(markMusicMix, nullptr);
}

std::int64_t firstMusicMixTime() { return firstMixTime.load(); }
