// Two bouncing particle fountains; B is seen through a 245-degree projection.
#pragma once

#include <array>

#include "effects/particle.h"

constexpr int fountainCount = 600; // particles in each fountain
extern std::array<Particle, fountainCount> fountainA;
extern std::array<Particle, fountainCount> fountainB;

void initFountains();
// The show moves and draws every particle; a count moves or draws only the
// first ones of each fountain (clipped to the fountain).
void moveFountains(bool moveA, bool moveB, int count = fountainCount);
void drawFountains(bool drawA, bool drawB, int count = fountainCount);
void runFountains(bool a, bool b, int count = fountainCount);
