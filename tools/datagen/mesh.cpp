/*
 * Builds triangle meshes for the models: vector arithmetic, a wrapped grid for torus-like
 * surfaces, a grid with two poles for sphere-like ones, an extruded flat outline, and a subdivided
 * icosahedron. Each builder ends with windOutward, which reverses every face when the signed
 * volume is negative, so the faces of a closed mesh end up counter-clockwise seen from outside.
 * centre and scale then move and resize a finished mesh in place.
 */
#include "mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

Vec3 add(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 mul(Vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// A zero-length vector is returned unchanged instead of being divided by zero.
Vec3 normalise(Vec3 a) {
  const double l = std::sqrt(dot(a, a));
  return l > 0.0 ? mul(a, 1.0 / l) : a;
}

// Samples f at u = i/nu and v = j/nv, both short of 1, so the seam is not duplicated; vertex (i,
// j) is stored at i * nv + j, and index wraps both ways. Example: nu = 3, nv = 4 gives 12 vertices
// and 24 faces, and index(3, 0) is 0.
MeshData torusTopology(int nu, int nv, const std::function<Vec3(double, double)>& f) {
  MeshData mesh;
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nv; ++j) mesh.vertices.push_back(f(static_cast<double>(i) / nu, static_cast<double>(j) / nv));
  auto index = [nu, nv](int i, int j) { return ((i + nu) % nu) * nv + (j + nv) % nv; };
  // Around the tube first, then along it: neighbouring faces follow each
  // other, which keeps the wire-frame strips tidy.
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nv; ++j) {
      const int a = index(i, j), b = index(i + 1, j), c = index(i + 1, j + 1), d = index(i, j + 1);
      mesh.faces.push_back({a, b, c});
      mesh.faces.push_back({a, c, d});
    }
  windOutward(mesh);
  return mesh;
}

// Only u = 0 is sampled at v = 0 and v = 1, so f must give a single point there for any u. With nu
// rings' worth of columns and nv - 1 rings, there are 2 + (nv - 1) * nu vertices; nu = 4, nv = 3
// gives 10 vertices (the bottom pole is index 9) and 16 faces.
MeshData sphereTopology(int nu, int nv, const std::function<Vec3(double, double)>& f) {
  MeshData mesh;
  mesh.vertices.push_back(f(0.0, 0.0)); // top pole
  for (int j = 1; j < nv; ++j)
    for (int i = 0; i < nu; ++i) mesh.vertices.push_back(f(static_cast<double>(i) / nu, static_cast<double>(j) / nv));
  mesh.vertices.push_back(f(0.0, 1.0)); // bottom pole
  const int bottom = static_cast<int>(mesh.vertices.size()) - 1;
  // Ring j's first vertex follows the top pole and the j - 1 rings before it; i wraps, so ring(1,
  // 4) with nu = 4 is 1.
  auto ring = [nu](int j, int i) { return 1 + (j - 1) * nu + (i + nu) % nu; };
  for (int i = 0; i < nu; ++i) mesh.faces.push_back({0, ring(1, i + 1), ring(1, i)});
  for (int j = 1; j < nv - 1; ++j)
    for (int i = 0; i < nu; ++i) {
      const int a = ring(j, i), b = ring(j, i + 1), c = ring(j + 1, i + 1), d = ring(j + 1, i);
      mesh.faces.push_back({a, b, c});
      mesh.faces.push_back({a, c, d});
    }
  for (int i = 0; i < nu; ++i) mesh.faces.push_back({bottom, ring(nv - 1, i), ring(nv - 1, i + 1)});
  windOutward(mesh);
  return mesh;
}

