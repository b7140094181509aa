/*
 * Sweeps spheres against balls, boxes, capsules and planes and checks the results against geometry
 * worked out by hand. A touch happens when the moving centre comes within the swept radius of a
 * surface: Distance is how far the centre has travelled, Point lies on the collider and Normal
 * faces the moving sphere. Two tables of cases feed parameterised tests, and separate tests cover
 * order, full buffers, filtering and the body behind a collider. They go through the fixture's
 * Sweep or call Physics directly, and entries of the buffer are meaningful only below the returned
 * count. The final test covers how layer names are given out.
 */
#include "engine/Collider.h"
#include "engine/LayerMask.h"
#include "engine/Mesh.h"
#include "engine/MeshCollider.h"
#include "engine/Physics.h"
#include "engine/Quaternion.h"
#include "engine/Rigidbody.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace Ruvadi::Engine
{
namespace
{

// An absolute tolerance: floats near 10 are about 1e-6 apart, and the square roots in the expected
// values add a little more.
constexpr float kNear = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, kNear) << what;
    EXPECT_NEAR(actual.y, expected.y, kNear) << what;
    EXPECT_NEAR(actual.z, expected.z, kNear) << what;
}

class SphereSweepTest : public TestRuntime
{
protected:
    // Gives back the collider; its object is reached through Owner(). The order in which a test
    // calls this and Crate is the order of registration that settles ties.
    SphereCollider& Ball(const char* name, Vector3 at, float radius)
    {
        auto& object = Runtime->CreateObject(name);
        object.GetTransform().LocalPosition = at;
        auto& collider = object.AddComponent<SphereCollider>();
        collider.Radius = radius;
        return collider;
    }
    // Size holds full edge lengths, not halves: a size of 2 at z 10 puts the near face at z 9.
    BoxCollider& Crate(const char* name, Vector3 at, Vector3 size, Quaternion rotation = Quaternion::Identity())
    {
        auto& object = Runtime->CreateObject(name);
        object.GetTransform().LocalPosition = at;
        object.GetTransform().LocalRotation = rotation;
        auto& collider = object.AddComponent<BoxCollider>();
        collider.Size = size;
        return collider;
    }
    // Fills Hits from the front and returns how many entries were written. The buffer is not
    // cleared first, so entries from the count onwards can be left over from an earlier sweep.
    int Sweep(Vector3 origin, Vector3 direction, float radius, float distance,
              std::int32_t mask = Physics::kDefaultRaycastLayers)
    {
        return Physics::SphereCastNonAlloc(*Runtime, Ray{.Origin = origin, .Direction = direction}, radius, Hits,
                                           distance, mask);
    }

    // Room for eight, more than the sweeps here touch, so that a full buffer never hides a result;
    // the test of a full buffer brings its own.
    std::array<SweepHit, 8> Hits{};
};

struct ContactCase
{
    const char* Name;
    Vector3 Origin;
    Vector3 Direction;
    float Radius;
    float MaxDistance;
    // When this is empty the case expects a count of 0, and its point and normal are not looked
    // at.
    std::optional<float> Distance; // none: no touch
    Vector3 Point;
    Vector3 Normal;
};

// A sphere of radius 1 at (0, 0, 10) and a 2 x 2 x 2 box at (10, 0, 10).
class SweepContacts : public SphereSweepTest, public testing::WithParamInterface<ContactCase>
{
protected:
    void SetUp() override
    {
        // Overriding SetUp hides the base version, so it has to be called, and ahead of Ball and
        // Crate, which use the runtime.
        SphereSweepTest::SetUp();
        Ball("Ball", {0, 0, 10}, 1.0f);
        // Ten units away from the ball, so a sweep along z past one shape cannot reach the other
        // and a touch means a count of exactly 1.
        Crate("Crate", {10, 0, 10}, {2, 2, 2});
    }
};

