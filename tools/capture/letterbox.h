// A frame of another shape than the show: the 4:3 picture in the middle,
// black bars around it.
#pragma once

#include <cstdint>

#include "host/picture/screen_fit.h"

// Copies the picture (area.width x area.height RGB, rows top-down) into its
// place in a width x height frame of the same layout. The bars are left as
// they are: a frame cleared to black once stays black there.
void placeInFrame(const std::uint8_t* picture, const ScreenArea& area, int width, int height, std::uint8_t* frame);
