// The one pseudo-random source of the show. Never seeded: every run draws the
// same sequence, so every run looks the same.
#pragma once

#include <cstdint>

extern std::uint32_t randomState; // starts at 1

int random15();     // 0 to 32767
float randomUnit(); // random15() / 32768, in [0, 1)
