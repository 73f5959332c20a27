// The finished frame read back from GL, as the tools and tests store it.
#pragma once

#include <cstdint>

// Waits for the drawing to finish and reads the lower-left width x height
// pixels of the buffer the show drew into as RGB, rows top-down (GL counts
// them from the bottom): width * height * 3 bytes.
void readFrameRgb(int width, int height, std::uint8_t* rgb);
