/*
 * Turns one point by building a Turn and applying it at once.
 */
#include "effects/rotate.h"

void rotatePoint(float& x, float& y, float& z, float angleX, float angleY, float angleZ) {
  applyTurn(turnOf(angleX, angleY, angleZ), x, y, z);
}
