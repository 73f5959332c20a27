// The renderer sends its geometry through vertex arrays; this checks that the
// pixels, the turned normals and the current colour and texture coordinate
// are exactly those of the plain corner-by-corner immediate-mode draw.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "assets/model_store.h"
#include "assets/picture.h"
#include "effects/mesh_renderer.h"
#include "effects/rotate.h"
#include "core/demo_state.h"
#include "mesh_test_helpers.h"
#include "support/support.h"

namespace {

using mesh_test::addFace;
using mesh_test::addVertex;

// Only indices in [0, vertexCount) count as corners; for a mesh of 1200 vertices both -1 and 1200
// are rejected. Any face with one rejected corner is left out entirely by both reference draws.
bool cornerInside(std::int32_t index, const Mesh& mesh) { return index >= 0 && index < mesh.vertexCount; }

// The shaded draw, one GL call per corner attribute.
void referenceShaded(int model, int mesh, float factorX, float factorY, float factorZ, bool cull) {
  // The modelview is rebuilt from identity here, so whatever matrix the caller left has no effect.
  // With the sphere test's values the translation is (0.4 - 0.5, 0.25, -1 + 38 - 50) = (-0.1,
  // 0.25, -13).
  Model& owner = models[static_cast<std::size_t>(model)];
  Mesh& shape = owner.meshes[static_cast<std::size_t>(mesh)];
  glDisable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  if (cull) {
    glEnable(GL_CULL_FACE);
  } else {
    glDisable(GL_CULL_FACE);
  }
  glLoadIdentity();
  glTranslatef(cameraX + owner.posX, owner.posY, cameraZ + owner.posZ - 50.0f);
  glRotatef(spinX * factorX, 1, 0, 0);
  glRotatef(spinY * factorY, 0, 1, 0);
  glRotatef(spinZ * factorZ, 0, 0, 1);
  // Texturing is switched off first and on again only for a non-negative slot, so a slot of -1
  // draws untextured.
  glDisable(GL_TEXTURE_2D);
  if (shape.textureSlot >= 0) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textureNames[static_cast<std::size_t>(shape.textureSlot)]);
  }
  // The turned normals are written back into the mesh, and render() reads them from there for
  // comparison. They are recomputed from nx, ny, nz each time rather than turned again, so
  // repeated draws give the same values.
  for (int v = 0; v < shape.vertexCount; ++v) {
    MeshVertex& vertex = shape.vertices[static_cast<std::size_t>(v)];
    vertex.rx = vertex.nx;
    vertex.ry = vertex.ny;
    vertex.rz = vertex.nz;
    rotatePoint(vertex.rx, vertex.ry, vertex.rz, spinX * factorX, spinY * factorY, spinZ * factorZ);
  }
  glBegin(GL_TRIANGLES);
  // This sets white before any face, so a mesh with no valid face still leaves the current colour
  // white.
  glColor3f(1, 1, 1);
  for (int f = 0; f < shape.faceCount; ++f) {
    const MeshFace& face = shape.faces[static_cast<std::size_t>(f)];
    if (!cornerInside(face.a, shape) || !cornerInside(face.b, shape) || !cornerInside(face.c, shape)) continue;
    for (std::int32_t corner : {face.a, face.b, face.c}) {
      const MeshVertex& v = shape.vertices[static_cast<std::size_t>(corner)];
      // This maps each turned component from [-1, 1] to [0, 1]. For example, rx = -1 gives 0 and
      // rx = 0.2 gives 0.6. Normals longer than one land outside that range.
      glTexCoord2f(v.rx * 0.5f + 0.5f, v.ry * 0.5f + 0.5f);
      // Grey is the mean of the three turned components, so a normal like (-0.6, -0.6, -0.6) gives
      // -0.6. The pixel comparison is exact, so any other rounding of a third could change a
      // colour.
      const float grey = (v.rx + v.ry + v.rz) * 0.33333334f;
      glColor3f(grey + shape.tintRed, grey + shape.tintGreen, grey + shape.tintBlue);
      glVertex3f(v.x, v.y, v.z);
    }
  }
  glEnd();
}

