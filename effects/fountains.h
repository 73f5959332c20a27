// Two bouncing particle fountains; B is seen through a 245-degree projection.
#pragma once

#include <array>

#include "effects/particle.h"

constexpr int fountainCapacity = 600;
extern std::array<Particle, fountainCapacity> fountainA;
extern std::array<Particle, fountainCapacity> fountainB;
extern int fountainCount;

void initFountains();
void moveFountains(bool moveA, bool moveB);
void drawFountains(bool drawA, bool drawB);
void runFountains(bool a, bool b);
