// Face and vertex normals, and the centring of a model.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "assets/catalogue.h"
#include "assets/normals.h"
#include "bench/normals_scan.h"

namespace {

// Every field not set here, the normal included, starts at zero.
MeshVertex point(float x, float y, float z) {
  MeshVertex v{};
  v.x = x;
  v.y = y;
  v.z = z;
  return v;
}

// The mesh is allocated on the heap and cleared byte by byte, so counts, coordinates and normals
// all start at 0.
std::unique_ptr<Mesh> emptyMesh() {
  auto mesh = std::make_unique<Mesh>();
  std::memset(static_cast<void*>(mesh.get()), 0, sizeof(Mesh));
  return mesh;
}

void expectNormal(const MeshVertex& v, float x, float y, float z) {
  EXPECT_FLOAT_EQ(v.nx, x);
  EXPECT_FLOAT_EQ(v.ny, y);
  EXPECT_FLOAT_EQ(v.nz, z);
}

} // namespace

TEST(FaceNormal, CounterClockwiseCornersPointAway) {
  // The plain cross product of the two edges, (1,0,0)×(0,1,0), is (0,0,1). The expected (0,0,-1)
  // is its opposite.
  const NormalVector n = faceNormal(point(0, 0, 0), point(1, 0, 0), point(0, 1, 0));
  EXPECT_DOUBLE_EQ(n.x, 0.0);
  EXPECT_DOUBLE_EQ(n.y, 0.0);
  EXPECT_DOUBLE_EQ(n.z, -1.0);
}

TEST(FaceNormal, IsUnitLength) {
  const NormalVector n = faceNormal(point(1, 2, 3), point(4, -1, 0.5f), point(-2, 7, 1));
  EXPECT_NEAR(n.x * n.x + n.y * n.y + n.z * n.z, 1.0, 1e-12);
}

TEST(FaceNormal, DegenerateTriangleGivesZero) {
  // Two equal corners give zero area. The result must be exactly zero rather than the NaN that
  // dividing by a zero length would give.
  const NormalVector n = faceNormal(point(1, 2, 3), point(1, 2, 3), point(4, 5, 6));
  EXPECT_EQ(n.x, 0.0);
  EXPECT_EQ(n.y, 0.0);
  EXPECT_EQ(n.z, 0.0);
}

TEST(VertexNormals, SharedVertexTakesTheMeanDirection) {
  auto mesh = emptyMesh();
  // Face 0 lies in z = 0 with normal (0, 0, 1); face 1 in x = 0 with normal
  // (1, 0, 0). Vertex 0 is shared.
  mesh->vertices[0] = point(0, 0, 0);
  mesh->vertices[1] = point(0, 1, 0);
  mesh->vertices[2] = point(1, 0, 0);
  mesh->vertices[3] = point(0, 0, 1);
  mesh->vertices[4] = point(0, 0, 0); // used by no face
  mesh->vertices[4].nx = 0.25f;
  mesh->vertexCount = 5;
  mesh->faces[0] = MeshFace{0, 1, 2, 0, 0, 0};
  mesh->faces[1] = MeshFace{0, 3, 1, 0, 0, 0};
  mesh->faceCount = 2;
  // Vertex normals are built from the face normals stored in the mesh, so the faces must be done
  // first.
  buildFaceNormals(*mesh);
  EXPECT_FLOAT_EQ(mesh->faces[0].nz, 1.0f);
  EXPECT_FLOAT_EQ(mesh->faces[1].nx, 1.0f);
  buildVertexNormals(*mesh);
  // Vertices 0 and 1 belong to both faces: (0,0,1)+(1,0,0) scaled to unit length gives 0.7071068
  // on x and z.
  expectNormal(mesh->vertices[0], 0.7071068f, 0.0f, 0.7071068f);
  expectNormal(mesh->vertices[1], 0.7071068f, 0.0f, 0.7071068f);
  expectNormal(mesh->vertices[2], 0.0f, 0.0f, 1.0f);
  expectNormal(mesh->vertices[3], 1.0f, 0.0f, 0.0f);
  // A vertex no face uses keeps what it had.
  expectNormal(mesh->vertices[4], 0.25f, 0.0f, 0.0f);
}

