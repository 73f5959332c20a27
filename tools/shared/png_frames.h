// Numbered PNG frames in a folder, for machines without ffmpeg.
#pragma once

#include <cstdint>
#include <string>

// The file of frame `number`: DIR/vorex_000000.png and on.
std::string pngFramePath(const std::string& folder, int number);

// Makes the folder if it is missing (one level) and checks that it takes files.
bool preparePngFolder(const std::string& folder, std::string& error);

// Writes width x height RGB pixels, rows top-down. On failure no file is left.
bool writePngFrame(const std::string& path, int width, int height, const std::uint8_t* rgb, std::string& error);
