// Writes pictures as the demo reads them: true-colour TGA, no ID field, no
// colour map, 32 bits, first row on top. The data set's own pictures are
// uncompressed (type 2); their finer versions are run-length encoded
// (type 10), which the demo's reader also takes.
#pragma once

#include <functional>
#include <string>

#include "core/facts.h"
#include "image.h"

bool writeTga(const std::string& path, const Image& image);
bool writeTgaRunLength(const std::string& path, const Image& image);

// The finer pictures, for displays that draw the show at their own
// resolution: every picture again, drawn finerScale times finer in each
// direction, in the data set's subfolder finerPictureFolder (core/facts.h)
// under the same name.
constexpr int finerScale = 4;

// Draws the picture at fineness 1 into folder/name and at finerScale into
// the finer subfolder of folder (which must exist) under the same name.
bool writePicture(const std::string& folder, const std::string& name, const std::function<Image(int)>& draw);