TEST(VertexNormals, FaceNamingAVertexTwiceCountsOnce) {
  auto mesh = emptyMesh();
  mesh->vertexCount = 3;
  // Face 0 names vertex 0 twice. Counted once, vertex 0 gets the bisector of
  // the two (preset) face normals; counted twice it would lean toward x.
  mesh->faces[0] = MeshFace{0, 0, 1, 1.0f, 0.0f, 0.0f};
  mesh->faces[1] = MeshFace{0, 1, 2, 0.0f, 1.0f, 0.0f};
  mesh->faceCount = 2;
  // Face normals are not rebuilt here, so the preset ones are used. (1,0,0)+(0,1,0) normalises to
  // 0.7071068 on each axis; counting face 0 twice would give about (0.894, 0.447).
  buildVertexNormals(*mesh);
  expectNormal(mesh->vertices[0], 0.7071068f, 0.7071068f, 0.0f);
}

TEST(VertexNormals, OnlyDegenerateFacesGiveZero) {
  auto mesh = emptyMesh();
  mesh->vertices[0] = point(1, 1, 1);
  mesh->vertices[1] = point(1, 1, 1);
  mesh->vertices[2] = point(2, 3, 4);
  mesh->vertices[0].nx = 0.5f; // overwritten: a face does use the vertex
  mesh->vertexCount = 3;
  mesh->faces[0] = MeshFace{0, 1, 2, 0, 0, 0};
  mesh->faceCount = 1;
  buildFaceNormals(*mesh);
  buildVertexNormals(*mesh);
  // The only face has a zero normal, so the sum is zero and stays zero instead of being divided by
  // its length.
  expectNormal(mesh->vertices[0], 0.0f, 0.0f, 0.0f);
  expectNormal(mesh->vertices[2], 0.0f, 0.0f, 0.0f);
}

TEST(VertexNormals, OnePassMatchesTheScanExactly) {
  // An irregular mesh with repeated corners, unused vertices and vertices of
  // many faces: both ways must agree to the bit.
  auto scanned = emptyMesh();
  // A fixed seed gives the same mesh on every run. Each step keeps the top 24 bits of the 32-bit
  // state.
  unsigned state = 7u;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  scanned->vertexCount = 300;
  for (int v = 0; v < 300; ++v)
    scanned->vertices[v] = point(static_cast<float>(next() % 1000) / 37.0f, static_cast<float>(next() % 1000) / 41.0f,
                                 static_cast<float>(next() % 1000) / 43.0f);
  scanned->faceCount = 900;
  for (int f = 0; f < 900; ++f) {
    const int a = static_cast<int>(next() % 280); // vertices 280 and up stay unused
    // Every seventh face repeats its first corner.
    const int b = f % 7 == 0 ? a : static_cast<int>(next() % 280);
    scanned->faces[f] = MeshFace{a, b, static_cast<int>(next() % 280), 0, 0, 0};
  }
  buildFaceNormals(*scanned);
  // The copy is taken after the face normals are built, so both ways start from identical meshes.
  auto linear = std::make_unique<Mesh>(*scanned);
  scanVertexNormals(*scanned);
  buildVertexNormals(*linear);
  for (int v = 0; v < 300; ++v) {
    EXPECT_EQ(scanned->vertices[v].nx, linear->vertices[v].nx) << v;
    EXPECT_EQ(scanned->vertices[v].ny, linear->vertices[v].ny) << v;
    EXPECT_EQ(scanned->vertices[v].nz, linear->vertices[v].nz) << v;
  }
  // These guard against both ways agreeing by leaving everything zero. Vertex 290 is unused and
  // keeps the zero it got from emptyMesh.
  EXPECT_NE(linear->vertices[0].nx, 0.0f);
  EXPECT_EQ(linear->vertices[290].nx, 0.0f);
}

