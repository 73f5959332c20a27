// The one pseudo-random source of the show. Its seed is a constant: every
// run draws the same sequence, so every run looks the same as long as the
// effects draw in one order: start-up fills the swarm, then the fountains
// (start_up.h), the first frame the opening's clouds, and the plasma scene
// draws one model depth a frame. tests/gl_timeline_random_order_test.cpp
// runs that order.
#pragma once

#include <cstdint>

constexpr std::uint32_t randomSeed = 1;
extern std::uint32_t randomState; // starts at randomSeed

// The sequence from its start again, as at every run's start.
void resetRandom();

int random15();     // 0 to 32767
float randomUnit(); // random15() / 32768, in [0, 1)
