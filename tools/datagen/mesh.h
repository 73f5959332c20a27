// Closed triangle meshes made from formulas. Every mesh comes out wound
// counter-clockwise seen from outside (the demo culls back faces).
#pragma once

#include <functional>
#include <vector>

struct Vec3 {
  double x, y, z;
};

struct Tri {
  int a, b, c;
};

struct MeshData {
  std::vector<Vec3> vertices;
  std::vector<Tri> faces;
};

struct Vec2 {
  double x, y;
};

// A surface with the topology of a torus: f(u, v) for u, v in [0, 1), both wrapping.
MeshData torusTopology(int nu, int nv, const std::function<Vec3(double u, double v)>& f);
// A surface with the topology of a sphere: v = 0 and v = 1 are the poles.
MeshData sphereTopology(int nu, int nv, const std::function<Vec3(double u, double v)>& f);
// A flat outline extruded along z, centred on z = 0. The outline must be a
// simple polygon; it is triangulated by ear clipping.
MeshData extrude(std::vector<Vec2> outline, double depth);
// A subdivided icosahedron on the unit sphere.
MeshData icosphere(int subdivisions);

// Signed volume: positive when the faces are wound counter-clockwise seen from outside.
double signedVolume(const MeshData& mesh);
// Turns every face around if the mesh is wound inside out.
void windOutward(MeshData& mesh);
// Moves the mesh so that its mean vertex is the origin.
void centre(MeshData& mesh);
void scale(MeshData& mesh, double k);

// Helpers for formulas.
Vec3 add(Vec3 a, Vec3 b);
Vec3 sub(Vec3 a, Vec3 b);
Vec3 mul(Vec3 a, double k);
Vec3 cross(Vec3 a, Vec3 b);
double dot(Vec3 a, Vec3 b);
Vec3 normalise(Vec3 a);