TEST_P(SweepContacts, ReportTheFirstContactOfTheMovingSphere)
{
    const ContactCase& c = GetParam();
    const int count = Sweep(c.Origin, c.Direction, c.Radius, c.MaxDistance);
    if (!c.Distance)
    {
        EXPECT_EQ(count, 0);
        return;
    }
    // An ASSERT, because with no touch Hits[0] would say nothing about this sweep.
    ASSERT_EQ(count, 1);
    EXPECT_NEAR(Hits[0].Distance, *c.Distance, kNear);
    ExpectNear(Hits[0].Point, c.Point, "point");
    ExpectNear(Hits[0].Normal, c.Normal, "normal");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SweepContacts,
    testing::Values(
        // Head on: the centres meet at radius 1 + 0.5.
        ContactCase{"SphereHeadOn", {0, 0, 0}, {0, 0, 1}, 0.5f, 20.0f, 8.5f, {0, 0, 9}, {0, 0, -1}},
        // The direction need not have length 1.
        ContactCase{"LongDirection", {0, 0, 0}, {0, 0, 4}, 0.5f, 20.0f, 8.5f, {0, 0, 9}, {0, 0, -1}},
        ContactCase{"SphereOutOfReach", {0, 0, 0}, {0, 0, 1}, 0.5f, 8.4f, std::nullopt, {}, {}},
        // A graze that a ray would miss: the ray passes 1.2 from the centre, the swept radius reaches 1.5.
        ContactCase{"SphereGraze",
                    {0, 1.2f, 0},
                    {0, 0, 1},
                    0.5f,
                    20.0f,
                    10.0f - 0.9f,
                    {0, 0.8f, 10.0f - 0.6f},
                    {0, 0.8f, -0.6f}},
        ContactCase{"SphereMissedBeside", {0, 1.6f, 0}, {0, 0, 1}, 0.5f, 20.0f, std::nullopt, {}, {}},
        // Overlap at the start: distance 0, the surface point nearest the start, the normal toward the centre.
        ContactCase{"SphereOverlapAtStart", {0, 0, 8.8f}, {0, 0, 1}, 0.5f, 1.0f, 0.0f, {0, 0, 9}, {0, 0, -1}},
        ContactCase{"SphereCentreInside", {0, 0, 10.2f}, {0, 0, 1}, 0.5f, 1.0f, 0.0f, {0, 0, 10.2f}, {0, 0, -1}},
        // The box's face, edge and corner.
        ContactCase{"BoxFace", {10, 0, 0}, {0, 0, 1}, 0.5f, 20.0f, 8.5f, {10, 0, 9}, {0, 0, -1}},
        ContactCase{"BoxEdge", {11.3f, 0, 0}, {0, 0, 1}, 0.5f, 20.0f, 9.0f - 0.4f, {11, 0, 9}, {0.6f, 0, -0.8f}},
        ContactCase{"BoxCorner",
                    {11.2f, 1.2f, 0},
                    {0, 0, 1},
                    0.5f,
                    20.0f,
                    9.0f - std::sqrt(0.25f - 0.08f),
                    {11, 1, 9},
                    {0.4f, 0.4f, -std::sqrt(0.25f - 0.08f) / 0.5f}},
        ContactCase{"BoxMissedPastTheCorner", {11.4f, 1.4f, 0}, {0, 0, 1}, 0.5f, 20.0f, std::nullopt, {}, {}},
        ContactCase{"BoxOverlapAtStart", {10, 1.3f, 10}, {1, 0, 0}, 0.5f, 1.0f, 0.0f, {10, 1, 10}, {0, 1, 0}},
        // A sweep of radius 0 is a ray that also reports overlaps.
        ContactCase{"ZeroRadius", {10, 0, 0}, {0, 0, 1}, 0.0f, 20.0f, 9.0f, {10, 0, 9}, {0, 0, -1}},
        // Refused input touches nothing.
        ContactCase{"ZeroDirection", {0, 0, 0}, {0, 0, 0}, 0.5f, 20.0f, std::nullopt, {}, {}},
        ContactCase{"NegativeRadius", {0, 0, 0}, {0, 0, 1}, -0.5f, 20.0f, std::nullopt, {}, {}},
        ContactCase{"NotANumber",
                    {0, std::numeric_limits<float>::quiet_NaN(), 0},
                    {0, 0, 1},
                    0.5f,
                    20.0f,
                    std::nullopt,
                    {},
                    {}},
        ContactCase{"NoEndInSight",
                    {0, 0, 0},
                    {0, 0, 1},
                    0.5f,
                    std::numeric_limits<float>::infinity(),
                    8.5f,
                    {0, 0, 9},
                    {0, 0, -1}}),
    [](const testing::TestParamInfo<ContactCase>& info) { return std::string(info.param.Name); });

