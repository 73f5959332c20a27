// A cube of 600 alpha-tested sprites turning with the spins.
#pragma once

#include <array>

#include "effects/particle.h"

constexpr int swarmCapacity = 600;
extern std::array<Particle, swarmCapacity> swarmParticles;
extern int swarmCount;

void initSwarm();
void drawSwarm();
