// Helpers for the mesh renderer tests: meshes built in the store, textures,
// matrices worked out on the CPU, and where a scene point lands on screen.
#pragma once

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "assets/model_store.h"

namespace mesh_test {

inline int addVertex(Mesh& mesh, float x, float y, float z, float nx, float ny, float nz) {
  const int index = mesh.vertexCount++;
  mesh.vertices[static_cast<std::size_t>(index)] = MeshVertex{x, y, z, nx, ny, nz, 0.0f, 0.0f, 0.0f};
  return index;
}

inline void addFace(Mesh& mesh, int a, int b, int c) {
  mesh.faces[static_cast<std::size_t>(mesh.faceCount++)] = MeshFace{a, b, c, 0.0f, 0.0f, 0.0f};
}

// A texture with nearest filtering from RGBA rows, bottom row first.
inline GLuint makeTexture(int width, int height, const std::vector<std::uint8_t>& rgba) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return name;
}

// Column-major 4x4 matrices as GL keeps them, in double precision.
using Matrix = std::array<double, 16>;

inline Matrix identity() {
  Matrix m{};
  m[0] = m[5] = m[10] = m[15] = 1.0;
  return m;
}

inline Matrix multiply(const Matrix& a, const Matrix& b) {
  Matrix r{};
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += a[static_cast<std::size_t>(k * 4 + row)] * b[static_cast<std::size_t>(col * 4 + k)];
      r[static_cast<std::size_t>(col * 4 + row)] = sum;
    }
  return r;
}

inline Matrix translation(double x, double y, double z) {
  Matrix m = identity();
  m[12] = x;
  m[13] = y;
  m[14] = z;
  return m;
}

// Right-handed turn about one coordinate axis (0 x, 1 y, 2 z), as glRotatef.
inline Matrix axisRotation(double degrees, int axis) {
  const double r = degrees * 3.14159265358979323846 / 180.0;
  const double c = std::cos(r), s = std::sin(r);
  Matrix m = identity();
  const int i = (axis + 1) % 3, j = (axis + 2) % 3; // i turns towards j
  m[static_cast<std::size_t>(i * 4 + i)] = c;
  m[static_cast<std::size_t>(j * 4 + j)] = c;
  m[static_cast<std::size_t>(i * 4 + j)] = s;  // column i, row j
  m[static_cast<std::size_t>(j * 4 + i)] = -s; // column j, row i
  return m;
}

inline Matrix turnXYZ(double ax, double ay, double az) {
  return multiply(multiply(axisRotation(ax, 0), axisRotation(ay, 1)), axisRotation(az, 2));
}

inline Matrix currentModelview() {
  Matrix m{};
  glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
  return m;
}

inline void loadModelview(const Matrix& m) {
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixd(m.data());
}

// Window pixel of an eye-space point (x, y, -depth) under the 45-degree,
// 640 x 480 projection that start-up sets.
inline std::array<int, 2> toPixel(double x, double y, double depth) {
  const double f = 1.0 / std::tan(22.5 * 3.14159265358979323846 / 180.0);
  const double ndcX = f / (640.0 / 480.0) * x / depth;
  const double ndcY = f * y / depth;
  return {static_cast<int>((ndcX + 1.0) * 320.0), static_cast<int>((ndcY + 1.0) * 240.0)};
}

} // namespace mesh_test
