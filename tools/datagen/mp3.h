// MP3 encoding through LAME: constant bit rate, no tag frames, so the same
// samples always give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

bool writeMp3(const std::string& path, const std::vector<std::int16_t>& interleavedStereo, int sampleRate);
