// The show's music: an original track arranged to the timeline. Its
// sections change where the scenes change, and it ends with the show.
#pragma once

#include <cstdint>
#include <vector>

#include "core/facts.h"

// The starts of the show's parts in seconds (timeline/scene_table.h), then
// the music's end: its sections run from one to the next.
extern const std::vector<double> musicSections;
// The track runs on half a second past the show's end.
constexpr double musicLength = showLength + 0.5;

// Interleaved 16-bit stereo at 44.1 kHz.
std::vector<std::int16_t> renderMusic();
