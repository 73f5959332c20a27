// The mesh renderer on a real GL context: colours, culling, texture
// coordinates, wire frames, the state and matrix each draw leaves, the model
// groups, and meshes whose data would lead outside the store.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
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
using mesh_test::Matrix;
using mesh_test::toPixel;

// Eye distance of the test meshes: the camera z is 0 and a model at
// posZ 45 lands 5 units in front of the eye.
constexpr float meshPosZ = 45.0f;
// The placement the shaded-draw test checks puts a model at z = cameraZ + posZ - 50, so with
// cameraZ 0 and meshPosZ 45 the mesh sits at -5. pixelAt and litNear project with this depth, so
// changing meshPosZ without changing this value moves every pixel lookup off the drawn shapes.
constexpr double eyeDistance = 5.0;

using Pixel = std::array<std::uint8_t, 4>;

// Fixture for every test below: a live GL window, the demo state reset, the camera at the origin,
// no spin, empty models and cleared buffers. Every expected matrix, turned normal and pixel below
// assumes these starting values unless a test overrides them.
class MeshRenderer : public ::testing::Test {
protected:
  // The camera and spins are zeroed here as well as by the reset, because the pixel and matrix
  // expectations take zero for granted whenever a test leaves them alone.
  void SetUp() override {
    testing_support::ensureGlWindow();
    resetDemoState();
    cameraX = 0.0f;
    cameraZ = 0.0f;
    spinX = spinY = spinZ = 0.0f;
    clearModels();
    clearScreen();
  }

  void TearDown() override {
    clearModels();
    resetDemoState();
    // Deletes each texture a test created in the shared textureNames table and zeroes the slot, so
    // the next test does not bind or delete a name that no longer exists.
    for (std::size_t slot = 0; slot < textureNames.size(); ++slot) {
      if (textureNames[slot] != 0) glDeleteTextures(1, &textureNames[slot]);
      textureNames[slot] = 0;
    }
  }

  // Black colour and a cleared depth buffer, so that screenBlack and litNear count any non-black
  // pixel as something the test drew.
  static void clearScreen() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  // A mesh of model slot `model` placed eyeDistance in front of the eye.
  static Mesh& freshMesh(int model, int mesh, float tintR = 1, float tintG = 1, float tintB = 1) {
    // Places the owning model 5 units in front of the eye and raises meshCount only when it is too
    // low. For example, freshMesh(0, 1) on an empty model 0 sets meshCount to 2, and later calls
    // for mesh 0 keep it at 2. Slot -1 makes the mesh untextured.
    Model& owner = models[static_cast<std::size_t>(model)];
    owner.posZ = meshPosZ;
    if (owner.meshCount <= mesh) owner.meshCount = mesh + 1;
    Mesh& shape = owner.meshes[static_cast<std::size_t>(mesh)];
    shape.textureSlot = -1;
    shape.tintRed = tintR;
    shape.tintGreen = tintG;
    shape.tintBlue = tintB;
    return shape;
  }

  // Projects a model-space point at the test depth to a window pixel and reads that single pixel.
  // It is used where a whole face has one colour, so no neighbourhood search is needed.
  static Pixel pixelAt(double x, double y) {
    const auto p = toPixel(x, y, eyeDistance);
    return testing_support::readPixel(p[0], p[1]);
  }

  // Any non-black pixel within `radius` of where (x, y) lands.
  static bool litNear(double x, double y, double depth = eyeDistance, int radius = 2) {
    // Searches a (2r+1) by (2r+1) square around the projected point, 25 pixels for the default
    // radius 2. This absorbs rounding in where thin wire lines and triangle edges rasterise. Alpha
    // is ignored.
    const auto p = toPixel(x, y, depth);
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx) {
        const Pixel px = testing_support::readPixel(p[0] + dx, p[1] + dy);
        if (px[0] || px[1] || px[2]) return true;
      }
    return false;
  }

  static bool screenBlack() {
    // Reads the whole back buffer as RGBA and steps four bytes per pixel, checking only red, green
    // and blue, because the clear sets alpha to 1.
    const std::vector<std::uint8_t> image = testing_support::readBackBuffer();
    for (std::size_t i = 0; i < image.size(); i += 4)
      if (image[i] || image[i + 1] || image[i + 2]) return false;
    return true;
  }

  // GL_CURRENT_COLOR holds the last colour the renderer issued, so tests can tell which corner's
  // glColor came last.
  static std::array<float, 4> currentColour() {
    std::array<float, 4> c{};
    glGetFloatv(GL_CURRENT_COLOR, c.data());
    return c;
  }

  // Every draw in this renderer must leave the vertex, colour, texture coordinate and normal
  // arrays disabled, whatever it used internally.
  static void expectClientArraysOff() {
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
  }

  // Compares all 16 matrix elements with a 1e-4 tolerance and names the element in the failure,
  // since angles such as 600 degrees carry float error.
  static void expectMatrixNear(const Matrix& actual, const Matrix& expected, const std::string& what) {
    for (std::size_t i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4) << what << " element " << i;
  }
};

void expectChannel(std::uint8_t actual, float expected, const char* channel, const std::string& name) {
  // Clamps to [0, 1] as the framebuffer stores colours, then allows one unit of rounding. For
  // example, 1.5 is expected as 255 and -0.23 as 0.
  const float clamped = expected < 0.0f ? 0.0f : (expected > 1.0f ? 1.0f : expected);
  EXPECT_NEAR(actual, clamped * 255.0f, 1.0) << name << " " << channel;
}

// --- Colours ---------------------------------------------------------------

struct CornerColourCase {
  const char* name;
  // The normal of corner c, whose grey level is the mean of its components; the tint is added to
  // that grey per channel.
  float normalC[3];
  float tint[3];
};

// Each case below runs as its own test on a fresh fixture.
class MeshCornerColour : public MeshRenderer, public ::testing::WithParamInterface<CornerColourCase> {};