// The wire frame, one GL call per corner.
void referenceWire(int passes, int model, int mesh, float factorX, float factorY, float factorZ) {
  // No identity is loaded here: each pass multiplies its three rotations onto the caller's matrix
  // and all earlier passes. Pass k is therefore drawn turned k + 1 times.
  const Mesh& shape = models[static_cast<std::size_t>(model)].meshes[static_cast<std::size_t>(mesh)];
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // The loop runs passes + 1 times, so passes 0 draws one strip and passes 7 draws eight.
  for (int pass = 0; pass <= passes; ++pass) {
    glRotatef(spinX * factorX, 1, 0, 0);
    glRotatef(spinY * factorY, 0, 1, 0);
    glRotatef(spinZ * factorZ, 0, 0, 1);
    // All faces share one strip, so the last corner of each face joins the first corner of the
    // next valid face, bridging any skipped faces.
    glBegin(GL_LINE_STRIP);
    // The colour is set once per strip. Under the additive blending the wire tests set,
    // overlapping passes brighten where they cross.
    glColor3f(0.1f, 0.3f, 0.1f);
    for (int f = 0; f < shape.faceCount; ++f) {
      const MeshFace& face = shape.faces[static_cast<std::size_t>(f)];
      if (!cornerInside(face.a, shape) || !cornerInside(face.b, shape) || !cornerInside(face.c, shape)) continue;
      for (std::int32_t corner : {face.a, face.b, face.c}) {
        const MeshVertex& v = shape.vertices[static_cast<std::size_t>(corner)];
        glVertex3f(v.x, v.y, v.z);
      }
    }
    glEnd();
  }
  // Texturing is left enabled after the wire frame.
  glEnable(GL_TEXTURE_2D);
}

// A fixed pseudo-random sequence, so every run builds the same meshes.
struct Sequence {
  // State wraps modulo 2^32 through unsigned overflow. next() scales the top 24 bits by 2^-24 into
  // [0, 1), so it returns values in [low, high) and never reaches high. A state whose top bits are
  // 8388608 gives the midpoint.
  std::uint32_t state = 12345;
  float next(float low, float high) {
    state = state * 1664525u + 1013904223u;
    return low + (high - low) * static_cast<float>(state >> 8) / 16777216.0f;
  }
};

// A bumpy sphere at the store's full face capacity: 50 x 50 quads. The
// normals wander off the radius, some are zero, and some point so far
// down the negative axes that their colour drops below 0.
void buildSphere(Mesh& shape, Sequence& random) {
  // This builds 51 x 51 = 2601 vertices and 50 x 50 x 2 = 5000 faces; the sphere test asserts that
  // this equals maxFaces.
  constexpr int rings = 50, segments = 50;
  for (int ring = 0; ring <= rings; ++ring) {
    const float theta = 3.14159265f * static_cast<float>(ring) / rings;
    for (int seg = 0; seg <= segments; ++seg) {
      const float phi = 2.0f * 3.14159265f * static_cast<float>(seg) / segments;
      // The radius falls in [2.85, 3.15). Seam vertices at seg 0 and seg 50 share a direction but
      // get their own radius and normal.
      const float radius = 3.0f + random.next(-0.15f, 0.15f);
      const float nx = std::sin(theta) * std::cos(phi), ny = std::cos(theta), nz = std::sin(theta) * std::sin(phi);
      // Examples of zero-normal vertices are ring 0 seg 0 and ring 1 seg 16 (7 + 16 = 23). Because
      // of ?:, zero vertices draw no random offsets, which shifts the rest of the sequence
      // deterministically.
      const bool zero = (ring * 7 + seg) % 23 == 0;
      addVertex(shape, radius * nx, radius * ny, radius * nz, zero ? 0.0f : nx + random.next(-0.3f, 0.3f),
                zero ? 0.0f : ny + random.next(-0.3f, 0.3f), zero ? 0.0f : nz + random.next(-0.3f, 0.3f));
    }
  }
  for (int ring = 0; ring < rings; ++ring)
    for (int seg = 0; seg < segments; ++seg) {
      // For ring 0 seg 0 this gives a = 0, b = 1, c = 51 and d = 52; the quad is split into (a, c,
      // b) and (b, c, d).
      const int a = ring * (segments + 1) + seg, b = a + 1, c = a + segments + 1, d = c + 1;
      addFace(shape, a, c, b);
      addFace(shape, b, c, d);
    }
}

// Overlapping triangles facing every way.
void buildSoup(Mesh& shape, Sequence& random, int triangles) {
  // Each triangle owns three fresh vertices, so face t uses 3t to 3t + 2 and vertexCount ends at 3
  // x triangles. The normals are random and not unit length.
  for (int t = 0; t < triangles; ++t) {
    const float cx = random.next(-3, 3), cy = random.next(-2.5f, 2.5f), cz = random.next(-2, 2);
    for (int corner = 0; corner < 3; ++corner)
      addVertex(shape, cx + random.next(-0.8f, 0.8f), cy + random.next(-0.8f, 0.8f), cz + random.next(-0.8f, 0.8f),
                random.next(-1, 1), random.next(-1, 1), random.next(-1, 1));
    addFace(shape, 3 * t, 3 * t + 1, 3 * t + 2);
  }
}

