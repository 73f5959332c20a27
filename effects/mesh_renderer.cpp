// Shaded and wire-frame meshes of the model store.
//
// The geometry goes to GL through client-side vertex arrays rather than one
// call per corner: on a software rasteriser the per-call cost of immediate
// mode is a large part of a frame, and the arrays give the same pixels.
// Colours and texture coordinates are computed once per vertex. A shaded
// face is drawn with corners of its own, all three in the colour of its last
// corner `c`: with flat shading GL fills a triangle with that colour anyway,
// and GL implementations that ignore flat shading (the browser's emulation
// of the fixed pipeline) then draw the same face. Indices are 16-bit, which
// every GL reads alike.
#include "effects/mesh_renderer.h"

#include <GL/gl.h>
// GL_ALIASED_LINE_WIDTH_RANGE is GL 1.2: the Windows gl.h stops at 1.1.
#include <GL/glext.h>

#include <array>
#include <cstddef>

#include "assets/model_store.h"
#include "assets/picture.h"
#include "core/demo_state.h"
#include "effects/rotate.h"

namespace {

constexpr float greyScale = 0.33333334f;
constexpr float modelDepth = 50.0f;
constexpr float wireRed = 0.1f;
constexpr float wireGreen = 0.3f;
constexpr float wireBlue = 0.1f;

static_assert(maxVertices <= 65536, "corner indices are 16-bit");

// Scratch arrays of one draw; fixed capacity, nothing allocated per frame.
std::array<GLfloat, maxVertices * 2> vertexTexCoords;
std::array<GLfloat, maxVertices * 3> vertexColours;
std::array<GLushort, maxFaces * 3> cornerIndices;
// Each face's own corners: position, texture coordinate, the face's colour.
std::array<GLfloat, maxFaces * 3 * 3> cornerPositions;
std::array<GLfloat, maxFaces * 3 * 2> cornerTexCoords;
std::array<GLfloat, maxFaces * 3 * 3> cornerColours;

// The store's counts come from data files; never trust them past the arrays.
int clampCount(std::int32_t count, int capacity) {
  if (count < 0) return 0;
  return count > capacity ? capacity : count;
}

Mesh* findMesh(int model, int mesh) {
  if (model < 0 || model >= maxModels || mesh < 0 || mesh >= maxMeshes) return nullptr;
  return &models[static_cast<std::size_t>(model)].meshes[static_cast<std::size_t>(mesh)];
}

// Lists the corners a, b, c of every face in order, leaving out a face with
// a corner outside the mesh's vertices. Returns the number of corners.
int gatherCorners(const Mesh& mesh, int vertexCount) {
  const int faceCount = clampCount(mesh.faceCount, maxFaces);
  int corners = 0;
  for (int f = 0; f < faceCount; ++f) {
    const MeshFace& face = mesh.faces[static_cast<std::size_t>(f)];
    if (face.a < 0 || face.a >= vertexCount || face.b < 0 || face.b >= vertexCount || face.c < 0 ||
        face.c >= vertexCount) {
      continue;
    }
    cornerIndices[static_cast<std::size_t>(corners++)] = static_cast<GLushort>(face.a);
    cornerIndices[static_cast<std::size_t>(corners++)] = static_cast<GLushort>(face.b);
    cornerIndices[static_cast<std::size_t>(corners++)] = static_cast<GLushort>(face.c);
  }
  return corners;
}

// Turns every vertex normal into its turned normal, as rotatePoint would,
// with the turn's sines and cosines taken once per draw, not per vertex.
void turnNormals(Mesh& mesh, int vertexCount, float angleX, float angleY, float angleZ) {
  const Turn turn = turnOf(angleX, angleY, angleZ);
  for (int v = 0; v < vertexCount; ++v) {
    MeshVertex& vertex = mesh.vertices[static_cast<std::size_t>(v)];
    float x = vertex.nx, y = vertex.ny, z = vertex.nz;
    applyTurn(turn, x, y, z);
    vertex.rx = x;
    vertex.ry = y;
    vertex.rz = z;
  }
}

// Texture coordinate and colour of every vertex from its turned normal.
void shadeVertices(const Mesh& mesh, int vertexCount) {
  for (int v = 0; v < vertexCount; ++v) {
    const MeshVertex& vertex = mesh.vertices[static_cast<std::size_t>(v)];
    const std::size_t t = static_cast<std::size_t>(v) * 2;
    vertexTexCoords[t] = vertex.rx * 0.5f + 0.5f;
    vertexTexCoords[t + 1] = vertex.ry * 0.5f + 0.5f;
    // Not clamped here: the colour left current after the draw is the
    // unclamped one, as glColor would leave it (see unshareCorners).
    const float grey = (vertex.rx + vertex.ry + vertex.rz) * greyScale;
    const std::size_t c = static_cast<std::size_t>(v) * 3;
    vertexColours[c] = grey + mesh.tintRed;
    vertexColours[c + 1] = grey + mesh.tintGreen;
    vertexColours[c + 2] = grey + mesh.tintBlue;
  }
}

float clampUnit(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

// Spreads the listed corners out into arrays of their own, each face in the
// colour of its last corner. The colour is clamped as fixed-function GL
// clamps a vertex colour; an emulation that passes it on unclamped would
// otherwise brighten the texture.
void unshareCorners(const Mesh& mesh, int corners) {
  for (int k = 0; k < corners; ++k) {
    const std::size_t corner = static_cast<std::size_t>(k);
    const std::size_t v = cornerIndices[corner];
    const std::size_t last = cornerIndices[corner - corner % 3 + 2];
    const MeshVertex& vertex = mesh.vertices[v];
    cornerPositions[corner * 3] = vertex.x;
    cornerPositions[corner * 3 + 1] = vertex.y;
    cornerPositions[corner * 3 + 2] = vertex.z;
    cornerTexCoords[corner * 2] = vertexTexCoords[v * 2];
    cornerTexCoords[corner * 2 + 1] = vertexTexCoords[v * 2 + 1];
    for (std::size_t channel = 0; channel < 3; ++channel)
      cornerColours[corner * 3 + channel] = clampUnit(vertexColours[last * 3 + channel]);
  }
}

// The wire-frames' width in a picture drawn larger than the show's, so that
// they keep their weight: the scale, within the widths the GL draws.
float wireWidth() {
  GLfloat range[2] = {1.0f, 1.0f};
  glGetFloatv(glIsEnabled(GL_LINE_SMOOTH) ? GL_SMOOTH_LINE_WIDTH_RANGE : GL_ALIASED_LINE_WIDTH_RANGE, range);
  const float width = pictureLook.lineScale;
  return width < range[0] ? range[0] : (width > range[1] ? range[1] : width);
}

void pointAtPositions(const Mesh& mesh) {
  glVertexPointer(3, GL_FLOAT, sizeof(MeshVertex), &mesh.vertices[0].x);
}

// The state every shaded mesh is drawn in: unlit, opaque, depth-tested.
void startShadedState(bool cullBackFaces) {
  glDisable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  if (cullBackFaces) {
    glEnable(GL_CULL_FACE);
  } else {
    glDisable(GL_CULL_FACE);
  }
}

// The model at its place in front of the camera, turned about x, then y,
// then z.
void placeTurnedModel(const Model& owner, float angleX, float angleY, float angleZ) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(cameraX + owner.posX, owner.posY, cameraZ + owner.posZ - modelDepth);
  glRotatef(angleX, 1.0f, 0.0f, 0.0f);
  glRotatef(angleY, 0.0f, 1.0f, 0.0f);
  glRotatef(angleZ, 0.0f, 0.0f, 1.0f);
}

// Texturing on with the mesh's picture where it names a slot, off
// otherwise. Returns whether it is textured.
bool bindMeshTexture(const Mesh& shape) {
  glDisable(GL_TEXTURE_2D);
  const bool textured = shape.textureSlot >= 0 && shape.textureSlot < textureSlotCount;
  if (textured) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textureNames[static_cast<std::size_t>(shape.textureSlot)]);
  }
  return textured;
}

