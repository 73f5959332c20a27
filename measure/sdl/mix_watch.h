// A probe for benchmarks: when SDL_mixer first mixed a buffer with music in it.
#pragma once

#include <cstdint>

// Clears the mark and installs the probe as the mixer's post-mix hook (it
// replaces any other). Needs the output open (initAudio).
void watchFirstMusicMix();
// std::chrono::steady_clock time, in nanoseconds, of the first buffer mixed
// while music was playing since watchFirstMusicMix; 0 until then.
std::int64_t firstMusicMixTime();
