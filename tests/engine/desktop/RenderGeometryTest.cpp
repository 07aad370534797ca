// The renderer's CPU side: the primitive meshes and the one conversion from engine axes to
// GL clip space. These pin the face-culling rule the GL pass relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/render/detail/gl/GlUiRenderer.h"
#include "engine/render/detail/gl/MeshBuilder.h"
#include "engine/render/detail/gl/RenderView.h"

namespace engine::gl {
namespace {

// One mesh to check. `closed` chooses what outward means: away from the origin for a solid, up for
// the open plane.
struct MeshCase {
  const char* name;
  std::function<MeshData()> make;
  bool closed;
};

class Meshes : public ::testing::TestWithParam<MeshCase> {};

TEST_P(Meshes, TrianglesAreValidAndWindOutward) {
  const MeshData m = GetParam().make();
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  // These are fatal checks because the loops below use the indices to read vertices without a
  // bounds check.
  for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
  for (const auto& v : m.vertices) {
    EXPECT_NEAR(v.normal.Magnitude(), 1.f, 1e-4f);
    // Meshes fit a cube of side 1 centred on the origin, with a small allowance for rounding.
    for (float c : {v.position.x, v.position.y, v.position.z}) EXPECT_LE(std::abs(c), 0.5f + 1e-5f);
  }
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const Vector3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                  c = m.vertices[m.indices[i + 2]].position;
    // The cross product's direction follows the order of the corners, so swapping two of them
    // flips it. Comparing it with the triangle's centroid works because the solids are convex and
    // centred on the origin.
    const Vector3 face = Vector3::Cross(b - a, c - a);
    // A triangle without area has no direction, so the winding check below would mean nothing for
    // it.
    ASSERT_GT(face.Magnitude(), 1e-7f) << "degenerate triangle " << i / 3;
    // Outward: away from the centre for the closed solids, up for the plane.
    const Vector3 out = GetParam().closed ? (a + b + c) / 3.f : Vector3::Up();
    EXPECT_GT(Vector3::Dot(face, out), 0.f) << GetParam().name << " triangle " << i / 3;
  }
}

INSTANTIATE_TEST_SUITE_P(Primitives, Meshes,
                         ::testing::Values(MeshCase{"box", [] { return MeshBuilder::Box(); }, true},
                                           MeshCase{"sphere", [] { return MeshBuilder::Sphere(); }, true},
                                           MeshCase{"cylinder", [] { return MeshBuilder::Cylinder(); }, true},
                                           MeshCase{"plane", [] { return MeshBuilder::Plane(); }, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The instantiation prefix names the parameterised suite Primitives/Meshes, so this plain TEST
// does not mix two fixtures in one suite.
TEST(Meshes, BoxIsTheUnitCube) {
  const MeshData m = MeshBuilder::Box();
  // Six faces with 4 corners of their own make 24 vertices, since a shared corner could not hold
  // three face normals; 6 x 2 triangles x 3 give 36 indices.
  EXPECT_EQ(m.vertices.size(), 24u);
  EXPECT_EQ(m.indices.size(), 36u);
}

class View : public ::testing::Test {
 protected:
  // Gives viewport coordinates from 0 to 1, with y growing upward and the centre at 0.5. A point
  // that cannot be projected fails the test but does not stop it.
  Vector2 Screen(const RenderView& v, Vector3 p) {
    Vector2 s;
    EXPECT_TRUE(v.ToViewport(p, s)) << p;
    return s;
  }
  RenderView atOrigin = RenderView::Perspective({0, 0, 0}, Quaternion::Identity(), 60, 16.f / 9.f, 0.1f, 100);
};

TEST_F(View, EngineAxesLandOnScreenAsTheConventionSays) {
  const Vector2 ahead = Screen(atOrigin, {0, 0, 10});
  EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
  EXPECT_NEAR(ahead.y, 0.5f, 1e-5f);
  EXPECT_GT(Screen(atOrigin, {2, 0, 10}).x, 0.5f) << "+x is to the right";
  EXPECT_GT(Screen(atOrigin, {0, 2, 10}).y, 0.5f) << "+y is up";
  Vector2 s;
  EXPECT_FALSE(atOrigin.ToViewport({0, 0, -10}, s)) << "behind the camera";

  // Positive yaw turns the view from +z toward +x.
  const RenderView turned =
      RenderView::Perspective({0, 0, 0}, Quaternion::Euler(0, 90, 0), 60, 16.f / 9.f, 0.1f, 100);
  // After a yaw of 90 degrees the camera faces +x, so a point on that axis lands in the centre.
  const Vector2 east = Screen(turned, {10, 0, 0});
  EXPECT_NEAR(east.x, 0.5f, 1e-4f);
  EXPECT_GT(Screen(turned, {10, 0, -2}).x, 0.5f) << "-z is to the right when facing +x";
}

TEST_F(View, FacesTowardTheViewerArriveClockwise) {
  // A triangle whose cross(b - a, c - a) points back at the camera.
  const Vector3 a{0, 0, 5}, b{0, 1, 5}, c{1, 0, 5};
  // b - a is (0, 1, 0) and c - a is (1, 0, 0), so the cross product is (0, 0, -1), back toward the
  // camera at the origin.
  ASSERT_LT(Vector3::Cross(b - a, c - a).z, 0.f);
  const Vector2 sa = Screen(atOrigin, a), sb = Screen(atOrigin, b), sc = Screen(atOrigin, c);
  // Twice the triangle's signed area: with y up, negative means clockwise. Here b is above a and c
  // is to its right. Together with the outward winding of the meshes, this makes their outer sides
  // the front faces.
  const float signedArea = (sb.x - sa.x) * (sc.y - sa.y) - (sc.x - sa.x) * (sb.y - sa.y);
  EXPECT_LT(signedArea, 0.f) << "the renderer sets glFrontFace(GL_CW)";
}

TEST_F(View, FrustumKeepsWhatIsInsideAndDropsWhatIsNot) {
  EXPECT_TRUE(atOrigin.SphereVisible({0, 0, 10}, 1));
  // The centre is past the far plane at 100, but the sphere begins at 99.5.
  EXPECT_TRUE(atOrigin.SphereVisible({0, 0, 100.5f}, 1)) << "straddles the far plane";
  EXPECT_FALSE(atOrigin.SphereVisible({0, 0, -5}, 1));
  EXPECT_FALSE(atOrigin.SphereVisible({0, 0, 150}, 1));
  EXPECT_FALSE(atOrigin.SphereVisible({100, 0, 10}, 1));
  // The sphere spans x from 5 to 195 at depth 10, where a half angle of 30 degrees already reaches
  // about 5.8.
  EXPECT_TRUE(atOrigin.SphereVisible({100, 0, 10}, 95)) << "a big one reaching in";
}

TEST_F(View, BadCameraValuesFallBackToUsableOnes) {
  // The field of view is NaN, the aspect negative, the near plane zero and the far plane behind
  // the camera. The replacements must still let a point 10 units ahead project.
  const RenderView v = RenderView::Perspective({0, 0, 0}, Quaternion::Identity(), NAN, -1, 0, -5);
  Vector2 s;
  ASSERT_TRUE(v.ToViewport({0, 0, 10}, s));
  EXPECT_NEAR(s.x, 0.5f, 1e-5f);
  EXPECT_TRUE(std::isfinite(v.viewProjection().m[0]));
}

TEST(RadialFill, SweepsClockwiseFromTwelveAndStaysOnTheRect) {
  EXPECT_TRUE(GlUiRenderer::RadialFan({0, 0}, {100, 50}, 0).empty());
  const auto quarter = GlUiRenderer::RadialFan({0, 0}, {100, 50}, 0.25f);
  ASSERT_GE(quarter.size(), 3u);
  // The fan starts at the rect's centre, then follows the border clockwise; y grows upward, so 12
  // o'clock is (50, 50).
  EXPECT_EQ(quarter.front(), Vector2(50, 25));
  EXPECT_NEAR(quarter[1].x, 50, 1e-3f);  // 12 o'clock
  EXPECT_NEAR(quarter[1].y, 50, 1e-3f);
  EXPECT_NEAR(quarter.back().x, 100, 1e-3f);  // 3 o'clock
  EXPECT_NEAR(quarter.back().y, 25, 1e-3f);
  bool corner = false;
  // Without the corner point, the fan's edge would cut straight across and leave part of the
  // quarter unfilled.
  for (const Vector2& p : quarter) corner |= (std::abs(p.x - 100) < 1e-3f && std::abs(p.y - 50) < 1e-3f);
  EXPECT_TRUE(corner) << "the upper-right corner is part of the fan";
  // Starts at 1 because point 0 is the centre, not a border point.
  for (size_t i = 1; i < quarter.size(); ++i) {
    const Vector2 p = quarter[i];
    const bool onBorder = std::abs(p.x) < 1e-3f || std::abs(p.x - 100) < 1e-3f || std::abs(p.y) < 1e-3f ||
                          std::abs(p.y - 50) < 1e-3f;
    EXPECT_TRUE(onBorder) << p;
  }
}

TEST(TextPlacement, AlignmentPutsTheBlockInTheRect) {
  // The rect is 100 x 50 and the result is the text block's lower-left corner. UpperLeft gives y =
  // 70 - 20 = 50; MiddleCenter gives 10 + (100 - 40) / 2 = 40 and 20 + (50 - 20) / 2 = 35.
  const Vector2 lo{10, 20}, hi{110, 70}, size{40, 20};
  EXPECT_EQ(GlUiRenderer::TextOrigin(lo, hi, size, TextAnchor::UpperLeft), Vector2(10, 50));
  EXPECT_EQ(GlUiRenderer::TextOrigin(lo, hi, size, TextAnchor::MiddleCenter), Vector2(40, 35));
  EXPECT_EQ(GlUiRenderer::TextOrigin(lo, hi, size, TextAnchor::LowerRight), Vector2(70, 20));
}

}  // namespace
}  // namespace engine::gl
