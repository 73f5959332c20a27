/*
 * Each draw steps the shared linear congruential state and returns its bits 16 to 30.
 */
#include "effects/random.h"

std::uint32_t randomState = randomSeed;

void resetRandom() { randomState = randomSeed; }

int random15() {
  randomState = randomState * 214013u + 2531011u;
  return static_cast<int>((randomState >> 16) & 0x7FFFu);
}

float randomUnit() { return static_cast<float>(random15()) / 32768.0f; }