// The corners a and b get grey levels 0 and 0.2; the fill must be c's colour.
TEST_P(MeshCornerColour, TriangleTakesTheColourOfItsLastCorner) {
  const CornerColourCase& c = GetParam();
  Mesh& shape = freshMesh(0, 0, c.tint[0], c.tint[1], c.tint[2]);
  addVertex(shape, -1.5f, -1.5f, 0, 0, 0, 0);
  addVertex(shape, 1.5f, -1.5f, 0, 0.2f, 0.2f, 0.2f);
  addVertex(shape, 0, 1.5f, 0, c.normalC[0], c.normalC[1], c.normalC[2]);
  addFace(shape, 0, 1, 2);
  drawMesh(0, 0, 1, 1, 1);

  // Worked case grey_0_4_plus_tint: grey = 1.2 * 0.33333334 = 0.4, so expected = {0.5, 0.4, 0.7}.
  // For below_zero_shows_black, grey is -1/3 and every channel stays below zero, so the pixel is
  // black. For above_one_saturates, expected is {1.5, 1, 0.1}, stored as 255, 255 and about 26.
  const float grey = (c.normalC[0] + c.normalC[1] + c.normalC[2]) * 0.33333334f;
  const float expected[3] = {grey + c.tint[0], grey + c.tint[1], grey + c.tint[2]};
  // Points near each corner and inside the face. Corners a and b have grey 0 and 0.2, so every
  // point showing c's colour proves the face is flat-shaded by its last corner and not
  // interpolated.
  const double inside[][2] = {{0, -0.5}, {-1.0, -1.3}, {1.0, -1.3}, {0, 1.0}};
  for (const auto& point : inside) {
    const Pixel px = pixelAt(point[0], point[1]);
    const std::string where = std::string(c.name) + " at " + std::to_string(point[0]) + "," + std::to_string(point[1]);
    expectChannel(px[0], expected[0], "red", where);
    expectChannel(px[1], expected[1], "green", where);
    expectChannel(px[2], expected[2], "blue", where);
  }
  // The colour left current is c's, unclamped, as the last glColor gives it.
  const auto colour = currentColour();
  // The raw sums are expected here, without the framebuffer's clamping: for example, 1.5 red in
  // the saturating case.
  EXPECT_FLOAT_EQ(colour[0], expected[0]);
  EXPECT_FLOAT_EQ(colour[1], expected[1]);
  EXPECT_FLOAT_EQ(colour[2], expected[2]);
  EXPECT_FLOAT_EQ(colour[3], 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeshCornerColour,
    ::testing::Values(CornerColourCase{"grey_0_4_plus_tint", {0.4f, 0.4f, 0.4f}, {0.1f, 0.0f, 0.3f}},
                      CornerColourCase{"unit_z_red_tint", {0, 0, 1}, {0.2f, 0, 0}},
                      CornerColourCase{"zero_normal_is_the_tint", {0, 0, 0}, {0.25f, 0.5f, 0.75f}},
                      CornerColourCase{"below_zero_shows_black", {0, 0, -1}, {0.1f, 0.2f, 0.05f}},
                      CornerColourCase{"above_one_saturates", {1, 1, 1}, {0.5f, 0.0f, -0.9f}}),
    [](const ::testing::TestParamInfo<CornerColourCase>& info) { return std::string(info.param.name); });

// --- Culling ----------------------------------------------------------------

struct CullCase {
  const char* name;
  bool twoSided;
  // clockwise means the face is listed as 0, 2, 1, which winds clockwise on screen for these
  // corner positions.
  bool clockwise;
  bool drawn;
};

class MeshCulling : public MeshRenderer, public ::testing::WithParamInterface<CullCase> {};

TEST_P(MeshCulling, BackFacesOnlyInTheTwoSidedDraw) {
  const CullCase& c = GetParam();
  Mesh& shape = freshMesh(0, 0);
  addVertex(shape, -1.5f, -1.5f, 0, 0, 0, 0);
  addVertex(shape, 1.5f, -1.5f, 0, 0, 0, 0);
  addVertex(shape, 0, 1.5f, 0, 0, 0, 0);
  // As 0, 1, 2 the corners run lower left, lower right, top: counter-clockwise from the eye, so
  // front-facing under GL's default front face.
  if (c.clockwise) {
    addFace(shape, 0, 2, 1);
  } else {
    addFace(shape, 0, 1, 2);
  }
  // Culling is set to the opposite of what each draw is expected to leave, so the state check
  // after the draw shows the draw itself changed it: drawMesh turns it on and drawMeshTwoSided
  // turns it off.
  glDisable(GL_CULL_FACE);
  if (c.twoSided) glEnable(GL_CULL_FACE);
  if (c.twoSided) {
    drawMeshTwoSided(0, 0, 1, 1, 1);
  } else {
    drawMesh(0, 0, 1, 1, 1);
  }
  EXPECT_EQ(litNear(0, -0.5), c.drawn);
  EXPECT_EQ(glIsEnabled(GL_CULL_FACE) == GL_TRUE, !c.twoSided);
  GLint mode = 0;
  // Whatever the draw does with culling, the cull mode stays GL_BACK.
  glGetIntegerv(GL_CULL_FACE_MODE, &mode);
  EXPECT_EQ(mode, GL_BACK);
}

INSTANTIATE_TEST_SUITE_P(Cases, MeshCulling,
                         ::testing::Values(CullCase{"culled_counter_clockwise", false, false, true},
                                           CullCase{"culled_clockwise", false, true, false},
                                           CullCase{"two_sided_counter_clockwise", true, false, true},
                                           CullCase{"two_sided_clockwise", true, true, true}),
                         [](const ::testing::TestParamInfo<CullCase>& info) { return std::string(info.param.name); });

// --- Texturing ----------------------------------------------------------------

// 2 x 2 texels: red lower left, green lower right, blue upper left, white
// upper right, so each quarter of texture space has its own colour.
GLuint makeQuarterTexture() {
  // Four RGBA texels, bottom row first in GL texture space. With texture coordinates s = x * 0.5 +
  // 0.5 and t = y * 0.5 + 0.5 of the turned normal, a normal's x and y signs choose the quarter.
  return mesh_test::makeTexture(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
}

struct TexelCase {
  const char* name;
  float normal[3];
  float spin[3];
  // The factors multiply spinX, spinY and spinZ into the turn angles, as drawMeshTwoSided receives
  // them.
  float factor[3];
  std::uint8_t rgb[3];
};

class MeshTexCoords : public MeshRenderer, public ::testing::WithParamInterface<TexelCase> {};

// A cube whose corners all share one normal shows one texel everywhere, the
// one its turned normal picks; the cube covers the screen centre however it
// turns. A tint of 2 makes the colour white, so the texel shows unchanged.
TEST_P(MeshTexCoords, FollowTheTurnedNormals) {
  const TexelCase& c = GetParam();
  textureNames[7] = makeQuarterTexture();
  Mesh& shape = freshMesh(0, 0, 2, 2, 2);
  shape.textureSlot = 7;
  // Bit 0 of the corner number chooses x, bit 1 chooses y and bit 2 chooses z, so corner 5 is (1,
  // -1, 1).
  for (int corner = 0; corner < 8; ++corner)
    addVertex(shape, (corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f,
              c.normal[0], c.normal[1], c.normal[2]);
  // Each side is a quad of those corners split into two triangles. The draw is two-sided, so their
  // winding does not matter.
  const int sides[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (const auto& side : sides) {
    addFace(shape, side[0], side[1], side[2]);
    addFace(shape, side[0], side[2], side[3]);
  }
  spinX = c.spin[0];
  spinY = c.spin[1];
  spinZ = c.spin[2];
  drawMeshTwoSided(0, 0, c.factor[0], c.factor[1], c.factor[2]);

  // Exact equality is possible because every corner has the same normal, so every fragment gets
  // the same texture coordinate. For example, the unturned (0.5, 0.5, 0) gives s = t = 0.75, the
  // upper right white texel. A z quarter turn moves it to (-0.5, 0.5), giving s 0.25, t 0.75,
  // blue.
  const Pixel centre = testing_support::readPixel(320, 240);
  EXPECT_EQ(centre[0], c.rgb[0]) << c.name;
  EXPECT_EQ(centre[1], c.rgb[1]) << c.name;
  EXPECT_EQ(centre[2], c.rgb[2]) << c.name;
  // A textured draw leaves texturing on, with the mesh's slot texture still bound.
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), textureNames[7]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeshTexCoords,
    ::testing::Values(
        TexelCase{"unturned_upper_right", {0.5f, 0.5f, 0}, {0, 0, 0}, {1, 1, 1}, {255, 255, 255}},
        TexelCase{"z_quarter_turn_upper_left", {0.5f, 0.5f, 0}, {0, 0, 90}, {1, 1, 1}, {0, 0, 255}},
        TexelCase{"factor_doubles_z", {0.5f, 0.5f, 0}, {0, 0, 45}, {1, 1, 2}, {0, 0, 255}},
        // x is turned first and z last: (.5, -.5, .5) -> (.5, -.5, -.5) -> (.5, .5, -.5).
        // The other order would reach (.5, -.5, .5) and show green.
        TexelCase{"x_then_z_upper_right", {0.5f, -0.5f, 0.5f}, {90, 0, 90}, {1, 1, 1}, {255, 255, 255}},
        TexelCase{"unturned_lower_right", {0.5f, -0.5f, 0.5f}, {0, 0, 0}, {1, 1, 1}, {0, 255, 0}},
        TexelCase{"y_half_turn_lower_left", {0.5f, -0.5f, 0.5f}, {0, 180, 0}, {1, 1, 1}, {255, 0, 0}}),
    [](const ::testing::TestParamInfo<TexelCase>& info) { return std::string(info.param.name); });

// Corners with different normals: the texture coordinates run across the
// triangle while the colour stays flat.
TEST_F(MeshRenderer, TextureCoordinatesAreInterpolatedAcrossTheFace) {
  textureNames[3] = makeQuarterTexture();
  Mesh& shape = freshMesh(0, 0, 2, 2, 2);
  shape.textureSlot = 3;
  // Left corners have normal x -0.5 (s 0.25) and right corners x 0.5 (s 0.75). Every corner has y
  // 0.5 (t 0.75) and grey 1/3 + 2, which clamps to white, so only s varies across the quad.
  addVertex(shape, -2, -1.5f, 0, -0.5f, 0.5f, 0);
  addVertex(shape, 2, -1.5f, 0, 0.5f, 0.5f, 0);
  addVertex(shape, 2, 1.5f, 0, 0.5f, 0.5f, 0);
  addVertex(shape, -2, 1.5f, 0, -0.5f, 0.5f, 0);
  addFace(shape, 0, 1, 2);
  addFace(shape, 0, 2, 3);
  drawMesh(0, 0, 1, 1, 1);
  // (-1, 0.3) lies above the diagonal from (-2, -1.5) to (2, 1.5), in face 0, 2, 3. Its s is
  // interpolated as 0.25 + (1/4) * 0.5 = 0.375, in the blue left column. The right point likewise
  // gets 0.625, in the white column.
  const Pixel left = pixelAt(-1.0, 0.3);
  const Pixel right = pixelAt(1.0, -0.3);
  EXPECT_EQ((Pixel{left[0], left[1], left[2], 0}), (Pixel{0, 0, 255, 0})); // s 0.375: blue
  EXPECT_EQ((Pixel{right[0], right[1], right[2], 0}), (Pixel{255, 255, 255, 0})); // s 0.625: white
}

struct TextureStateCase {
  const char* name;
  int slot;
  bool enabledBefore;
  bool enabledAfter;
};

class MeshTextureState : public MeshRenderer, public ::testing::WithParamInterface<TextureStateCase> {};

TEST_P(MeshTextureState, TexturingFollowsTheMesh) {
  const TextureStateCase& c = GetParam();
  textureNames[4] = makeQuarterTexture();
  // A second texture is bound before the draw, so the binding afterwards shows whether the draw
  // bound slot 4's texture or left the binding alone.
  const GLuint other = makeQuarterTexture(); // bound before the draw
  Mesh& shape = freshMesh(2, 1);
  shape.textureSlot = c.slot;
  addVertex(shape, -1, -1, 0, 0, 0, 1);
  addVertex(shape, 1, -1, 0, 0, 0, 1);
  addVertex(shape, 0, 1, 0, 0, 0, 1);
  addFace(shape, 0, 1, 2);
  glBindTexture(GL_TEXTURE_2D, other);
  // Texturing is preset to the opposite of some cases' expected result, so the check after the
  // draw reflects the draw's choice.
  if (c.enabledBefore) {
    glEnable(GL_TEXTURE_2D);
  } else {
    glDisable(GL_TEXTURE_2D);
  }
  drawMesh(2, 1, 1, 1, 1);
  EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D) == GL_TRUE, c.enabledAfter);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  // A draw without a usable slot leaves the earlier binding in place.
  EXPECT_EQ(static_cast<GLuint>(bound), c.enabledAfter ? textureNames[4] : other);
  // The triangle is drawn in every case, including slots outside the table; only the texturing
  // differs.
  EXPECT_TRUE(litNear(0, -0.3));
  glDeleteTextures(1, &other);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeshTextureState,
    ::testing::Values(TextureStateCase{"textured_from_disabled", 4, false, true},
                      TextureStateCase{"untextured_from_enabled", -1, true, false},
                      TextureStateCase{"untextured_from_disabled", -1, false, false},
                      // A slot past the table is drawn untextured rather than read.
                      TextureStateCase{"slot_past_the_table", textureSlotCount, true, false},
                      TextureStateCase{"slot_far_past_the_table", 100000, true, false},
                      TextureStateCase{"negative_slot", -7, true, false}),
    [](const ::testing::TestParamInfo<TextureStateCase>& info) { return std::string(info.param.name); });

// --- State and matrix of the shaded draw --------------------------------------

TEST_F(MeshRenderer, ShadedDrawLeavesStatePlacementAndTurnedNormals) {
  textureNames[2] = makeQuarterTexture();
  Model& owner = models[4];
  Mesh& shape = freshMesh(4, 3, 0.1f, -0.2f, 0.3f);
  owner.posX = 0.25f;
  owner.posY = -0.5f;
  owner.posZ = 40.0f;
  shape.textureSlot = 2;
  // Normals of varied directions, so any difference in turning order or angle shows up in the
  // exact comparison below.
  const float normals[][3] = {{0, 0, 1}, {0.6f, -0.8f, 0}, {0.267f, 0.534f, 0.801f}, {-1, 0, 0}};
  addVertex(shape, -1, -1, 0, normals[0][0], normals[0][1], normals[0][2]);
  addVertex(shape, 1, -1, 0, normals[1][0], normals[1][1], normals[1][2]);
  addVertex(shape, 0, 1, 0, normals[2][0], normals[2][1], normals[2][2]);
  addVertex(shape, 0, 0, 1, normals[3][0], normals[3][1], normals[3][2]);
  addFace(shape, 0, 1, 2);
  // Listed as 3, 2, 1, so vertex 1 is the last corner of the last face and sets the colour and
  // texture coordinate left current.
  addFace(shape, 3, 2, 1); // last corner: vertex 1
  cameraX = 0.75f;
  cameraZ = -1.5f;
  spinX = 12.5f;
  spinY = -40.0f;
  spinZ = 200.0f;

  // Every state is set to the opposite of what the draw must leave. The glTranslatef(3, 3, 3) does
  // not appear in the expected matrix, which shows that drawMesh loads its own modelview rather
  // than multiplying onto the current one.
  glEnable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_TEXTURE_2D);
  glLoadIdentity();
  glTranslatef(3, 3, 3);
  drawMesh(4, 3, 2, 0.5f, 3);

  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  expectClientArraysOff();

  // With factors 2, 0.5 and 3 the angles are 25, -20 and 600 degrees. The translation is (0.75 +
  // 0.25, -0.5, -1.5 + 40 - 50) = (1, -0.5, -11.5).
  const float ax = spinX * 2, ay = spinY * 0.5f, az = spinZ * 3;
  expectMatrixNear(mesh_test::currentModelview(),
                   mesh_test::multiply(mesh_test::translation(0.75 + 0.25, -0.5, -1.5 + 40.0 - 50.0),
                                       mesh_test::turnXYZ(ax, ay, az)),
                   "placement and turn");

  // Every turned normal is rotatePoint's result, to the bit.
  for (int v = 0; v < shape.vertexCount; ++v) {
    float x = normals[v][0], y = normals[v][1], z = normals[v][2];
    rotatePoint(x, y, z, ax, ay, az);
    // Exact float equality, so the renderer must turn normals with rotatePoint and these same
    // angles, not with a rebuilt matrix.
    EXPECT_EQ(shape.vertices[static_cast<std::size_t>(v)].rx, x) << v;
    EXPECT_EQ(shape.vertices[static_cast<std::size_t>(v)].ry, y) << v;
    EXPECT_EQ(shape.vertices[static_cast<std::size_t>(v)].rz, z) << v;
  }
  // Colour and texture coordinate left current: the last corner's.
  const MeshVertex& last = shape.vertices[1];
  const float grey = (last.rx + last.ry + last.rz) * 0.33333334f;
  const auto colour = currentColour();
  EXPECT_FLOAT_EQ(colour[0], grey + 0.1f);
  EXPECT_FLOAT_EQ(colour[1], grey - 0.2f);
  EXPECT_FLOAT_EQ(colour[2], grey + 0.3f);
  std::array<float, 4> texCoord{};
  glGetFloatv(GL_CURRENT_TEXTURE_COORDS, texCoord.data());
  // The texture coordinate is the turned normal mapped from [-1, 1] to [0, 1], the mapping the
  // texel cases rely on.
  EXPECT_FLOAT_EQ(texCoord[0], last.rx * 0.5f + 0.5f);
  EXPECT_FLOAT_EQ(texCoord[1], last.ry * 0.5f + 0.5f);
}

