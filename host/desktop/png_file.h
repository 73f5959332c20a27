// A PNG file of RGB pixels, written with nothing but the standard library
// (every host, the Windows build too, can write one): the image data is
// stored in deflate's uncompressed blocks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The PNG file's bytes for width x height RGB pixels, rows top-down.
std::vector<std::uint8_t> encodePng(int width, int height, const std::uint8_t* rgb);

// Writes them to `path`; false (and no file left) when it cannot.
bool writePngFile(const std::string& path, int width, int height, const std::uint8_t* rgb);
