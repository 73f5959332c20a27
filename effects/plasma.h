// The CPU plasma: integer sine tables, a 256 x 256 RGBA buffer, a texture update.
#pragma once

#include <array>
#include <cstdint>

extern std::array<std::int32_t, 360> sineTable;
extern std::array<std::int32_t, 360> cosineTable;

void buildSineTables();

// Fills the 256 x 256 x 4 buffer and copies it into the texture bound to
// GL_TEXTURE_2D, unless that texture is smaller than the plasma: it then
// keeps its picture.
void renderPlasma(int columns, int rows, int phaseA, int phaseB, std::uint8_t* pixels);

// The pixel part of renderPlasma alone, without the texture update.
void computePlasma(int columns, int rows, int phaseA, int phaseB, std::uint8_t* pixels);