// The mesh is untextured (slot -1), so texturing ends off. Culling ends off even though it was on
// before.
TEST_F(MeshRenderer, TwoSidedDrawLeavesCullingOff) {
  Mesh& shape = freshMesh(0, 1);
  addVertex(shape, -1, -1, 0, 0, 0, 1);
  addVertex(shape, 1, -1, 0, 0, 0, 1);
  addVertex(shape, 0, 1, 0, 0, 0, 1);
  addFace(shape, 0, 1, 2);
  glEnable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  drawMeshTwoSided(0, 1, 1, 1, 1);
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  expectClientArraysOff();
}

// --- Wire frames --------------------------------------------------------------

class WireMeshPasses : public MeshRenderer, public ::testing::WithParamInterface<int> {};

// Whatever matrix is current, every pass multiplies the three turns onto it.
TEST_P(WireMeshPasses, MatrixGainsTheTurnsOfEveryPass) {
  // Each value n makes n + 1 passes: -1 makes none and leaves the matrix unchanged, while 7 makes
  // eight.
  const int passes = GetParam();
  Mesh& shape = freshMesh(7, 2);
  addVertex(shape, -1, 0, 0, 0, 0, 0);
  addVertex(shape, 1, 0, 0, 0, 0, 0);
  addVertex(shape, 0, 1, 0, 0, 0, 0);
  addFace(shape, 0, 1, 2);
  spinX = 10;
  spinY = 20;
  spinZ = 30;
  // A non-identity start matrix shows that the wire draw multiplies onto whatever is current and
  // leaves the product behind, unlike drawMesh.
  const Matrix start = mesh_test::multiply(mesh_test::translation(0.5, -0.25, -7), mesh_test::axisRotation(15, 1));
  mesh_test::loadModelview(start);
  drawWireMesh(passes, 7, 2, 1, 2, 0.5f);
  Matrix expected = start;
  // Factors 1, 2 and 0.5 turn spins 10, 20 and 30 into the angles 10, 40 and 15 of every pass.
  for (int pass = 0; pass <= passes; ++pass) expected = mesh_test::multiply(expected, mesh_test::turnXYZ(10, 40, 15));
  expectMatrixNear(mesh_test::currentModelview(), expected, "passes " + std::to_string(passes));
}

