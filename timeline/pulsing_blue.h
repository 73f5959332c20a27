// The dark-blue background level shared by the opening clouds and the
// greeting words: one degree of a sine per frame drawn, 0 to 1/3.
#pragma once

#include <cmath>

inline float pulsingBlue(int frames) {
  // pi / 180 with pi taken as 3.141592654, as the show was tuned with.
  return static_cast<float>(std::fabs(std::sin(frames * 0.017453292522222223)) * 0.3333333333333333);
}
