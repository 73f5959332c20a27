// The opening cloud field: 3000 additive squares drifting upwards.
#pragma once

#include <array>

#include "effects/particle.h"

constexpr int cloudCapacity = 3000;
extern std::array<Particle, cloudCapacity> cloudParticles;
extern int cloudCount;

void initCloudField();
void moveCloudField();
void drawCloudField();
void runCloudField(); // move, then draw
