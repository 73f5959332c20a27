// The model store: 15 models of up to 5 meshes, fixed capacities, zero at start.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int maxModels = 15;
inline constexpr int maxMeshes = 5;
inline constexpr int maxVertices = 5000;
inline constexpr int maxFaces = 5000;

struct MeshVertex {
  float x, y, z;    // position
  float nx, ny, nz; // vertex normal
  float rx, ry, rz; // the renderer's turned normal (scratch)
};

struct MeshFace {
  std::int32_t a, b, c; // corner indices into the same mesh's vertices
  float nx, ny, nz;     // face normal
};

struct Mesh {
  std::int32_t vertexCount;
  std::int32_t faceCount;
  char textureFile[16];
  std::int32_t textureSlot; // textureNames slot, or -1 for an untextured mesh
  float tintRed, tintGreen, tintBlue;
  std::array<MeshVertex, maxVertices> vertices;
  std::array<MeshFace, maxFaces> faces;
};

struct Model {
  std::int32_t meshCount;
  float posX, posY, posZ;
  std::array<Mesh, maxMeshes> meshes;
};

extern std::array<Model, maxModels> models;

// Zeroes one slot or the whole store, as at program start (tests).
void clearModel(Model& model);
void clearModels();
