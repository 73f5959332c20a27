// Vertex normals of a full 5000-vertex, 5000-face mesh: the scan over all
// faces for every vertex against the one pass over the faces.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "assets/model_store.h"
#include "assets/normals.h"
#include "bench/normals_scan.h"

namespace {

// A bumpy 50 x 100 grid: 5000 vertices and 5000 triangles.
std::unique_ptr<Mesh> makeMesh() {
  auto mesh = std::make_unique<Mesh>();
  constexpr int columns = 50;
  constexpr int rows = 100;
  unsigned state = 12345u;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      state = state * 1103515245u + 12345u;
      MeshVertex& v = mesh->vertices[r * columns + c];
      v = MeshVertex{};
      v.x = static_cast<float>(c);
      v.y = static_cast<float>(r);
      v.z = static_cast<float>((state >> 16) % 1000) / 500.0f;
    }
  }
  mesh->vertexCount = rows * columns;
  // Every vertex starts one triangle with its right and upper neighbours
  // (wrapping at the end), so every vertex is used by three faces.
  const int n = mesh->vertexCount;
  int f = 0;
  for (int v = 0; v < n && f < maxFaces; ++v) mesh->faces[f++] = MeshFace{v, (v + 1) % n, (v + columns) % n, 0, 0, 0};
  mesh->faceCount = f;
  buildFaceNormals(*mesh);
  return mesh;
}

void scanNormals(benchmark::State& state) {
  auto mesh = makeMesh();
  for (auto _ : state) {
    scanVertexNormals(*mesh);
    benchmark::DoNotOptimize(mesh->vertices[0].nx);
  }
}
BENCHMARK(scanNormals)->Unit(benchmark::kMillisecond);

void linearNormals(benchmark::State& state) {
  auto mesh = makeMesh();
  for (auto _ : state) {
    buildVertexNormals(*mesh);
    benchmark::DoNotOptimize(mesh->vertices[0].nx);
  }
}
BENCHMARK(linearNormals)->Unit(benchmark::kMillisecond);

// Both ways must give the very same normals before their speed means anything.
bool sameNormals() {
  auto scanned = makeMesh();
  auto linear = makeMesh();
  scanVertexNormals(*scanned);
  buildVertexNormals(*linear);
  int used = 0;
  for (int v = 0; v < scanned->vertexCount; ++v) {
    const MeshVertex& a = scanned->vertices[v];
    const MeshVertex& b = linear->vertices[v];
    if (a.nx != b.nx || a.ny != b.ny || a.nz != b.nz) {
      std::printf("vertex %i: scan (%g, %g, %g), one pass (%g, %g, %g)\n", v, a.nx, a.ny, a.nz, b.nx, b.ny, b.nz);
      return false;
    }
    if (a.nx != 0.0f || a.ny != 0.0f || a.nz != 0.0f) ++used;
  }
  std::printf("normals: both ways agree on all %i vertices (%i with a normal)\n", scanned->vertexCount, used);
  return used > 0;
}

} // namespace

int main(int argc, char** argv) {
  if (!sameNormals()) return EXIT_FAILURE;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return EXIT_SUCCESS;
}
