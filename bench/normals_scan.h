// The vertex normals found the slow, obvious way: for every vertex, look at
// every face of the mesh. Kept as the reference that the one-pass version is
// measured and checked against.
#pragma once

#include <cmath>

#include "assets/model_store.h"

inline void scanVertexNormals(Mesh& mesh) {
  for (int v = 0; v < mesh.vertexCount; ++v) {
    double x = 0.0, y = 0.0, z = 0.0;
    int count = 0;
    for (int f = 0; f < mesh.faceCount; ++f) {
      const MeshFace& face = mesh.faces[f];
      if (face.a == v || face.b == v || face.c == v) {
        x += face.nx;
        y += face.ny;
        z += face.nz;
        ++count;
      }
    }
    if (count == 0) continue;
    x /= count;
    y /= count;
    z /= count;
    double length = std::sqrt(x * x + y * y + z * z);
    if (length == 0.0) length = 1.0;
    mesh.vertices[v].nx = static_cast<float>(x / length);
    mesh.vertices[v].ny = static_cast<float>(y / length);
    mesh.vertices[v].nz = static_cast<float>(z / length);
  }
}