class MeshSamePixels : public ::testing::Test {
protected:
  // The texture goes into slot 9, which the shaded tests name as their textureSlot. Camera and
  // spin values are fixed so every run turns the meshes the same way.
  void SetUp() override {
    testing_support::ensureGlWindow();
    resetDemoState();
    clearModels();
    // 8 x 8 texels of assorted colours.
    std::vector<std::uint8_t> texels;
    Sequence random;
    for (int i = 0; i < 8 * 8; ++i) {
      // The cast truncates, so colour channels fall in 0 to 254.
      texels.push_back(static_cast<std::uint8_t>(random.next(0, 255)));
      texels.push_back(static_cast<std::uint8_t>(random.next(0, 255)));
      texels.push_back(static_cast<std::uint8_t>(random.next(0, 255)));
      texels.push_back(255);
    }
    textureNames[9] = mesh_test::makeTexture(8, 8, texels);
    cameraX = 0.4f;
    cameraZ = -1.0f;
    spinX = 33.3f;
    spinY = 71.7f;
    spinZ = -12.9f;
  }

  // This frees slot 9's texture and zeroes its name so the next SetUp starts from an empty slot.
  void TearDown() override {
    glDeleteTextures(1, &textureNames[9]);
    textureNames[9] = 0;
    clearModels();
    resetDemoState();
  }

  static void clearScreen() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  struct Result {
    std::vector<std::uint8_t> image;
    std::vector<float> turned;
    std::array<float, 4> colour{};
    std::array<float, 4> texCoord{};
  };

  template <typename Draw>
  static Result render(const Mesh& shape, Draw draw) {
    clearScreen();
    glColor4f(0.5f, 0.25f, 0.75f, 0.5f);
    glTexCoord4f(0.1f, 0.2f, 0.3f, 0.4f);
    draw();
    Result result;
    result.image = testing_support::readBackBuffer();
    for (int v = 0; v < shape.vertexCount; ++v) {
      const MeshVertex& vertex = shape.vertices[static_cast<std::size_t>(v)];
      result.turned.insert(result.turned.end(), {vertex.rx, vertex.ry, vertex.rz});
    }
    glGetFloatv(GL_CURRENT_COLOR, result.colour.data());
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, result.texCoord.data());
    return result;
  }

  // A pixel is four bytes and counts once however many channels differ. A pixel counts as covered
  // when the reference's RGB is non-black, and more than 5000 covered pixels are needed so that
  // two blank screens cannot pass.
  static void expectSame(const Result& reference, const Result& actual, const std::string& what) {
    ASSERT_EQ(reference.image.size(), actual.image.size());
    std::size_t differing = 0, covered = 0;
    for (std::size_t i = 0; i < reference.image.size(); i += 4) {
      if (reference.image[i] || reference.image[i + 1] || reference.image[i + 2]) ++covered;
      for (std::size_t ch = 0; ch < 4; ++ch)
        if (reference.image[i + ch] != actual.image[i + ch]) {
          ++differing;
          break;
        }
    }
    EXPECT_EQ(differing, 0u) << what << ": pixels that differ from the immediate-mode draw";
    EXPECT_GT(covered, 5000u) << what << ": the picture must show something to compare";
    // Float vectors are compared bit for bit, including the zero normals.
    EXPECT_TRUE(reference.turned == actual.turned) << what << ": turned normals";
    EXPECT_EQ(reference.colour, actual.colour) << what << ": current colour";
    EXPECT_EQ(reference.texCoord, actual.texCoord) << what << ": current texture coordinate";
  }
};

TEST_F(MeshSamePixels, ShadedTexturedSphere) {
  Sequence random;
  Mesh& shape = models[3].meshes[0];
  buildSphere(shape, random);
  ASSERT_EQ(shape.faceCount, maxFaces);
  shape.textureSlot = 9;
  shape.tintRed = 0.1f;
  shape.tintGreen = -0.2f;
  shape.tintBlue = 0.3f;
  models[3].posX = -0.5f;
  models[3].posY = 0.25f;
  models[3].posZ = 38.0f;
  // The reference gets the same model, mesh and factors as the draw under test. The factors scale
  // the spins, so the Y angle becomes 71.7 x 2 = 143.4.
  const Result reference = render(shape, [] { referenceShaded(3, 0, 1, 2, 3, true); });
  const Result actual = render(shape, [] { drawMesh(3, 0, 1, 2, 3); });
  expectSame(reference, actual, "drawMesh");
}

