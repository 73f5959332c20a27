// Turning points about the three axes, as the swarm and the shaded meshes do.
#pragma once

#include <cmath>

// Degrees to radians as the show was tuned with: pi / 180 in single
// precision, a little below it.
constexpr float degreeToRadian = 0.017453292f;

// A turn about x, then y, then z, with its sines and cosines taken once, for
// turning many points alike.
struct Turn {
  float cosX, sinX;
  float cosY, sinY;
  float cosZ, sinZ;
};

// Angles in degrees.
inline Turn turnOf(float angleX, float angleY, float angleZ) {
  const float ax = angleX * degreeToRadian;
  const float ay = angleY * degreeToRadian;
  const float az = angleZ * degreeToRadian;
  return {std::cos(ax), std::sin(ax), std::cos(ay), std::sin(ay), std::cos(az), std::sin(az)};
}

// Turns a point in place; single precision at every step.
inline void applyTurn(const Turn& turn, float& x, float& y, float& z) {
  const float y1 = y * turn.cosX - z * turn.sinX;
  const float z1 = y * turn.sinX + z * turn.cosX;
  const float x2 = x * turn.cosY + z1 * turn.sinY;
  const float z2 = -x * turn.sinY + z1 * turn.cosY;
  const float x3 = x2 * turn.cosZ - y1 * turn.sinZ;
  const float y3 = x2 * turn.sinZ + y1 * turn.cosZ;
  x = x3;
  y = y3;
  z = z2;
}

// Turns a point in place about x, then y, then z; angles in degrees.
void rotatePoint(float& x, float& y, float& z, float angleX, float angleY, float angleZ);
