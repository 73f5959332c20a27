#pragma once

// Turns a point in place about x, then y, then z; angles in degrees.
void rotatePoint(float& x, float& y, float& z, float angleX, float angleY, float angleZ);
