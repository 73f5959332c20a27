// Face and vertex normals of the model store.
#pragma once

#include "assets/model_store.h"

struct NormalVector {
  double x, y, z;
};

// Unit normal of the triangle p1, p2, p3, pointing away from the side that
// sees the corners counter-clockwise; (0, 0, 0) for a degenerate triangle.
NormalVector faceNormal(const MeshVertex& p1, const MeshVertex& p2, const MeshVertex& p3);

// The face normals of one mesh.
void buildFaceNormals(Mesh& mesh);

// The vertex normals of one mesh from its face normals: the mean of the
// normals of the faces that use a vertex (a face naming it twice counts
// once), made unit length. A vertex that no face uses keeps its normal.
// One pass over the faces.
void buildVertexNormals(Mesh& mesh);

// Face normals of all counted meshes of all model slots, then their vertex
// normals.
void buildNormals();
