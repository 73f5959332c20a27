#include "assets/normals.h"

#include <algorithm>
#include <cmath>

namespace {

// Running sums for the vertex normals of the mesh at hand; static so that
// building normals allocates nothing.
struct NormalSum {
  double x, y, z;
  int count;
};
std::array<NormalSum, maxVertices> sums;

int meshCountOf(const Model& model) { return std::clamp(model.meshCount, 0, maxMeshes); }
int vertexCountOf(const Mesh& mesh) { return std::clamp(mesh.vertexCount, 0, maxVertices); }
int faceCountOf(const Mesh& mesh) { return std::clamp(mesh.faceCount, 0, maxFaces); }

bool cornersInside(const MeshFace& face, int vertexCount) {
  return face.a >= 0 && face.a < vertexCount && face.b >= 0 && face.b < vertexCount && face.c >= 0 &&
         face.c < vertexCount;
}

void addFace(NormalSum& sum, const MeshFace& face) {
  sum.x += face.nx;
  sum.y += face.ny;
  sum.z += face.nz;
  ++sum.count;
}

} // namespace

NormalVector faceNormal(const MeshVertex& p1, const MeshVertex& p2, const MeshVertex& p3) {
  const double ux = static_cast<double>(p2.x) - p1.x;
  const double uy = static_cast<double>(p2.y) - p1.y;
  const double uz = static_cast<double>(p2.z) - p1.z;
  const double wx = static_cast<double>(p3.x) - p1.x;
  const double wy = static_cast<double>(p3.y) - p1.y;
  const double wz = static_cast<double>(p3.z) - p1.z;
  NormalVector n{wy * uz - wz * uy, wz * ux - wx * uz, wx * uy - wy * ux};
  double length = std::sqrt(std::fabs(n.x * n.x + n.y * n.y + n.z * n.z));
  if (length == 0.0) length = 1.0;
  return {n.x / length, n.y / length, n.z / length};
}

void buildFaceNormals(Mesh& mesh) {
  const int vertexCount = vertexCountOf(mesh);
  const int faceCount = faceCountOf(mesh);
  for (int f = 0; f < faceCount; ++f) {
    MeshFace& face = mesh.faces[f];
    // The reader keeps only faces inside their mesh; a slot filled some other
    // way gets no normal rather than a read outside the vertices.
    if (!cornersInside(face, vertexCount)) continue;
    const NormalVector n = faceNormal(mesh.vertices[face.a], mesh.vertices[face.b], mesh.vertices[face.c]);
    face.nx = static_cast<float>(n.x);
    face.ny = static_cast<float>(n.y);
    face.nz = static_cast<float>(n.z);
  }
}

void buildVertexNormals(Mesh& mesh) {
  const int vertexCount = vertexCountOf(mesh);
  const int faceCount = faceCountOf(mesh);
  std::fill(sums.begin(), sums.begin() + vertexCount, NormalSum{0.0, 0.0, 0.0, 0});
  // Every face adds its normal to each distinct corner, in face order: the
  // same sums, added in the same order, as looking for each vertex among all
  // faces.
  for (int f = 0; f < faceCount; ++f) {
    const MeshFace& face = mesh.faces[f];
    if (!cornersInside(face, vertexCount)) continue;
    addFace(sums[face.a], face);
    if (face.b != face.a) addFace(sums[face.b], face);
    if (face.c != face.a && face.c != face.b) addFace(sums[face.c], face);
  }
  for (int v = 0; v < vertexCount; ++v) {
    const NormalSum& sum = sums[v];
    if (sum.count == 0) continue;
    const double x = sum.x / sum.count;
    const double y = sum.y / sum.count;
    const double z = sum.z / sum.count;
    double length = std::sqrt(x * x + y * y + z * z);
    if (length == 0.0) length = 1.0;
    MeshVertex& vertex = mesh.vertices[v];
    vertex.nx = static_cast<float>(x / length);
    vertex.ny = static_cast<float>(y / length);
    vertex.nz = static_cast<float>(z / length);
  }
}

void buildNormals() {
  for (Model& model : models)
    for (int k = 0; k < meshCountOf(model); ++k) buildFaceNormals(model.meshes[k]);
  for (Model& model : models)
    for (int k = 0; k < meshCountOf(model); ++k) buildVertexNormals(model.meshes[k]);
}
