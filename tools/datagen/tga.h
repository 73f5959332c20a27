// Writes pictures as the demo reads them: uncompressed true-colour TGA
// (type 2), no ID field, no colour map, 32 bits, first row on top.
#pragma once

#include <string>

#include "image.h"

bool writeTga(const std::string& path, const Image& image);
