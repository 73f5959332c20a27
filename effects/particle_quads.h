// Batches the particle effects' textured squares into client-side vertex
// arrays: one glDrawArrays(GL_QUADS) costs far less than immediate mode on a
// software rasteriser and gives the same pixels.
#pragma once

// Starts an empty batch.
void beginParticleQuads();

// Adds the square of half-size s around (x, y, z) in the shared vertex order
// (lower left, lower right, upper right, upper left) with texture coordinates
// (0, 1), (1, 1), (1, 0), (0, 0), in colour (red, green, blue).
void addParticleQuad(float x, float y, float z, float s, float red, float green, float blue);

// Draws the batch and leaves the client arrays disabled. The current colour
// and texture coordinate end as immediate mode leaves them: the last
// square's colour and (0, 0); an empty batch changes neither.
void endParticleQuads();