TEST_F(SphereSweepTest, MeetsARotatedAndScaledBoxOnItsTurnedFace)
{
    // A 1 x 1 x 1 box scaled 2 along its own x and turned 90 degrees about y: its x lies along world z, so it is 2
    // deep along world z and 1 wide along world x.
    auto& box = Crate("Turned", {0, 0, 10}, {1, 1, 1}, Quaternion::Euler({0, 90, 0}));
    // The scale acts along the box's own x, before the turn. Were it applied along world x, the
    // box would reach 1 to the side and the sweep at 0.8 would touch it.
    box.Owner().GetTransform().LocalScale = {2, 1, 1};
    ASSERT_EQ(Sweep({0, 0, 0}, {0, 0, 1}, 0.25f, 20.0f), 1);
    // Half the depth of 2 and the radius come off the distance to the centre: 10 - 1 - 0.25 =
    // 8.75.
    EXPECT_NEAR(Hits[0].Distance, 10.0f - 1.0f - 0.25f, kNear);
    ExpectNear(Hits[0].Normal, {0, 0, -1}, "normal");
    // Half the width plus the radius is 0.5 + 0.25 = 0.75, so 0.7 touches and 0.8 passes by.
    EXPECT_EQ(Sweep({0.7f, 0, 0}, {0, 0, 1}, 0.25f, 20.0f), 1) << "within half a unit plus the radius";
    EXPECT_EQ(Sweep({0.8f, 0, 0}, {0, 0, 1}, 0.25f, 20.0f), 0) << "the box is 1 wide along x once turned";
}

TEST_F(SphereSweepTest, OrdersTouchesByDistanceThenByRegistration)
{
    // Made first but farthest away, so results in plain registration order would put it at the
    // front and fail.
    auto& far = Ball("Far", {0, 0, 20}, 1.0f);
    auto& twinA = Ball("TwinA", {0, 0, 10}, 1.0f);
    auto& twinB = Ball("TwinB", {0, 0, 10}, 1.0f);
    auto& near = Crate("Near", {0, 0, 5}, {2, 2, 2});
    auto& ballOverlap = Ball("BallOverlap", {0, 0, 0}, 1.0f);
    auto& crateOverlap = Crate("CrateOverlap", {0, 0, 0.5f}, {1, 1, 1});
    // Registered in the order made; the overlaps come first, by registration among themselves.
    ASSERT_EQ(Sweep({0, 0, 0}, {0, 0, 1}, 0.5f, 30.0f), 6);
    // The expected distances are 0 and 0 for the overlaps, 4 - 0.5 = 3.5 for the crate, 10 - 1.5 =
    // 8.5 for both twins and 20 - 1.5 = 18.5 for the last ball. Equal distances fall back to the
    // order of making.
    EXPECT_EQ(Hits[0].HitCollider, &ballOverlap);
    EXPECT_EQ(Hits[1].HitCollider, &crateOverlap);
    EXPECT_EQ(Hits[2].HitCollider, &near);
    EXPECT_EQ(Hits[3].HitCollider, &twinA);
    EXPECT_EQ(Hits[4].HitCollider, &twinB);
    EXPECT_EQ(Hits[5].HitCollider, &far);
    EXPECT_FLOAT_EQ(Hits[0].Distance, 0.0f);
    EXPECT_FLOAT_EQ(Hits[1].Distance, 0.0f);
}

