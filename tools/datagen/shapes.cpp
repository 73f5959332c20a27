/*
 * Builds the show's meshes. Most shapes get their points from the icosphere, extrude,
 * torusTopology or sphereTopology helpers, often by passing a lambda that maps (u, v) to a point;
 * starColumnShape and spareShape build vertices and faces by hand. Every public shape ends by
 * passing its mesh through finish, which scales before it centres. The private helpers give the
 * knot curve, the tube frame that follows it, and a rounded-square cross-section, and the shape
 * lambdas share these.
 */
#include "shapes.h"

#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;

// Takes the mesh by value and returns it, so each shape can pass a temporary straight in. scale
// always runs before centre.
MeshData finish(MeshData mesh, double size) {
  scale(mesh, size);
  centre(mesh);
  return mesh;
}

// Position on a (p, q) torus knot.
Vec3 knotPoint(int p, int q, double radius, double swing, double t) {
  // t is measured in turns. As t goes from 0 to 1, the point circles the z axis p times and
  // circles the tube's centre line q times, so whole values of p and q close the curve. With
  // radius 3 and swing 1.5, t = 0 gives (4.5, 0, 0).
  const double a = 2.0 * pi * t;
  const double r = radius + swing * std::cos(q * a);
  return {r * std::cos(p * a), r * std::sin(p * a), -swing * std::sin(q * a)};
}

// A round tube along a closed knot.
MeshData knotTube(int p, int q, double radius, double swing, double tube, int nu, int nv) {
  // u walks along the knot and v around the tube, both in turns. Each vertex is the knot point
  // plus tube times a unit circle in the plane of normal and side.
  return torusTopology(nu, nv, [=](double u, double v) {
    const Vec3 here = knotPoint(p, q, radius, swing, u);
    // The tangent comes from a forward difference 0.0005 of a turn ahead, not from a derivative.
    const Vec3 ahead = knotPoint(p, q, radius, swing, u + 0.0005);
    const Vec3 tangent = normalise(sub(ahead, here));
    // a frame that turns with the knot, never degenerate for these knots
    const Vec3 side = normalise(cross(tangent, add(ahead, here)));
    const Vec3 normal = cross(side, tangent);
    const double a = 2.0 * pi * v;
    return add(here, add(mul(normal, tube * std::cos(a)), mul(side, tube * std::sin(a))));
  });
}

// Rounded-square point of a tube cross-section.
Vec2 squircle(double a) {
  const double c = std::cos(a), s = std::sin(a);
  const double k = 0.5; // exponent 2/k: 4 gives a rounded square
  // With k = 0.5 each coordinate is the signed square root of cos or sin, so x^4 + y^4 = 1. At a =
  // pi/4 this gives (0.84, 0.84) where a circle gives (0.71, 0.71), pushing the diagonals out into
  // corners.
  return {std::copysign(std::pow(std::fabs(c), k), c), std::copysign(std::pow(std::fabs(s), k), s)};
}

} // namespace

MeshData emblemShape() {
  // A chunky V with a notch, 12 x 11 units, 3 deep.
  const std::vector<Vec2> outline = {{-6.0, 5.5}, {-2.9, 5.5}, {0.0, -0.6}, {2.9, 5.5}, {6.0, 5.5},
                                     {1.5, -5.5}, {0.6, -5.5}, {0.0, -4.2}, {-0.6, -5.5}, {-1.5, -5.5}};
  return finish(extrude(outline, 3.0), 100.0);
}

MeshData twistedRingShape() {
  const double major = 9.0, minor = 1.1;
  // The section is rotated by twist before it is placed. sx then pushes out from the major radius
  // 9.0 and sy goes along z, both scaled by minor 1.1.
  return finish(torusTopology(48, 8, [=](double u, double v) {
                  const double around = 2.0 * pi * u;
                  const double twist = 2.0 * 2.0 * pi * u; // two whole turns: the tube closes on itself
                  const Vec2 s = squircle(2.0 * pi * v);
                  // This is a 2D rotation of the section point by the twist angle.
                  const double sx = s.x * std::cos(twist) - s.y * std::sin(twist);
                  const double sy = s.x * std::sin(twist) + s.y * std::cos(twist);
                  const double r = major + minor * sx;
                  return Vec3{r * std::cos(around), r * std::sin(around), minor * sy};
                }),
                100.0);
}

MeshData spikyStarShape() {
  const MeshData ico = icosphere(0); // its twelve corners point the spikes
  MeshData mesh = icosphere(2); // kept light: the star is also drawn as an eight-pass wire frame
  for (Vec3& v : mesh.vertices) {
    double spike = 0.0;
    // spike is the largest max(0, dot)^12 over the corners, so the nearest corner dominates and
    // negative dots add nothing. A dot of 1 scales the vertex by 5.8. A dot of 0.9 gives 0.9^12 =
    // 0.28, a factor of about 3.93, so the high power keeps the spikes narrow.
    for (const Vec3& c : ico.vertices) spike = std::fmax(spike, std::pow(std::fmax(0.0, dot(v, c)), 12.0));
    v = mul(v, 3.2 + 2.6 * spike);
  }
  return finish(mesh, 100.0);
}

MeshData torusShape() {
  return finish(torusTopology(48, 24, [](double u, double v) {
                  // A torus around the z axis with centre radius 3.6 and tube 1.5, so it spans 2.1
                  // to 5.1 from the axis before scaling.
                  const double a = 2.0 * pi * u, b = 2.0 * pi * v;
                  const double r = 3.6 + 1.5 * std::cos(b);
                  return Vec3{r * std::cos(a), r * std::sin(a), 1.5 * std::sin(b)};
                }),
                130.0);
}

MeshData gemShape() { return finish(icosphere(1), 580.0); }