// Shoelace formula: positive for a counter-clockwise outline with y pointing up; the unit square
// (0,0), (1,0), (1,1), (0,1) gives 1.
static double polygonArea(const std::vector<Vec2>& p) {
  double area = 0.0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2 a = p[i], b = p[(i + 1) % p.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area * 0.5;
}

// Twice the signed area of triangle abc: positive when a to b to c turns left (counter-clockwise).
static double turn(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

static bool inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // The tests are strict, so a point lying on an edge or a corner does not count as inside and
  // does not block an ear.
  return turn(a, b, p) > 0.0 && turn(b, c, p) > 0.0 && turn(c, a, p) > 0.0;
}

// Ear clipping of a counter-clockwise simple polygon; indices into it.
static std::vector<Tri> triangulate(const std::vector<Vec2>& polygon) {
  std::vector<int> left;
  for (size_t i = 0; i < polygon.size(); ++i) left.push_back(static_cast<int>(i));
  std::vector<Tri> result;
  // Each pass clips the first convex corner whose triangle holds no other remaining vertex, then
  // restarts the scan. A completed n-gon yields n - 2 triangles.
  while (left.size() > 3) {
    bool clipped = false;
    for (size_t k = 0; k < left.size(); ++k) {
      const int ia = left[(k + left.size() - 1) % left.size()], ib = left[k], ic = left[(k + 1) % left.size()];
      const Vec2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
      if (turn(a, b, c) <= 0.0) continue; // reflex corner
      bool empty = true;
      for (int other : left)
        if (other != ia && other != ib && other != ic && inside(polygon[other], a, b, c)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      result.push_back({ia, ib, ic});
      // Removes the ear's middle vertex; its two neighbours become adjacent.
      left.erase(left.begin() + static_cast<long>(k));
      clipped = true;
      break;
    }
    if (!clipped) break; // not a simple polygon: leave it open rather than loop
  }
  // The last three vertices form the final triangle; if clipping stopped early, more than three
  // remain and that rest is left out.
  if (left.size() == 3) result.push_back({left[0], left[1], left[2]});
  return result;
}

// The outline is taken by value so it can be reversed into counter-clockwise order. The front cap
// keeps that order and the back cap swaps b and c to face the other way; each side quad between
// outline point i and the next becomes two triangles. A square gives 8 vertices and 12 faces.
MeshData extrude(std::vector<Vec2> outline, double depth) {
  if (polygonArea(outline) < 0.0) std::reverse(outline.begin(), outline.end());
  const int n = static_cast<int>(outline.size());
  MeshData mesh;
  for (const Vec2& p : outline) mesh.vertices.push_back({p.x, p.y, depth * 0.5});  // front: 0 .. n-1
  for (const Vec2& p : outline) mesh.vertices.push_back({p.x, p.y, -depth * 0.5}); // back: n .. 2n-1
  const std::vector<Tri> cap = triangulate(outline);
  for (const Tri& t : cap) mesh.faces.push_back({t.a, t.b, t.c});
  for (const Tri& t : cap) mesh.faces.push_back({n + t.a, n + t.c, n + t.b});
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    mesh.faces.push_back({i, n + i, n + j});
    mesh.faces.push_back({i, n + j, j});
  }
  windOutward(mesh);
  return mesh;
}

// Starts from the 12 golden-ratio vertices and 20 faces. Each subdivision splits every face into
// four, so s steps give 20 * 4^s faces and 10 * 4^s + 2 vertices (42 after one step).
MeshData icosphere(int subdivisions) {
  const double t = (1.0 + std::sqrt(5.0)) / 2.0;
  MeshData mesh;
  mesh.vertices = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                   {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  for (Vec3& v : mesh.vertices) v = normalise(v);
  mesh.faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                {3, 8, 9},  {4, 9, 5},  {2, 4, 11},  {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  for (int s = 0; s < subdivisions; ++s) {
    // Edge midpoints are keyed by the sorted index pair, so the two faces sharing an edge reuse
    // the same new vertex and the mesh stays closed; the map is rebuilt for each pass.
    std::map<std::pair<int, int>, int> middle;
    auto mid = [&](int a, int b) {
      const std::pair<int, int> key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
      auto found = middle.find(key);
      if (found != middle.end()) return found->second;
      // The midpoint is pushed back out to the unit sphere, so the shape rounds off with each
      // step.
      mesh.vertices.push_back(normalise(mul(add(mesh.vertices[a], mesh.vertices[b]), 0.5)));
      const int index = static_cast<int>(mesh.vertices.size()) - 1;
      middle[key] = index;
      return index;
    };
    std::vector<Tri> faces;
    for (const Tri& f : mesh.faces) {
      const int ab = mid(f.a, f.b), bc = mid(f.b, f.c), ca = mid(f.c, f.a);
      faces.push_back({f.a, ab, ca});
      faces.push_back({f.b, bc, ab});
      faces.push_back({f.c, ca, bc});
      faces.push_back({ab, bc, ca});
    }
    mesh.faces = faces;
  }
  windOutward(mesh);
  return mesh;
}

// Sums a·(b×c) over the faces, six times the volume of each face's tetrahedron with the origin.
// For a closed mesh the result does not depend on where the origin lies, and it is positive when
// the faces are counter-clockwise seen from outside.
double signedVolume(const MeshData& mesh) {
  double volume = 0.0;
  for (const Tri& f : mesh.faces)
    volume += dot(mesh.vertices[f.a], cross(mesh.vertices[f.b], mesh.vertices[f.c]));
  return volume / 6.0;
}

void windOutward(MeshData& mesh) {
  // Swapping b and c reverses each face and flips the sign of the volume; a zero volume is left
  // alone.
  if (signedVolume(mesh) >= 0.0) return;
  for (Tri& f : mesh.faces) std::swap(f.b, f.c);
}

// Subtracts the mean of the vertices, not of the solid's volume, so regions with dense vertices
// pull the centre towards them.
void centre(MeshData& mesh) {
  Vec3 sum = {0, 0, 0};
  for (const Vec3& v : mesh.vertices) sum = add(sum, v);
  const Vec3 mean = mul(sum, 1.0 / static_cast<double>(mesh.vertices.size()));
  for (Vec3& v : mesh.vertices) v = sub(v, mean);
}

// Scales about the origin, so calling centre first scales the mesh about its own vertex mean.
void scale(MeshData& mesh, double k) {
  for (Vec3& v : mesh.vertices) v = mul(v, k);
}