TEST_F(SphereSweepTest, KeepsTheNearestWhenTheBufferIsFull)
{
    // Made from the farthest to the nearest, so a sweep that took colliders in order and stopped
    // at a full buffer would keep Ball10 and Ball9.
    for (int i = 10; i >= 1; --i)
        Ball(("Ball" + std::to_string(i)).c_str(), {0, 0, 3.0f * static_cast<float>(i)}, 0.5f);
    std::array<SweepHit, 3> three{};
    // A marker no sweep would write, since distances are not negative. The span below covers just
    // the first two entries, so a change here means a write past its end.
    three[2].Distance = -7.0f;
    const int count = Physics::SphereCastNonAlloc(*Runtime, Ray{.Origin = {}, .Direction = {0, 0, 1}}, 0.5f,
                                                  std::span<SweepHit>(three.data(), 2), 100.0f);
    // The count is the number of entries written, not the ten balls along the path.
    ASSERT_EQ(count, 2);
    EXPECT_EQ(three[0].HitCollider->Owner().Name(), "Ball1");
    EXPECT_EQ(three[1].HitCollider->Owner().Name(), "Ball2");
    EXPECT_FLOAT_EQ(three[2].Distance, -7.0f) << "entries past the count are untouched";
}

// The shapes that must be skipped all stand in front of "Met", so wrongly including one changes
// the count or the first hit.
TEST_F(SphereSweepTest, MeetsOnlyEnabledActiveCollidersOnTheMaskAndSkipsTheOtherShapes)
{
    auto& disabled = Ball("Disabled", {0, 0, 2}, 0.5f);
    disabled.SetEnabled(false);
    Ball("Inactive", {0, 0, 4}, 0.5f).Owner().SetActive(false);
    auto& masked = Ball("OtherLayer", {0, 0, 6}, 0.5f);
    const int shots = LayerMask::DefineLayer(*Runtime, "Shots");
    // The layer number goes into the mask below, and a failed definition would return -1, so the
    // test stops here in that case.
    ASSERT_GE(shots, LayerMask::kSceneLayerFirst);
    masked.Owner().SetLayer("Shots");
    // A wall of two triangles across the path: meshes are not swept.
    auto& wall = Runtime->CreateObject("Wall");
    wall.GetTransform().LocalPosition = {0, 0, 8};
    auto mesh = std::make_shared<Mesh>("Wall");
    mesh->SetIndexFormat(IndexFormat::UInt32);
    mesh->SetVertices({{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    mesh->UploadMeshData(false);
    wall.AddComponent<MeshCollider>().SharedMesh = std::move(mesh);
    auto& destroyed = Ball("Destroyed", {0, 0, 9}, 0.5f);
    // This is outside a frame, so the ball is gone at once and its reference must not be used
    // again.
    Runtime->Destroy(destroyed.Owner());
    auto& met = Ball("Met", {0, 0, 10}, 0.5f);

    ASSERT_EQ(Sweep({0, 0, 0}, {0, 0, 1}, 0.25f, 20.0f, LayerMask::AllBut(shots)), 1);
    EXPECT_EQ(Hits[0].HitCollider, &met);
    // With all layers allowed the masked ball joins in, and it comes first because it stands at z
    // 6. The disabled, inactive and destroyed balls and the mesh wall stay out.
    ASSERT_EQ(Sweep({0, 0, 0}, {0, 0, 1}, 0.25f, 20.0f, Physics::kAllLayers), 2);
    EXPECT_EQ(Hits[0].HitCollider, &masked);
}

TEST_F(SphereSweepTest, NamesTheBodyAColliderBelongsTo)
{
    auto& body = Runtime->CreateObject("Body");
    auto& rigid = body.AddComponent<Rigidbody>();
    auto& part = Runtime->CreateObject("Part");
    // The collider is on the child and the Rigidbody on its parent, so the hit has to look up the
    // hierarchy to name the body.
    part.GetTransform().SetParent(&body.GetTransform());
    part.GetTransform().LocalPosition = {0, 0, 5};
    part.AddComponent<SphereCollider>();
    auto& loose = Ball("Loose", {0, 0, 10}, 0.5f);

    ASSERT_EQ(Sweep({0, 0, 0}, {0, 0, 1}, 0.1f, 20.0f), 2);
    EXPECT_EQ(Hits[0].Body, &rigid);
    EXPECT_EQ(Hits[0].BodyTransform(), &body.GetTransform());
    EXPECT_EQ(Hits[1].Body, nullptr);
    // Without a Rigidbody the hit falls back to the collider's own transform; a hit with no
    // collider at all gives null.
    EXPECT_EQ(Hits[1].BodyTransform(), &loose.Owner().GetTransform());
    EXPECT_EQ(SweepHit{}.BodyTransform(), nullptr);
}

// Like ContactCase but without a reach of its own, as the test below uses 20 for all cases.
struct ShapeCase
{
    const char* Name;
    Vector3 Origin;
    Vector3 Direction;
    float Radius;
    std::optional<float> Distance; // none: no touch
    Vector3 Point;
    Vector3 Normal;
};

// A capsule standing on the y axis at (0, 0, 10) (radius 1, 4 end to end: its segment from y -1 to 1) and a 4 x 4
// plane at (20, 0, 10) facing up.
class CapsuleAndPlaneSweeps : public SphereSweepTest, public testing::WithParamInterface<ShapeCase>
{
protected:
    void SetUp() override
    {
        SphereSweepTest::SetUp();
        auto& capsule = Runtime->CreateObject("Capsule");
        capsule.GetTransform().LocalPosition = {0, 0, 10};
        auto& shape = capsule.AddComponent<CapsuleCollider>();
        shape.Radius = 1.0f;
        shape.Height = 4.0f;
        auto& plane = Runtime->CreateObject("Plane");
        plane.GetTransform().LocalPosition = {20, 0, 10};
        // Four units wide about x 20, so the plane ends at x 22; the two cases at its edge are
        // measured from there.
        plane.AddComponent<PlaneCollider>().Size = {4, 4};
    }
};

TEST_P(CapsuleAndPlaneSweeps, MeetTheMovingSphereLikeTheOtherShapes)
{
    const auto& c = GetParam();
    // A reach of 20 is well beyond the expected distances, so a case without a touch misses
    // because of the shape and not because the sweep was too short.
    const int count = Sweep(c.Origin, c.Direction, c.Radius, 20.0f);
    if (!c.Distance)
    {
        EXPECT_EQ(count, 0);
        return;
    }
    ASSERT_EQ(count, 1);
    EXPECT_NEAR(Hits[0].Distance, *c.Distance, kNear);
    ExpectNear(Hits[0].Point, c.Point, "point");
    ExpectNear(Hits[0].Normal, c.Normal, "normal");
}

// CapsuleCap starts at y 8 and stops at 1 + 1.5 = 2.5, hence 5.5. AboveTheCapsule passes at y 3, a
// full unit over the top at y 2, with a radius of 0.5. ThePlanesEdge comes down 0.3 outside x 22,
// so the centre stops sqrt(0.25 - 0.09) = 0.4 above the plane after 5 - 0.4 = 4.6, and the normal
// is (0.3, 0.4) / 0.5 = (0.6, 0.8). At 0.6 outside the edge the radius no longer reaches it.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CapsuleAndPlaneSweeps,
    testing::Values(
        // The capsule's side: the sphere's centre stops at radius 1 + 0.5 from the axis.
        ShapeCase{"CapsuleSide", {0, 0.5f, 0}, {0, 0, 1}, 0.5f, 8.5f, {0, 0.5f, 9}, {0, 0, -1}},
        // Its upper cap, from above: the centre stops 1.5 above the segment's end (y 1).
        ShapeCase{"CapsuleCap", {0, 8, 10}, {0, -1, 0}, 0.5f, 5.5f, {0, 2, 10}, {0, 1, 0}},
        // Past its top: nothing.
        ShapeCase{"AboveTheCapsule", {0, 3, 0}, {0, 0, 1}, 0.5f, std::nullopt, {}, {}},
        // Overlapping at the start: distance 0, the surface point nearest the centre.
        ShapeCase{"StartsInTheCapsulesReach", {0, 0, 8.6f}, {0, 0, 1}, 0.5f, 0.0f, {0, 0, 9}, {0, 0, -1}},
        // The plane from above and from below: it is met from either side.
        ShapeCase{"PlaneFromAbove", {20, 5, 10}, {0, -1, 0}, 0.5f, 4.5f, {20, 0, 10}, {0, 1, 0}},
        ShapeCase{"PlaneFromBelow", {21, -5, 11}, {0, 1, 0}, 0.5f, 4.5f, {21, 0, 11}, {0, -1, 0}},
        // Beside the plane's edge by more than the radius: nothing; by less: its rounded edge.
        ShapeCase{"BesideThePlane", {22.6f, 5, 10}, {0, -1, 0}, 0.5f, std::nullopt, {}, {}},
        ShapeCase{"ThePlanesEdge", {22.3f, 5, 10}, {0, -1, 0}, 0.5f, 5.0f - 0.4f, {22, 0, 10}, {0.6f, 0.8f, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LayerMaskNames, DefineTheLowestFreeSceneLayerOncePerName)
{
    auto clock = std::make_shared<ManualClock>();
    // A runtime of its own, so that the layers counted below start from the built-in names alone.
    Runtime runtime(clock, AppInfo{}, DeviceInfo{});
    EXPECT_EQ(LayerMask::DefineLayer(runtime, "Character"), 8) << "a name of the table keeps its layer";
    const int first = LayerMask::DefineLayer(runtime, "First");
    EXPECT_EQ(first, 11) << "8 to 10 are named by the table";
    // Asking again for a known name gives back its layer and does not use up another.
    EXPECT_EQ(LayerMask::DefineLayer(runtime, "First"), first);
    EXPECT_EQ(LayerMask::NameToLayer(runtime, "First"), first);
    EXPECT_EQ(LayerMask::LayerToName(runtime, first), "First");
    // An unknown name adds no bit: layer 11 gives 2048 and "Default" gives 1, together 2049.
    EXPECT_EQ(LayerMask::GetMask(runtime, {"First", "Default", "Unknown"}), (1 << first) | 1);
    EXPECT_EQ(LayerMask::DefineLayer(runtime, ""), -1);
    // With "First" on 11 these twelve names fill 12 to 23, which uses up the last free scene
    // layer, so the next new name gets -1.
    for (int layer = 12; layer <= 23; ++layer)
        EXPECT_EQ(LayerMask::DefineLayer(runtime, "L" + std::to_string(layer)), layer);
    EXPECT_EQ(LayerMask::DefineLayer(runtime, "OneTooMany"), -1) << "cutscene layers are not handed out";
    EXPECT_EQ(LayerMask::AllBut(first), ~(1 << first));
    // Layer 40 has no bit in a 32-bit mask, and shifting by that much would be undefined in C++;
    // nothing is left out, and -1 has all bits set.
    EXPECT_EQ(LayerMask::AllBut(40), -1);
}

} // namespace
} // namespace Ruvadi::Engine