// Every face carries one colour, so a GL that ignores flat shading (the
// browser's emulation of the fixed pipeline interpolates) draws the same.
TEST_F(MeshSamePixels, ShadedMeshLooksTheSameWithSmoothShading) {
  Sequence random;
  Mesh& shape = models[3].meshes[0];
  buildSphere(shape, random);
  shape.textureSlot = 9;
  shape.tintRed = 0.1f;
  shape.tintGreen = -0.2f;
  shape.tintBlue = 0.3f;
  models[3].posZ = 38.0f;
  const Result reference = render(shape, [] { referenceShaded(3, 0, 1, 2, 3, true); });
  // Smooth shading is in force only for the draw under test and is set back to flat right after.
  glShadeModel(GL_SMOOTH);
  const Result actual = render(shape, [] { drawMesh(3, 0, 1, 2, 3); });
  glShadeModel(GL_FLAT);
  // Interpolating a constant may round one level off; colours interpolated
  // between corners differ by far more.
  ASSERT_EQ(reference.image.size(), actual.image.size());
  std::size_t offByMore = 0, worst = 0;
  for (std::size_t i = 0; i < reference.image.size(); ++i) {
    // The uint8 operands promote to int, so a negative difference is handled by abs.
    const std::size_t difference = static_cast<std::size_t>(std::abs(reference.image[i] - actual.image[i]));
    worst = std::max(worst, difference);
    if (difference > 1) ++offByMore;
  }
  EXPECT_EQ(offByMore, 0u) << "channels more than one level off the flat-shaded draw; worst " << worst;
}

TEST_F(MeshSamePixels, TwoSidedTexturedSoup) {
  Sequence random;
  Mesh& shape = models[0].meshes[1];
  buildSoup(shape, random, 1500);
  shape.textureSlot = 9;
  shape.tintRed = 0.4f;
  shape.tintGreen = 0.3f;
  shape.tintBlue = -0.1f;
  models[0].posZ = 40.0f;
  // The reference draws with culling off to match the two-sided draw, with factors 2, 1, 1.
  const Result reference = render(shape, [] { referenceShaded(0, 1, 2, 1, 1, false); });
  const Result actual = render(shape, [] { drawMeshTwoSided(0, 1, 2, 1, 1); });
  expectSame(reference, actual, "drawMeshTwoSided");
}

TEST_F(MeshSamePixels, UntexturedSoupWithCulling) {
  Sequence random;
  Mesh& shape = models[6].meshes[0];
  buildSoup(shape, random, 800);
  shape.textureSlot = -1;
  shape.tintRed = 0.2f;
  models[6].posZ = 42.0f;
  const Result reference = render(shape, [] { referenceShaded(6, 0, 1, 1, 2, true); });
  const Result actual = render(shape, [] { drawMesh(6, 0, 1, 1, 2); });
  expectSame(reference, actual, "untextured drawMesh");
}

TEST_F(MeshSamePixels, WireFrameWithSeveralPasses) {
  Sequence random;
  Mesh& shape = models[7].meshes[1];
  buildSphere(shape, random);
  // Additive blending makes overlapping passes sum; it is set back to GL_SRC_ALPHA, GL_ONE when
  // the test ends.
  glBlendFunc(GL_ONE, GL_ONE);
  for (int passes : {0, 3, 7}) {
    const Result reference = render(shape, [&] {
      // The matrix is reloaded inside each lambda because the wire draws multiply onto it;
      // otherwise the second render would start from the first one's rotations.
      mesh_test::loadModelview(mesh_test::translation(0.3, -0.2, -12));
      referenceWire(passes, 7, 1, 1, 1, 1);
    });
    const Result actual = render(shape, [&] {
      mesh_test::loadModelview(mesh_test::translation(0.3, -0.2, -12));
      drawWireMesh(passes, 7, 1, 1, 1, 1);
    });
    expectSame(reference, actual, "drawWireMesh passes " + std::to_string(passes));
  }
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

// Faces naming missing corners are left out of both, and the strip closes
// over the gap the same way.
TEST_F(MeshSamePixels, WireFrameOverSkippedFaces) {
  Sequence random;
  Mesh& shape = models[7].meshes[0];
  buildSoup(shape, random, 400);
  // Faces 0, 7, 14 and on up to 399 (58 of the 400) get a b index at or past vertexCount, so both
  // draws skip them.
  for (int f = 0; f < shape.faceCount; f += 7) shape.faces[static_cast<std::size_t>(f)].b = shape.vertexCount + f;
  glBlendFunc(GL_ONE, GL_ONE);
  const Result reference = render(shape, [&] {
    mesh_test::loadModelview(mesh_test::translation(0, 0, -10));
    referenceWire(1, 7, 0, 1, 2, 1);
  });
  const Result actual = render(shape, [&] {
    mesh_test::loadModelview(mesh_test::translation(0, 0, -10));
    drawWireMesh(1, 7, 0, 1, 2, 1);
  });
  expectSame(reference, actual, "drawWireMesh with skipped faces");
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

} // namespace
