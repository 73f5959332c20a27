// The particle record shared by the cloud field, the fountains and the swarm.
#pragma once

struct Particle {
  float x, y, z;
  float vx, vy, vz;
  float red, green, blue;
  float rotatedX, rotatedY, rotatedZ;
  float halfSize;
};