INSTANTIATE_TEST_SUITE_P(Passes, WireMeshPasses, ::testing::Values(-1, 0, 1, 7));

TEST_F(MeshRenderer, SecondWireDrawStartsFromTheMatrixTheFirstLeft) {
  Mesh& shape = freshMesh(1, 0);
  addVertex(shape, -1, 0, 0, 0, 0, 0);
  addVertex(shape, 1, 0, 0, 0, 0, 0);
  // A degenerate face is enough here, because only the matrix is checked.
  addFace(shape, 0, 1, 1);
  spinX = -25;
  spinY = 5;
  spinZ = 60;
  const Matrix start = mesh_test::translation(0, 0, -6);
  mesh_test::loadModelview(start);
  drawWireMesh(0, 1, 0, 1, 1, 1);
  drawWireMesh(2, 1, 0, 1, 1, 1);
  Matrix expected = start;
  // One pass from the first call and three from the second make four turns, all multiplied onto
  // the start matrix.
  for (int pass = 0; pass < 4; ++pass) expected = mesh_test::multiply(expected, mesh_test::turnXYZ(-25, 5, 60));
  expectMatrixNear(mesh_test::currentModelview(), expected, "two calls");
}

struct WireStateCase {
  const char* name;
  int passes;
  bool setsColour;
};

