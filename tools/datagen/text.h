// Text rendered with FreeType into coverage masks (anti-aliased, 0..1).
#pragma once

#include <string>

#include "image.h"

bool openFont(const std::string& path);
void closeFont();

struct TextMask {
  Mask mask{0, 0};
  int baseline = 0; // row of the baseline inside the mask
  int originX = 0;  // column of the pen's start inside the mask
};

// One line of text, cropped to its ink. pixelHeight is the em size in pixel
// rows; xScale narrows the glyphs, for pictures that the screen stretches
// wider than high (0.75 for a 256 x 256 picture on a 4:3 screen).
// With a fineness above 1 the glyphs are rasterised that many times larger
// but stand where they stand at fineness 1 (pen positions, kerning and
// tracking taken at the original size, then scaled), so a finer picture
// keeps the original's spacing; the mask and its baseline and origin are in
// the finer pixels.
TextMask renderText(const std::string& text, float pixelHeight, float xScale, float tracking = 0.0f,
                    int fineness = 1);
