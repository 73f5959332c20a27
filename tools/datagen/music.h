// The show's music: an original track arranged to the timeline. Its
// sections change where the scenes change, and it ends with the show.
#pragma once

#include <cstdint>
#include <vector>

// Scene boundaries in seconds: the music's sections start at these times.
extern const std::vector<double> musicSections;
constexpr double musicLength = 202.5;

// Interleaved 16-bit stereo at 44.1 kHz.
std::vector<std::int16_t> renderMusic();
