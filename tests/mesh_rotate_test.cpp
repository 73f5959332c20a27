// rotatePoint: the turn about x, then y, then z that shades the meshes.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

#include "effects/rotate.h"
#include "mesh_test_helpers.h"

namespace {

struct TurnCase {
  const char* name;
  float x, y, z;
  float angleX, angleY, angleZ;
  float expectX, expectY, expectZ;
};

constexpr float tolerance = 1e-6f;

class RotatePointCases : public ::testing::TestWithParam<TurnCase> {};

TEST_P(RotatePointCases, TurnsAsWorkedOut) {
  const TurnCase& c = GetParam();
  float x = c.x, y = c.y, z = c.z;
  rotatePoint(x, y, z, c.angleX, c.angleY, c.angleZ);
  EXPECT_NEAR(x, c.expectX, tolerance) << c.name;
  EXPECT_NEAR(y, c.expectY, tolerance) << c.name;
  EXPECT_NEAR(z, c.expectZ, tolerance) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, RotatePointCases,
    ::testing::Values(
        TurnCase{"no angle", 0.3f, -0.7f, 2.5f, 0, 0, 0, 0.3f, -0.7f, 2.5f},
        // A positive angle turns y towards z about x ...
        TurnCase{"x 90", 0, 1, 0, 90, 0, 0, 0, 0, 1},
        // ... z towards x about y ...
        TurnCase{"y 90", 0, 0, 1, 0, 90, 0, 1, 0, 0},
        // ... and x towards y about z.
        TurnCase{"z 90", 1, 0, 0, 0, 0, 90, 0, 1, 0},
        // x first: (0, 1, 0) goes to (0, 0, 1), which y then takes to (1, 0, 0).
        TurnCase{"x 90 then y 90", 0, 1, 0, 90, 90, 0, 1, 0, 0},
        // x first, z last: (0, 1, 0) goes to (0, 0, 1), which z leaves alone;
        // turning z first would have given (-1, 0, 0).
        TurnCase{"x 90 then z 90", 0, 1, 0, 90, 0, 90, 0, 0, 1},
        // y before z: (1, 0, 0) goes to (0, 0, -1) about y, which z leaves.
        TurnCase{"y 90 then z 90", 1, 0, 0, 0, 90, 90, 0, 0, -1},
        TurnCase{"half turn about z", 0.5f, 0.25f, -1, 0, 0, 180, -0.5f, -0.25f, -1},
        TurnCase{"full turn about all", 0.2f, 0.4f, 0.6f, 360, -360, 720, 0.2f, 0.4f, 0.6f},
        TurnCase{"negative x", 0, 0, 1, -90, 0, 0, 0, 1, 0}),
    [](const ::testing::TestParamInfo<TurnCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// Any angles: the result is the product of glRotatef-style turns applied
// z-turn last, i.e. Rz * Ry * Rx times the point.
TEST(RotatePoint, MatchesTurnsAboutXThenYThenZ) {
  const float angles[][3] = {{10, 20, 30}, {-45, 123, 7.5f}, {300, -170, 89}, {0.5f, 0, -33}};
  const float points[][3] = {{1, 0, 0}, {0.3f, -0.5f, 0.8f}, {-2, 1.5f, 0.25f}};
  for (const auto& a : angles) {
    const mesh_test::Matrix turn =
        mesh_test::multiply(mesh_test::multiply(mesh_test::axisRotation(a[2], 2), mesh_test::axisRotation(a[1], 1)),
                            mesh_test::axisRotation(a[0], 0));
    for (const auto& p : points) {
      float x = p[0], y = p[1], z = p[2];
      rotatePoint(x, y, z, a[0], a[1], a[2]);
      double expect[3];
      for (int row = 0; row < 3; ++row)
        expect[row] = turn[static_cast<std::size_t>(row)] * p[0] + turn[static_cast<std::size_t>(4 + row)] * p[1] +
                      turn[static_cast<std::size_t>(8 + row)] * p[2];
      EXPECT_NEAR(x, expect[0], 1e-5) << a[0] << " " << a[1] << " " << a[2];
      EXPECT_NEAR(y, expect[1], 1e-5);
      EXPECT_NEAR(z, expect[2], 1e-5);
      // A turn keeps the length.
      EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), 1e-5);
    }
  }
}

TEST(RotatePoint, ZeroPointStaysZero) {
  float x = 0, y = 0, z = 0;
  rotatePoint(x, y, z, 37, -81, 142);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(z, 0.0f);
}

} // namespace