class WireMeshState : public MeshRenderer, public ::testing::WithParamInterface<WireStateCase> {};

TEST_P(WireMeshState, LeavesTheWireFrameState) {
  const WireStateCase& c = GetParam();
  Mesh& shape = freshMesh(1, 0);
  addVertex(shape, -1, 0, 0, 0, 0, 0);
  addVertex(shape, 1, 0, 0, 0, 0, 0);
  addFace(shape, 0, 1, 0);
  // Each state is the opposite of what the wire draw leaves, so every expectation tests the draw.
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glColor4f(0.9f, 0.8f, 0.7f, 0.6f);
  mesh_test::loadModelview(mesh_test::translation(0, 0, -5));
  drawWireMesh(c.passes, 1, 0, 1, 1, 1);
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
  expectClientArraysOff();
  const auto colour = currentColour();
  // The wire colour 0.1, 0.3, 0.1 is issued only when at least one pass runs. With passes -1 the
  // preset colour stays current; its red and alpha identify it.
  if (c.setsColour) {
    EXPECT_FLOAT_EQ(colour[0], 0.1f);
    EXPECT_FLOAT_EQ(colour[1], 0.3f);
    EXPECT_FLOAT_EQ(colour[2], 0.1f);
    EXPECT_FLOAT_EQ(colour[3], 1.0f);
  } else {
    EXPECT_FLOAT_EQ(colour[0], 0.9f);
    EXPECT_FLOAT_EQ(colour[3], 0.6f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WireMeshState,
                         ::testing::Values(WireStateCase{"no_pass", -1, false}, WireStateCase{"one_pass", 0, true},
                                           WireStateCase{"eight_passes", 7, true}),
                         [](const ::testing::TestParamInfo<WireStateCase>& info) {
                           return std::string(info.param.name);
                         });

// With no turn every pass lands on the same pixels, and additive blending
// counts them: a line pixel shows the wire colour times the number of passes.
TEST_F(MeshRenderer, WirePassesAddUpOnTheSamePixels) {
  Mesh& shape = freshMesh(1, 0);
  addVertex(shape, -1.5f, -1, 0, 0, 0, 0);
  addVertex(shape, 1.5f, -1, 0, 0, 0, 0);
  addVertex(shape, 1.5f, 1, 0, 0, 0, 0);
  addFace(shape, 0, 1, 2);
  // Additive blending with ONE, ONE, so overlapping passes sum their colours.
  glBlendFunc(GL_ONE, GL_ONE);

  // The brightest pixel of the column through the middle of edge a-b.
  auto lineColour = []() {
    const auto p = toPixel(0, -1, eyeDistance);
    Pixel best{};
    for (int y = p[1] - 4; y <= p[1] + 4; ++y) {
      const Pixel px = testing_support::readPixel(p[0], y);
      // The row with the most green across a 9-pixel column is taken as the line, because green is
      // the wire's strongest channel.
      if (px[1] > best[1]) best = px;
    }
    return best;
  };

  Pixel single{};
  for (int passes : {-1, 0, 2, 7}) {
    clearScreen();
    mesh_test::loadModelview(mesh_test::translation(0, 0, -eyeDistance));
    drawWireMesh(passes, 1, 0, 1, 1, 1);
    const Pixel px = lineColour();
    if (passes < 0) {
      EXPECT_TRUE(screenBlack()) << "passes -1 draws nothing";
      continue;
    }
    if (passes == 0) {
      single = px;
      EXPECT_NEAR(px[0], 0.1 * 255, 1.0);
      EXPECT_NEAR(px[1], 0.3 * 255, 1.0);
      EXPECT_NEAR(px[2], 0.1 * 255, 1.0);
      continue;
    }
    // Worked numbers: one pass gives green of about 76. Passes 2 means three passes, about 229.
    // Passes 7 means eight passes, 612, clamped to 255. The tolerance grows with the count because
    // each pass can round by one.
    const int count = passes + 1;
    for (int ch = 0; ch < 3; ++ch) {
      const int expected = std::min(255, count * single[static_cast<std::size_t>(ch)]);
      EXPECT_NEAR(px[static_cast<std::size_t>(ch)], expected, count) << "passes " << passes << " channel " << ch;
    }
  }
  // Puts back the source-alpha additive blend that the other tests here also restore.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

// One strip through all faces: edges a-b and b-c, a joining segment from a
// face's c to the next face's a, and no closing edge c-a.
TEST_F(MeshRenderer, WireStripRunsThroughAllFaces) {
  Mesh& shape = freshMesh(1, 0);
  addVertex(shape, -2, -1, 0, 0, 0, 0); // a of face 0
  addVertex(shape, -1, -1, 0, 0, 0, 0);
  addVertex(shape, -1, 1, 0, 0, 0, 0); // c of face 0
  addVertex(shape, 1, 1, 0, 0, 0, 0);  // a of face 1
  addVertex(shape, 2, 1, 0, 0, 0, 0);
  addVertex(shape, 2, -1, 0, 0, 0, 0); // c of face 1
  addFace(shape, 0, 1, 2);
  addFace(shape, 3, 4, 5);
  glBlendFunc(GL_ONE, GL_ONE);
  mesh_test::loadModelview(mesh_test::translation(0, 0, -eyeDistance));
  drawWireMesh(0, 1, 0, 1, 1, 1);
  // Midpoints of the drawn edges: a-b of face 0 at (-1.5, -1), b-c at (-1, 0), and the joining
  // segment from c (-1, 1) to the next a (1, 1) at (0, 1).
  EXPECT_TRUE(litNear(-1.5, -1)) << "face 0 edge a-b";
  EXPECT_TRUE(litNear(-1, 0)) << "face 0 edge b-c";
  EXPECT_TRUE(litNear(0, 1)) << "joining segment c-a";
  EXPECT_TRUE(litNear(1.5, 1)) << "face 1 edge a-b";
  EXPECT_TRUE(litNear(2, 0)) << "face 1 edge b-c";
  // Midpoints of the c-to-a edges, (-1.5, 0) and (1.5, 0), which a strip without closing edges
  // leaves dark.
  EXPECT_FALSE(litNear(-1.5, 0)) << "face 0 closing edge";
  EXPECT_FALSE(litNear(1.5, 0)) << "face 1 closing edge";
  // The camera and the model's position are not applied.
  models[1].posX = 100;
  cameraX = 100;
  clearScreen();
  mesh_test::loadModelview(mesh_test::translation(0, 0, -eyeDistance));
  drawWireMesh(0, 1, 0, 1, 1, 1);
  EXPECT_TRUE(litNear(0, 1));
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

// --- Groups -------------------------------------------------------------------

struct MeshCall {
  int model, mesh;
  // The factors a group is expected to pass for this model and mesh.
  float factor[3];
};

struct GroupCase {
  const char* name;
  void (*draw)();
  std::vector<MeshCall> calls;
  // Whether the group leaves face culling on.
  bool cullAfter;
};

class MeshGroups : public MeshRenderer, public ::testing::WithParamInterface<GroupCase> {};

// Each mesh draw turns the mesh's normals by the spins times its factors, so
// the turned normals tell which meshes a group drew and with what factors.
TEST_P(MeshGroups, DrawTheFixedModelsWithTheirFactors) {
  const GroupCase& c = GetParam();
  const float normal[3] = {0.3f, 0.5f, 0.8f};
  // A turned-normal value that no rotation of the unit-length normal can give, so a mesh still
  // holding 99 was never drawn.
  constexpr float untouched = 99.0f;
  for (int m = 0; m < maxModels; ++m) {
    Model& owner = models[static_cast<std::size_t>(m)];
    owner.meshCount = maxMeshes;
    // Every model gets a distinct position, so the final matrix identifies which model the group
    // drew last.
    owner.posX = 0.1f * static_cast<float>(m);
    owner.posY = -0.2f * static_cast<float>(m);
    owner.posZ = 0.3f * static_cast<float>(m);
    for (Mesh& shape : owner.meshes) {
      shape.textureSlot = -1;
      addVertex(shape, 0, 0, 0, normal[0], normal[1], normal[2]);
      shape.vertices[0].rx = shape.vertices[0].ry = shape.vertices[0].rz = untouched;
    }
  }
  cameraX = 0.7f;
  cameraZ = -1.0f;
  spinX = 10;
  spinY = 20;
  spinZ = 35;
  glDisable(GL_CULL_FACE);
  // Culling is preset to the opposite of the expected result.
  if (!c.cullAfter) glEnable(GL_CULL_FACE);
  c.draw();

  for (int m = 0; m < maxModels; ++m)
    for (int k = 0; k < maxMeshes; ++k) {
      const MeshVertex& v = models[static_cast<std::size_t>(m)].meshes[static_cast<std::size_t>(k)].vertices[0];
      const MeshCall* call = nullptr;
      for (const MeshCall& candidate : c.calls)
        if (candidate.model == m && candidate.mesh == k) call = &candidate;
      if (call == nullptr) {
        EXPECT_EQ(v.rx, untouched) << c.name << " drew model " << m << " mesh " << k;
        continue;
      }
      float x = normal[0], y = normal[1], z = normal[2];
      // Recomputes the turn with the same rotatePoint and factors, so equality is exact. For
      // example, group C's model 2 is turned by 20, 20 and 35 degrees.
      rotatePoint(x, y, z, spinX * call->factor[0], spinY * call->factor[1], spinZ * call->factor[2]);
      EXPECT_EQ(v.rx, x) << c.name << " model " << m << " mesh " << k;
      EXPECT_EQ(v.ry, y) << c.name << " model " << m << " mesh " << k;
      EXPECT_EQ(v.rz, z) << c.name << " model " << m << " mesh " << k;
    }

  // The matrix left behind is the last call's placement. For group C that is model 6: translation
  // (0.7 + 0.6, -1.2, -1.0 + 1.8 - 50) and turn (10, 20, 70).
  const MeshCall& last = c.calls.back();
  const Model& owner = models[static_cast<std::size_t>(last.model)];
  expectMatrixNear(mesh_test::currentModelview(),
                   mesh_test::multiply(mesh_test::translation(cameraX + owner.posX, owner.posY,
                                                              cameraZ + owner.posZ - 50.0),
                                       mesh_test::turnXYZ(spinX * last.factor[0], spinY * last.factor[1],
                                                          spinZ * last.factor[2])),
                   c.name);
  EXPECT_EQ(glIsEnabled(GL_CULL_FACE) == GL_TRUE, c.cullAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, MeshGroups,
    ::testing::Values(GroupCase{"A", drawGroupA, {{0, 0, {1, 2, 3}}, {0, 1, {1, 2, 3}}}, false},
                      GroupCase{"B", drawGroupB, {{1, 0, {1, 2, 3}}}, true},
                      GroupCase{"C",
                                drawGroupC,
                                {{2, 0, {2, 1, 1}}, {3, 0, {1, 1, 3}}, {4, 0, {1, 2, 1}}, {5, 0, {3, 1, 1}},
                                 {6, 0, {1, 1, 2}}},
                                true}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

// --- Empty and damaged meshes ---------------------------------------------------

TEST_F(MeshRenderer, EmptyModelSlotsDrawNothing) {
  // A preset colour that differs from white, so the check below shows the empty draw issued its
  // own colour.
  glColor3f(0.2f, 0.4f, 0.6f);
  drawMesh(9, 0, 1, 1, 1);
  // An empty shaded draw still opens its primitive with white.
  const auto colour = currentColour();
  EXPECT_FLOAT_EQ(colour[0], 1.0f);
  EXPECT_FLOAT_EQ(colour[1], 1.0f);
  EXPECT_FLOAT_EQ(colour[2], 1.0f);
  // Slots that hold no mesh after clearModels. Each draw, including eight wire passes, must leave
  // the screen black.
  drawMeshTwoSided(14, 4, 1, 1, 1);
  drawGroupA();
  drawGroupB();
  drawGroupC();
  mesh_test::loadModelview(mesh_test::translation(0, 0, -5));
  drawWireMesh(7, 0, 1, 1, 1, 1);
  expectClientArraysOff();
  EXPECT_TRUE(screenBlack());
}

TEST_F(MeshRenderer, MeshWithVerticesButNoFacesDrawsNothing) {
  Mesh& shape = freshMesh(3, 0);
  addVertex(shape, -1, -1, 0, 0, 0, 1);
  addVertex(shape, 1, -1, 0, 0, 0, 1);
  addVertex(shape, 0, 1, 0, 0, 0, 1);
  drawMesh(3, 0, 1, 1, 1);
  EXPECT_TRUE(screenBlack());
  // With no spin, the unit z normal turns to itself. rz holding 1 after the draw shows the normals
  // are turned even when there is no face to draw.
  EXPECT_FLOAT_EQ(shape.vertices[2].rz, 1.0f); // the normals are still turned
}

// Faces that point outside the mesh's vertices are left out; the rest of the
// mesh is drawn as if they were not there.
TEST_F(MeshRenderer, FacesWithCornersOutsideTheMeshAreSkipped) {
  // 6 and 7 are the first indices past the six vertices and name stale data. The others are
  // negative or far out of range. Each one is tried in each of a face's three corners.
  const std::int32_t badIndices[] = {6, 7, -1, 1 << 30, INT32_MIN, INT32_MAX};
  auto build = [&](Mesh& shape, bool withBadFaces) {
    addVertex(shape, -2.5f, -1, 0, 0, 0, 1);
    addVertex(shape, -1.5f, -1, 0, 0, 0, 1);
    addVertex(shape, -2, 1, 0, 0, 0, 1);
    addVertex(shape, 1.5f, -1, 0, 0, 0, 1);
    addVertex(shape, 2.5f, -1, 0, 0, 0, 1);
    addVertex(shape, 2, 1, 0, 0, 0, 1);
    // Stale data past the vertex count, which a face naming it would draw
    // right across the screen centre.
    shape.vertices[6] = MeshVertex{-3, -2, 0, 0, 0, 1, 0, 0, 0};
    shape.vertices[7] = MeshVertex{3, -2, 0, 0, 0, 1, 0, 0, 0};
    shape.vertices[8] = MeshVertex{0, 2, 0, 0, 0, 1, 0, 0, 0};
    addFace(shape, 0, 1, 2);
    if (withBadFaces) {
      for (std::int32_t bad : badIndices) {
        addFace(shape, bad, 1, 2);
        addFace(shape, 0, bad, 2);
        addFace(shape, 3, 4, bad);
      }
    }
    addFace(shape, 3, 4, 5);
  };
  build(freshMesh(0, 0), true);
  build(freshMesh(0, 1), false);

  drawMesh(0, 0, 1, 1, 1);
  EXPECT_TRUE(litNear(-2, -0.5));
  EXPECT_TRUE(litNear(2, -0.5));
  EXPECT_FALSE(litNear(0, 0));
  const std::vector<std::uint8_t> damaged = testing_support::readBackBuffer();
  clearScreen();
  drawMesh(0, 1, 1, 1, 1);
  // Byte-for-byte equality with the same mesh built without bad faces shows that skipping leaves
  // no trace: no partial triangle and no shifted state.
  EXPECT_TRUE(damaged == testing_support::readBackBuffer()) << "shaded";

  glBlendFunc(GL_ONE, GL_ONE);
  std::vector<std::uint8_t> wires[2];
  for (int mesh : {0, 1}) {
    clearScreen();
    mesh_test::loadModelview(mesh_test::translation(0, 0, -eyeDistance));
    drawWireMesh(1, 0, mesh, 1, 1, 1);
    EXPECT_FALSE(screenBlack());
    wires[mesh] = testing_support::readBackBuffer();
  }
  // The wire strip matches too, so skipped faces add neither edges nor joining segments.
  EXPECT_TRUE(wires[0] == wires[1]) << "wire frame";
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

// Counts past the capacities are cut to them; negative counts draw nothing.
TEST_F(MeshRenderer, CountsAreKeptWithinTheCapacities) {
  Mesh& huge = freshMesh(5, 0);
  // Every slot gets a normal, because the capped count makes the draw turn all maxVertices of
  // them.
  for (int v = 0; v < maxVertices; ++v) huge.vertices[static_cast<std::size_t>(v)].nz = 1.0f;
  huge.vertices[0] = MeshVertex{-1, -1, 0, 0, 0, 1, 0, 0, 0};
  huge.vertices[1] = MeshVertex{1, -1, 0, 0, 0, 1, 0, 0, 0};
  huge.vertices[2] = MeshVertex{0, 1, 0, 0, 0, 1, 0, 0, 0};
  // Only the last face slot holds this triangle, so a lit centre shows the face count was cut to
  // maxFaces and not lower. The 180-degree z spin keeps the triangle over the centre and keeps its
  // winding.
  huge.faces[maxFaces - 1] = MeshFace{0, 1, 2, 0, 0, 0}; // the last face the store holds
  huge.vertexCount = INT32_MAX;
  huge.faceCount = 1 << 30;
  spinZ = 180;
  drawMesh(5, 0, 1, 1, 1);
  EXPECT_TRUE(litNear(0, 0));
  // rz near 1 on the final slot shows the vertex loop ran to the capacity.
  EXPECT_NEAR(huge.vertices[maxVertices - 1].rz, 1.0f, 1e-6); // turned up to the last vertex
  mesh_test::loadModelview(mesh_test::translation(0, 0, -eyeDistance));
  // The wire draw must also stay within the store with these counts; nothing is checked on screen
  // here.
  drawWireMesh(0, 5, 0, 1, 1, 1);

  clearScreen();
  Mesh& negative = freshMesh(6, 0);
  addVertex(negative, -1, -1, 0, 0, 0, 1);
  addVertex(negative, 1, -1, 0, 0, 0, 1);
  addVertex(negative, 0, 1, 0, 0, 0, 1);
  addFace(negative, 0, 1, 2);
  // With a negative vertex count, even indices 0 to 2 lie outside the mesh, so the face is
  // skipped.
  negative.vertexCount = -3;
  drawMesh(6, 0, 1, 1, 1);
  EXPECT_TRUE(screenBlack()) << "no vertex may be used";
  negative.vertexCount = 3;
  // A negative face count draws nothing in either the shaded or the wire path.
  negative.faceCount = -1;
  drawMesh(6, 0, 1, 1, 1);
  mesh_test::loadModelview(mesh_test::translation(0, 0, -eyeDistance));
  drawWireMesh(3, 6, 0, 1, 1, 1);
  EXPECT_TRUE(screenBlack()) << "no face may be drawn";
}

// Model and mesh numbers outside the store are refused without reading it.
TEST_F(MeshRenderer, IndicesOutsideTheStoreDrawNothing) {
  // One past each capacity, -1 for each index, and a pair far past both.
  const int bad[][2] = {{maxModels, 0}, {-1, 0}, {0, maxMeshes}, {0, -1}, {1 << 30, 1 << 30}};
  for (const auto& pair : bad) {
    drawMesh(pair[0], pair[1], 1, 1, 1);
    drawMeshTwoSided(pair[0], pair[1], 1, 1, 1);
    mesh_test::loadModelview(mesh_test::translation(0, 0, -eyeDistance));
    drawWireMesh(2, pair[0], pair[1], 1, 1, 1);
    // Even a refused wire draw leaves texturing enabled, as every wire draw does.
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D)); // the wire frame's closing state still holds
  }
  EXPECT_TRUE(screenBlack());
}

} // namespace
