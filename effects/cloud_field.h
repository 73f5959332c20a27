// The opening cloud field: 3000 additive squares drifting upwards.
#pragma once

#include <array>

#include "effects/particle.h"

constexpr int cloudCount = 3000;
extern std::array<Particle, cloudCount> cloudParticles;

void initCloudField();
// The show moves and draws every cloud; a count moves or draws only the
// first ones (clipped to the field).
void moveCloudField(int count = cloudCount);
void drawCloudField(int count = cloudCount);
void runCloudField(int count = cloudCount); // move, then draw
