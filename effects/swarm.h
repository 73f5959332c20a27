// A cube of 600 alpha-tested sprites turning with the spins.
#pragma once

#include <array>

#include "effects/particle.h"

constexpr int swarmCount = 600;
extern std::array<Particle, swarmCount> swarmParticles;

void initSwarm();
// The show draws every sprite; a count draws only the first ones (clipped to
// the swarm).
void drawSwarm(int count = swarmCount);
