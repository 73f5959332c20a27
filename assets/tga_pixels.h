// TGA pixel data beyond the plain raw rows: run-length packets, and rows or
// columns stored from the other edge.
#pragma once

#include <cstdint>
#include <cstdio>

// The longest run a run-length packet can give, and the fewest file bytes
// such a packet takes (its header and one pixel): together they bound what
// a file of a given length can decode to.
constexpr int longestRun = 128;

enum class RunLength { complete, cutShort, pastLastPixel };

// Decodes run-length packets from the file's current position until byteSize
// bytes of pixels are filled, or says why it stopped short: the file ended,
// or a packet would run past the last pixel. Nothing is written beyond
// byteSize.
RunLength readRunLengthPixels(std::FILE* file, std::uint8_t* pixels, std::int32_t byteSize, int bytesPerPixel);

// Puts rows stored bottom row first, or pixels stored right to left, into
// the top-left order every picture is kept in; in place.
void turnToTopLeft(std::uint8_t* pixels, int width, int height, int bytesPerPixel, bool bottomUp, bool rightToLeft);