MeshData starColumnShape() {
  // Five points around, 40 slices up, a quarter turn of twist; flat caps.
  constexpr int points = 10, slices = 40;
  const double height = 9.0, outer = 3.4, inner = 1.5;
  MeshData mesh;
  // Builds slices + 1 = 41 rings of ten vertices. Radii alternate 3.4 and 1.5 so five points stand
  // out. Ring s sits at y = 9(t - 0.5), from -4.5 to 4.5, and is turned by t times a quarter turn.
  for (int s = 0; s <= slices; ++s) {
    const double t = static_cast<double>(s) / slices;
    const double twist = t * pi * 0.5;
    for (int i = 0; i < points; ++i) {
      const double a = 2.0 * pi * i / points + twist;
      const double r = i % 2 == 0 ? outer : inner;
      mesh.vertices.push_back({r * std::cos(a), height * (t - 0.5), r * std::sin(a)});
    }
  }
  // The two cap centres follow the 410 ring vertices, at indices 410 and 411.
  const int bottomCentre = static_cast<int>(mesh.vertices.size());
  mesh.vertices.push_back({0.0, -height * 0.5, 0.0});
  const int topCentre = bottomCentre + 1;
  mesh.vertices.push_back({0.0, height * 0.5, 0.0});
  // at wraps i around its ring, so at(s, 10) equals at(s, 0) and the last quad of each band
  // closes. For example, at(40, 10) = 400.
  auto at = [](int s, int i) { return s * points + (i + points) % points; };
  // Each quad between ring s and ring s + 1 is split into two triangles.
  for (int s = 0; s < slices; ++s)
    for (int i = 0; i < points; ++i) {
      mesh.faces.push_back({at(s, i), at(s + 1, i), at(s + 1, i + 1)});
      mesh.faces.push_back({at(s, i), at(s + 1, i + 1), at(s, i + 1)});
    }
  // Fans join each cap centre to its end ring. The top fan lists its ring in the opposite order to
  // the bottom one.
  for (int i = 0; i < points; ++i) {
    mesh.faces.push_back({bottomCentre, at(0, i), at(0, i + 1)});
    mesh.faces.push_back({topCentre, at(slices, i + 1), at(slices, i)});
  }
  windOutward(mesh);
  return finish(mesh, 130.0);
}

MeshData blobShape() {
  return finish(sphereTopology(48, 32, [](double u, double v) {
                  const double a = 2.0 * pi * u, b = pi * v;
                  // Five ripples around and four from pole to pole, damped by sin(b) towards the
                  // poles, so r stays within 4 +/- 0.7.
                  const double r = 4.0 + 0.7 * std::sin(5.0 * a) * std::sin(4.0 * b) * std::sin(b);
                  return Vec3{r * std::sin(b) * std::cos(a), r * std::cos(b), r * std::sin(b) * std::sin(a)};
                }),
                130.0);
}

// A (2, 3) knot whose centre line stays 1.5 to 4.5 from the z axis, with a 0.9 tube, 160 steps
// along and 12 around.
MeshData knotShape() { return finish(knotTube(2, 3, 3.0, 1.5, 0.9, 160, 12), 130.0); }

MeshData domeShape() {
  // A radius-40 sphere with y up, sampled only 24 by 12.
  return finish(sphereTopology(24, 12, [](double u, double v) {
                  const double a = 2.0 * pi * u, b = pi * v;
                  return Vec3{40.0 * std::sin(b) * std::cos(a), 40.0 * std::cos(b), 40.0 * std::sin(b) * std::sin(a)};
                }),
                100.0);
}

MeshData haloShape() {
  return finish(torusTopology(40, 8, [](double u, double v) {
                  const double a = 2.0 * pi * u, b = 2.0 * pi * v;
                  // A torus lying around the y axis, with centre radius 18 and tube 4.
                  const double r = 18.0 + 4.0 * std::cos(b);
                  return Vec3{r * std::cos(a), 4.0 * std::sin(b), r * std::sin(a)};
                }),
                100.0);
}

// A (2, 5) knot of radius 11 and swing 3.5, with a thin 0.8 tube and only 5 samples around it.
MeshData orbitKnotShape() { return finish(knotTube(2, 5, 11.0, 3.5, 0.8, 100, 5), 100.0); }

MeshData spareShape() {
  MeshData mesh;
  // Six points on the axes. Each of the eight faces takes one point from each axis, one face per
  // octant.
  mesh.vertices = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  mesh.faces = {{0, 2, 4}, {2, 1, 4}, {1, 3, 4}, {3, 0, 4}, {2, 0, 5}, {1, 2, 5}, {3, 1, 5}, {0, 3, 5}};
  windOutward(mesh);
  return finish(mesh, 200.0);
}

MeshData twisterShape() {
  const double major = 4.2, minor = 1.7;
  return finish(torusTopology(100, 20, [=](double u, double v) {
                  const double around = 2.0 * pi * u;
                  const double twist = 2.0 * pi * u; // one whole turn
                  // a triangle with rounded corners
                  const double b = 2.0 * pi * v;
                  // rr = 1 + 0.25 cos 3b gives a three-lobed section: 1.25 at b = 0 and 0.75 at b
                  // = pi/3.
                  const double rr = 1.0 + 0.25 * std::cos(3.0 * b);
                  const double sx0 = rr * std::cos(b), sy0 = rr * std::sin(b);
                  const double sx = sx0 * std::cos(twist) - sy0 * std::sin(twist);
                  const double sy = sx0 * std::sin(twist) + sy0 * std::cos(twist);
                  const double r = major + minor * sx;
                  // Unlike twistedRingShape, this ring lies around the y axis, with sy going along
                  // y.
                  return Vec3{r * std::cos(around), minor * sy, r * std::sin(around)};
                }),
                100.0);
}