// The unshared corners as triangles, in one array draw.
void drawCorners(int corners, bool textured) {
  glVertexPointer(3, GL_FLOAT, 0, cornerPositions.data());
  glColorPointer(3, GL_FLOAT, 0, cornerColours.data());
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  if (textured) {
    glTexCoordPointer(2, GL_FLOAT, 0, cornerTexCoords.data());
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  glDrawArrays(GL_TRIANGLES, 0, corners);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

// GL leaves the current colour and texture coordinate undefined after an
// array draw; set them to what the last corner gave, as a draw corner by
// corner leaves them.
void leaveLastCorner(int corners) {
  const std::size_t last = cornerIndices[static_cast<std::size_t>(corners - 1)];
  glTexCoord2f(vertexTexCoords[last * 2], vertexTexCoords[last * 2 + 1]);
  glColor3f(vertexColours[last * 3], vertexColours[last * 3 + 1], vertexColours[last * 3 + 2]);
}

void drawShadedMesh(int model, int mesh, float factorX, float factorY, float factorZ, bool cullBackFaces) {
  startShadedState(cullBackFaces);
  Mesh* found = findMesh(model, mesh);
  if (found == nullptr) return;
  Mesh& shape = *found;
  const float angleX = spinX * factorX;
  const float angleY = spinY * factorY;
  const float angleZ = spinZ * factorZ;
  placeTurnedModel(models[static_cast<std::size_t>(model)], angleX, angleY, angleZ);
  const bool textured = bindMeshTexture(shape);

  // Unseen, the draw leaves the state and the matrix it would leave; the
  // turned normals and the corners are made afresh by every drawn frame.
  if (unseenFrame) return;
  const int vertexCount = clampCount(shape.vertexCount, maxVertices);
  turnNormals(shape, vertexCount, angleX, angleY, angleZ);
  const int corners = gatherCorners(shape, vertexCount);
  if (corners == 0) {
    // One glColor3f(1, 1, 1) opens the primitive; it is the current colour
    // that an empty mesh leaves.
    glColor3f(1.0f, 1.0f, 1.0f);
    return;
  }
  shadeVertices(shape, vertexCount);
  unshareCorners(shape, corners);
  drawCorners(corners, textured);
  leaveLastCorner(corners);
}

} // namespace

void drawMesh(int model, int mesh, float factorX, float factorY, float factorZ) {
  drawShadedMesh(model, mesh, factorX, factorY, factorZ, true);
}

void drawMeshTwoSided(int model, int mesh, float factorX, float factorY, float factorZ) {
  drawShadedMesh(model, mesh, factorX, factorY, factorZ, false);
}

void drawWireMesh(int passes, int model, int mesh, float factorX, float factorY, float factorZ) {
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);

  const Mesh* shape = findMesh(model, mesh);
  if (passes >= 0 && shape != nullptr) {
    // One strip through all faces: every face's edges a-b and b-c, and a
    // joining segment from each face's c to the next face's a.
    // Unseen, only the turns are taken: they add up in the matrix.
    const int corners = unseenFrame ? 0 : gatherCorners(*shape, clampCount(shape->vertexCount, maxVertices));
    const float angleX = spinX * factorX;
    const float angleY = spinY * factorY;
    const float angleZ = spinZ * factorZ;
    glMatrixMode(GL_MODELVIEW);
    // The show's own width is GL's default; only another look sets one.
    const bool widened = pictureLook.lineScale != 1.0f;
    if (widened) glLineWidth(wireWidth());
    pointAtPositions(*shape);
    glEnableClientState(GL_VERTEX_ARRAY);
    for (int pass = 0; pass <= passes; ++pass) {
      // The matrix is never reset: pass k shows the mesh turned k times.
      glRotatef(angleX, 1.0f, 0.0f, 0.0f);
      glRotatef(angleY, 0.0f, 1.0f, 0.0f);
      glRotatef(angleZ, 0.0f, 0.0f, 1.0f);
      glColor3f(wireRed, wireGreen, wireBlue);
      if (corners > 0) glDrawElements(GL_LINE_STRIP, corners, GL_UNSIGNED_SHORT, cornerIndices.data());
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    if (widened) glLineWidth(1.0f);
  }

  glEnable(GL_TEXTURE_2D);
}

void drawGroupA() {
  drawMeshTwoSided(0, 0, 1.0f, 2.0f, 3.0f);
  drawMeshTwoSided(0, 1, 1.0f, 2.0f, 3.0f);
}

void drawGroupB() { drawMesh(1, 0, 1.0f, 2.0f, 3.0f); }

void drawGroupC() {
  drawMesh(2, 0, 2.0f, 1.0f, 1.0f);
  drawMesh(3, 0, 1.0f, 1.0f, 3.0f);
  drawMesh(4, 0, 1.0f, 2.0f, 1.0f);
  drawMesh(5, 0, 3.0f, 1.0f, 1.0f);
  drawMesh(6, 0, 1.0f, 1.0f, 2.0f);
}
