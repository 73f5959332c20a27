#include "effects/rotate.h"

#include <cmath>

namespace {
constexpr float degreesToRadians = 0.017453292f;
}

void rotatePoint(float& x, float& y, float& z, float angleX, float angleY, float angleZ) {
  const float ax = angleX * degreesToRadians;
  const float ay = angleY * degreesToRadians;
  const float az = angleZ * degreesToRadians;
  const float y1 = y * std::cos(ax) - z * std::sin(ax);
  const float z1 = y * std::sin(ax) + z * std::cos(ax);
  const float x2 = x * std::cos(ay) + z1 * std::sin(ay);
  const float z2 = -x * std::sin(ay) + z1 * std::cos(ay);
  const float x3 = x2 * std::cos(az) - y1 * std::sin(az);
  const float y3 = x2 * std::sin(az) + y1 * std::cos(az);
  x = x3;
  y = y3;
  z = z2;
}
