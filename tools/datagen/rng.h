// A small fixed-seed generator: the data set must come out the same on every run.
#pragma once

#include <cstdint>

struct Rng {
  std::uint64_t state;

  explicit Rng(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

  // splitmix64
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // [0, 1)
  float unit() { return static_cast<float>(next() >> 40) / 16777216.0f; }
  // [lo, hi)
  float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
  // [0, n)
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
};
