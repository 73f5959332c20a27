// The menu icon: the title picture made small, as PNG files for the
// desktop's icon theme.
#pragma once

#include <string>

// The sizes written, in pixels; each divides the title picture's 256.
constexpr int iconSizes[] = {64, 128};

// Writes FOLDER/vorex_64.png and FOLDER/vorex_128.png.
bool writeIcons(const std::string& folder);