TEST(BuildNormals, CoversEveryCountedMeshOfEverySlot) {
  // The model table is global, so it is cleared before and after the test and no other test sees
  // slot 14's contents.
  clearModels();
  Mesh& mesh = models[14].meshes[1];
  models[14].meshCount = 2;
  mesh.vertices[0] = point(0, 0, 0);
  mesh.vertices[1] = point(1, 0, 0);
  mesh.vertices[2] = point(0, 1, 0);
  mesh.vertexCount = 3;
  mesh.faces[0] = MeshFace{0, 1, 2, 0, 0, 0};
  mesh.faceCount = 1;
  // A mesh beyond the counted ones is left alone.
  models[14].meshes[2] = models[14].meshes[1];
  buildNormals();
  // The triangle is the one from FaceNormal.CounterClockwiseCornersPointAway, with the same
  // (0,0,-1).
  EXPECT_FLOAT_EQ(mesh.faces[0].nz, -1.0f);
  expectNormal(mesh.vertices[1], 0.0f, 0.0f, -1.0f);
  EXPECT_EQ(models[14].meshes[2].faces[0].nz, 0.0f);
  clearModels();
}

TEST(CentreModel, MeanPositionMovesToTheOrigin) {
  clearModel(models[3]);
  Model& model = models[3];
  model.meshCount = 2;
  model.meshes[0].vertexCount = 2;
  model.meshes[0].vertices[0] = point(5, 5, 5);
  model.meshes[0].vertices[1] = point(5, 5, 5);
  model.meshes[1].vertexCount = 1;
  model.meshes[1].vertices[0] = point(5, 5, 5);
  // Not counted: stays where it is.
  model.meshes[2].vertexCount = 1;
  model.meshes[2].vertices[0] = point(5, 5, 5);
  centreModel(model);
  for (const MeshVertex& v : {model.meshes[0].vertices[0], model.meshes[0].vertices[1], model.meshes[1].vertices[0]}) {
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_EQ(v.z, 0.0f);
  }
  EXPECT_EQ(model.meshes[2].vertices[0].x, 5.0f);
}

// Four vertices sum to (8, 8, -4). The mean is taken over both meshes together, not per mesh.
TEST(CentreModel, MeanOverAllMeshesTogether) {
  clearModel(models[3]);
  Model& model = models[3];
  model.meshCount = 2;
  model.meshes[0].vertexCount = 1;
  model.meshes[0].vertices[0] = point(0, 0, 0);
  model.meshes[1].vertexCount = 3;
  model.meshes[1].vertices[0] = point(4, 8, -4);
  model.meshes[1].vertices[1] = point(4, 0, 0);
  model.meshes[1].vertices[2] = point(0, 0, 0);
  centreModel(model); // mean (2, 2, -1)
  EXPECT_EQ(model.meshes[0].vertices[0].x, -2.0f);
  EXPECT_EQ(model.meshes[0].vertices[0].y, -2.0f);
  EXPECT_EQ(model.meshes[0].vertices[0].z, 1.0f);
  EXPECT_EQ(model.meshes[1].vertices[0].y, 6.0f);
  EXPECT_EQ(model.meshes[1].vertices[1].x, 2.0f);
}

// With no vertices counted there is nothing to average. The vertex outside the counted meshes must
// stay at 5, not be moved by a 0/0 mean.
TEST(CentreModel, ModelWithoutVerticesIsUnchanged) {
  clearModel(models[3]);
  Model& model = models[3];
  model.meshes[0].vertices[0] = point(5, 5, 5);
  centreModel(model); // no meshes
  EXPECT_EQ(model.meshes[0].vertices[0].x, 5.0f);
  model.meshCount = 2; // meshes, but no vertices
  centreModel(model);
  EXPECT_EQ(model.meshes[0].vertices[0].x, 5.0f);
}
