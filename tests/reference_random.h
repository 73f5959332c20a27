// The show's generator written out again, independently of effects/random,
// so a test knows which value each field is owed.
#pragma once

#include <cstdint>

struct ReferenceRandom {
  std::uint32_t state = 1;
  int next15() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
  }
  float nextUnit() { return static_cast<float>(next15()) / 32768.0f; }
};
