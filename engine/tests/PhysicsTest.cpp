/*
 * Checks ray casts against colliders, camera frustum tests, primitive objects and the play records
 * of an audio source. Parameterized suites place a fixed set of shapes and run one ray or point
 * per case, with expected distances worked out from the geometry. The other tests build their own
 * objects to pin down filtering by state, layer and distance, and the order in which several hits
 * are written to a caller's buffer. Queries go straight to Physics or the camera without a frame
 * in between, so changes to transforms and colliders have to count at once.
 */
#include "engine/Physics.h"

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/LayerMask.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Primitive.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

class PhysicsTest : public TestRuntime
{
};

// One ray and its expected result, shared by the sphere, box and ground suite and the capsule
// suite. Name becomes part of the test's name, so within a suite it must be unique and made of
// letters and digits.
struct RayCase
{
    const char* Name;
    Vector3 Origin;
    Vector3 Direction;
    std::optional<float> Distance; // none: no hit
};

// A unit sphere at (0, 0, 5), a 2 x 2 x 2 box at (5, 0, 0) turned 45 degrees about y, and a 10 x 10 ground at y = -1.
class RaycastShapes : public PhysicsTest, public testing::WithParamInterface<RayCase>
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        auto& sphere = Runtime->CreateObject("Ball");
        sphere.GetTransform().LocalPosition = Vector3(0, 0, 5);
        sphere.AddComponent<SphereCollider>().Radius = 1.0f;
        auto& box = Runtime->CreateObject("Crate");
        box.GetTransform().LocalPosition = Vector3(5, 0, 0);
        // The turn points a vertical edge at the origin. Half the diagonal of a 2 x 2 square is
        // sqrt(2), so a ray along x meets the edge at 5 - 1.414 = 3.586 instead of the flat face
        // at 4.
        box.GetTransform().LocalRotation = Quaternion::Euler({0, 45, 0});
        box.AddComponent<BoxCollider>().Size = Vector3(2, 2, 2);
        auto& ground = Runtime->CreateObject("Ground");
        ground.GetTransform().LocalPosition = Vector3(0, -1, 0);
        // Unscaled, the plane reaches 5 to each side of its centre, which is why the ray at z = 7
        // passes its edge.
        ground.AddComponent<PlaneCollider>();
    }
};

TEST_P(RaycastShapes, HitsTheNearestShapeAtItsSurface)
{
    const auto hit = Physics::Raycast(*Runtime, {GetParam().Origin, GetParam().Direction});
    // An assertion that stops the test here keeps the code below from reading an expected distance
    // that is not there.
    ASSERT_EQ(hit.has_value(), GetParam().Distance.has_value());
    if (hit)
    {
        EXPECT_NEAR(hit->Distance, *GetParam().Distance, 1e-4f);
        // Distance counts world units, not multiples of the direction given. For direction (0, 0,
        // 3) and distance 4 the point is (0, 0, 4), not (0, 0, 12).
        const Vector3 expected = GetParam().Origin + GetParam().Direction.Normalized() * *GetParam().Distance;
        EXPECT_NEAR((hit->Point - expected).Magnitude(), 0.0f, 1e-4f);
    }
}

// The sphere's front lies at 5 - 1 = 4. The ground at y = -1 is hit from both sides: from y = 5
// after 6 and from y = -5 after 4, while a ray running within the plane misses. A ray that starts
// inside the sphere reports nothing, not even the far side on its way out. A zero direction or a
// NaN origin also gives no hit.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastShapes,
    testing::Values(RayCase{"SphereFront", {0, 0, 0}, {0, 0, 1}, 4.0f},
                    RayCase{"SphereNotUnitDirection", {0, 0, 0}, {0, 0, 3}, 4.0f},
                    RayCase{"SphereMissedAbove", {0, 1.5f, 0}, {0, 0, 1}, std::nullopt},
                    RayCase{"FromInsideTheSphere", {0, 0, 5}, {0, 0, 1}, std::nullopt},
                    RayCase{"SphereBehind", {0, 0, 10}, {0, 0, 1}, std::nullopt},
                    RayCase{"TurnedBoxCorner", {0, 0, 0}, {1, 0, 0}, 5.0f - std::sqrt(2.0f)},
                    RayCase{"GroundFromAbove", {2, 5, -3}, {0, -1, 0}, 6.0f},
                    RayCase{"GroundFromBelow", {2, -5, -3}, {0, 1, 0}, 4.0f},
                    RayCase{"PastTheGroundsEdge", {0, 5, 7}, {0, -1, 0}, std::nullopt},
                    RayCase{"AlongTheGround", {3, -1, -20}, {0, 0, 1}, std::nullopt},
                    RayCase{"ZeroDirection", {0, 0, 0}, {0, 0, 0}, std::nullopt},
                    RayCase{"NotFinite", {std::numeric_limits<float>::quiet_NaN(), 0, 0}, {0, 0, 1}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PhysicsTest, LeavesOutInactiveObjectsDisabledCollidersAndHitsBeyondTheDistance)
{
    auto& near = Runtime->CreateObject("Near");
    near.GetTransform().LocalPosition = Vector3(0, 0, 2);
    auto& nearCollider = near.AddComponent<SphereCollider>();
    auto& far = Runtime->CreateObject("Far");
    far.GetTransform().LocalPosition = Vector3(0, 0, 8);
    far.AddComponent<SphereCollider>();
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    EXPECT_EQ(&Physics::Raycast(*Runtime, ray)->Hit->Owner(), &near);
    // Switching off the collider alone uncovers the far sphere; below, the collider is on again
    // and its object inactive, with the same result.
    nearCollider.SetEnabled(false);
    EXPECT_EQ(&Physics::Raycast(*Runtime, ray)->Hit->Owner(), &far);
    nearCollider.SetEnabled(true);
    near.SetActive(false);
    EXPECT_EQ(&Physics::Raycast(*Runtime, ray)->Hit->Owner(), &far);
    // The near object is still inactive, and the far sphere's surface begins at 7.5, beyond the
    // limit of 5.
    EXPECT_FALSE(Physics::Raycast(*Runtime, ray, 5.0f).has_value());
}

// The sphere stays a sphere under uneven scale: its radius of 0.5 grows by the largest factor, 4,
// to 2, so the hit is at 10 - 2 = 8. The z factor of 2 alone would have given 9.
TEST_F(PhysicsTest, AScaledSphereGrowsByItsLargestAxis)
{
    auto& ball = Primitive::Create(*Runtime, PrimitiveType::Sphere);
    ball.GetTransform().LocalPosition = Vector3(0, 0, 10);
    ball.GetTransform().LocalScale = Vector3(1, 4, 2);
    const auto hit = Physics::Raycast(*Runtime, {{0, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->Distance, 8.0f, 1e-4f);
}

TEST_F(PhysicsTest, ARayFromACameraThroughTheScreenCentreMeetsTheGroundPlaneBelowIt)
{
    auto& cameraObject = Runtime->CreateObject(Camera::kMainCameraName);
    auto& camera = cameraObject.AddComponent<Camera>();
    cameraObject.GetTransform().LocalPosition = Vector3(1, 10, 2);
    cameraObject.GetTransform().LocalRotation = Quaternion::Euler({90, 0, 0});
    auto& ground = Primitive::Create(*Runtime, PrimitiveType::Plane);
    EXPECT_EQ(ground.Name(), "Plane");
    const Vector2 centre(Runtime->Screen().Width * 0.5f, Runtime->Screen().Height * 0.5f);
    // Turned 90 degrees about x, the camera looks straight down, so the ray through the screen's
    // centre keeps the camera's x = 1 and z = 2 down to the ground at y = 0.
    const auto hit = Physics::Raycast(*Runtime, camera.ScreenPointToRay(centre));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->Point.x, 1.0f, 1e-3f);
    EXPECT_NEAR(hit->Point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit->Point.z, 2.0f, 1e-3f);
}

TEST_F(PhysicsTest, APrimitiveSphereIsAUnitDiameterMeshWithItsOwnMaterialAndCollider)
{
    auto& first = Primitive::Create(*Runtime, PrimitiveType::Sphere, "Marker");
    auto& second = Primitive::Create(*Runtime, PrimitiveType::Sphere);
    EXPECT_EQ(first.Name(), "Marker");
    // Without a name of its own, the object is called after its primitive type.
    EXPECT_EQ(second.Name(), "Sphere");
    const auto* renderer = first.GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->GetMaterial(), nullptr);
    // Two spheres must not share a material, or a change to one would show on the other.
    EXPECT_NE(renderer->GetMaterial(), second.GetComponent<MeshRenderer>()->GetMaterial());
    for (const Vector3& vertex : renderer->GetMesh()->DeviceVertices())
        EXPECT_NEAR(vertex.Magnitude(), 0.5f, 1e-5f);
    // The collider matches the mesh: every vertex lies 0.5 from the centre, so rays meet what is
    // drawn.
    EXPECT_FLOAT_EQ(first.GetComponent<SphereCollider>()->Radius, 0.5f);
    const Bounds bounds = renderer->WorldBounds();
    EXPECT_NEAR(bounds.Size().x, 1.0f, 1e-5f);
    EXPECT_NEAR(bounds.Size().y, 1.0f, 1e-5f);
}

// A capsule 4 m end to end and 1 m in radius, lying along x at (0, 0, 10); one standing along y at (10, 0, 0), its
// object scaled twice along y (8 m end to end).
class RaycastCapsules : public PhysicsTest, public testing::WithParamInterface<RayCase>
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        auto& lying = Runtime->CreateObject("Lying");
        lying.GetTransform().LocalPosition = Vector3(0, 0, 10);
        auto& lyingCapsule = lying.AddComponent<CapsuleCollider>();
        lyingCapsule.Radius = 1.0f;
        // Height includes both caps: with radius 1 the straight part is 2 long, and the caps are
        // centred 1 to each side of the middle.
        lyingCapsule.Height = 4.0f;
        // 0 lays the capsule along x; the standing one keeps the default direction, y.
        lyingCapsule.Direction = 0;
        auto& standing = Runtime->CreateObject("Standing");
        standing.GetTransform().LocalPosition = Vector3(10, 0, 0);
        // Scaling along the capsule's own axis stretches its height from 4 to 8 but leaves the
        // radius at 1, since x and z are not scaled.
        standing.GetTransform().LocalScale = Vector3(1, 2, 1);
        auto& standingCapsule = standing.AddComponent<CapsuleCollider>();
        standingCapsule.Radius = 1.0f;
        standingCapsule.Height = 4.0f;
    }
};

TEST_P(RaycastCapsules, HitsTheSideOrACap)
{
    const auto hit = Physics::Raycast(*Runtime, {GetParam().Origin, GetParam().Direction});
    ASSERT_EQ(hit.has_value(), GetParam().Distance.has_value());
    if (hit)
        EXPECT_NEAR(hit->Distance, *GetParam().Distance, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastCapsules,
    testing::Values(RayCase{"SideFromTheFront", {0.5f, 0, 0}, {0, 0, 1}, 9.0f},
                    RayCase{"CapFromTheEnd", {-10, 0, 10}, {1, 0, 0}, 8.0f},
                    RayCase{"RoundedCapCorner", {1.6f, 0, 0}, {0, 0, 1}, 10.0f - 0.8f},
                    RayCase{"PastTheCap", {2.1f, 0, 0}, {0, 0, 1}, std::nullopt},
                    RayCase{"FromInside", {0, 0, 10}, {0, 0, 1}, std::nullopt},
                    RayCase{"ScaledAlongItsAxis", {10, 10, 0}, {0, -1, 0}, 6.0f},
                    RayCase{"ScaledSideMissedBeyondTheRadius", {11.5f, 3, -5}, {0, 0, 1}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.Name); });

// Hits are written in the order the colliders were registered, so the first entry is not the
// nearest one; a caller who needs the nearest has to compare distances.
TEST_F(PhysicsTest, SeveralHitsComeInRegistrationOrderNotByDistance)
{
    // Registered far, then near, then middle; a decoration on an ignored layer in between.
    const auto place = [this](const char* name, float z)
    {
        auto& object = Runtime->CreateObject(name);
        object.GetTransform().LocalPosition = Vector3(0, 0, z);
        return &object.AddComponent<SphereCollider>();
    };
    SphereCollider* far = place("Far", 30);
    SphereCollider* near = place("Near", 5);
    SphereCollider* ignored = place("Ignored", 7);
    ignored->Owner().SetLayer("Ignore Raycast");
    SphereCollider* middle = place("Middle", 15);
    std::array<RaycastHit, 5> hits;
    // The direction has length 2, yet the near sphere is still reported at 5 - 0.5 = 4.5.
    const Ray ray{{0, 0, 0}, {0, 0, 2}};
    // Without a mask, the collider on the "Ignore Raycast" layer is left out, so three of the four
    // are counted.
    ASSERT_EQ(Physics::RaycastNonAlloc(*Runtime, ray, hits), 3);
    EXPECT_EQ(hits[0].Hit, far);
    EXPECT_EQ(hits[1].Hit, near);
    EXPECT_EQ(hits[2].Hit, middle);
    EXPECT_NEAR(hits[1].Distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hits[1].Point.z, 4.5f, 1e-4f);

    // Every layer meets the ignored one too; a mask of one layer meets only that layer's.
    EXPECT_EQ(Physics::RaycastNonAlloc(*Runtime, ray, hits, 100.0f, Physics::kAllLayers), 4);
    // The ignored collider appears at its own registration place, between near and middle.
    EXPECT_EQ(hits[2].Hit, ignored);
    // Naming the layer in a mask is enough to reach it; the default exclusion does not apply on
    // top.
    EXPECT_EQ(Physics::RaycastNonAlloc(*Runtime, ray, hits, 100.0f, LayerMask::GetMask({"Ignore Raycast"})), 1);
    EXPECT_EQ(hits[0].Hit, ignored);
    // The distance limit leaves out what lies beyond it.
    EXPECT_EQ(Physics::RaycastNonAlloc(*Runtime, ray, hits, 10.0f), 1);
    // The limit of 10 keeps only the sphere whose surface is at 4.5; the others begin at 14.5 and
    // 29.5.
    EXPECT_EQ(hits[0].Hit, near);
}

TEST_F(PhysicsTest, ABufferSmallerThanTheHitsKeepsTheFirstInOrderAndTouchesNothingBeyondTheCount)
{
    std::vector<Collider*> colliders;
    for (int i = 0; i < 7; ++i)
    {
        auto& object = Runtime->CreateObject("Ball" + std::to_string(i));
        // Registration runs from far to near, z = 50 down to 20. With five places for seven hits,
        // the two nearest balls, at 25 and 20, are the ones dropped.
        object.GetTransform().LocalPosition = Vector3(0, 0, 50.0f - 5.0f * static_cast<float>(i));
        colliders.push_back(&object.AddComponent<SphereCollider>());
    }
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    std::array<RaycastHit, 5> hits;
    // The result is the number of entries written, not the number of colliders the ray passes
    // through.
    ASSERT_EQ(Physics::RaycastNonAlloc(*Runtime, ray, hits), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(hits[static_cast<std::size_t>(i)].Hit, colliders[static_cast<std::size_t>(i)]) << i;

    std::array<RaycastHit, 3> few{};
    const RaycastHit untouched{{9, 9, 9}, 99.0f, nullptr};
    // A marker in the last slot shows whether the call writes past its count: the single hit below
    // fills slot 0, and slot 2 must keep its 99.
    few[2] = untouched;
    auto& lone = Runtime->CreateObject("Lone");
    lone.GetTransform().LocalPosition = Vector3(100, 0, 0);
    lone.AddComponent<SphereCollider>();
    EXPECT_EQ(Physics::RaycastNonAlloc(*Runtime, {{100, 0, -10}, {0, 0, 1}}, few), 1);
    EXPECT_EQ(&few[0].Hit->Owner(), &lone);
    EXPECT_EQ(few[2].Distance, 99.0f);
    // A ray without direction meets nothing, just as in the single cast.
    EXPECT_EQ(Physics::RaycastNonAlloc(*Runtime, {{0, 0, 0}, {0, 0, 0}}, few), 0);
    // An empty buffer is accepted and gives 0, although this ray passes through seven balls.
    EXPECT_EQ(Physics::RaycastNonAlloc(*Runtime, ray, std::span<RaycastHit>{}), 0);
}

TEST_F(PhysicsTest, AColliderRemovedOrSwitchedOffIsLeftOutOfSeveralHits)
{
    auto& first = Runtime->CreateObject("First");
    first.GetTransform().LocalPosition = Vector3(0, 0, 5);
    first.AddComponent<SphereCollider>();
    auto& second = Runtime->CreateObject("Second");
    second.GetTransform().LocalPosition = Vector3(0, 0, 10);
    auto& secondCollider = second.AddComponent<BoxCollider>();
    std::array<RaycastHit, 5> hits;
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    // No frame runs between Destroy and the cast, so a destroyed object's collider has to drop out
    // at once.
    Runtime->Destroy(first);
    secondCollider.SetEnabled(false);
    EXPECT_EQ(Physics::RaycastNonAlloc(*Runtime, ray, hits), 0);
    // Switched on again, the collider is found without being added anew.
    secondCollider.SetEnabled(true);
    ASSERT_EQ(Physics::RaycastNonAlloc(*Runtime, ray, hits), 1);
    EXPECT_EQ(hits[0].Hit, &secondCollider);
}

// One world point and whether the camera should see it. Orthographic selects the projection, so
// both kinds run through the same test body; Name must be unique within the suite, as it ends up
// in the test's name.
struct FrustumCase
{
    const char* Name;
    bool Orthographic;
    Vector3 Point;
    bool Inside;
};

// A camera at (0, 10, 0) looking straight down (forward -y, up +z), 60 degrees high, 16:9, near 0.3, far 100; the
// orthographic one 5 m high either side.
class FrustumPoints : public PhysicsTest, public testing::WithParamInterface<FrustumCase>
{
};

TEST_P(FrustumPoints, APointIsInsideExactlyWithinTheSixPlanes)
{
    auto& object = Runtime->CreateObject("Eye");
    object.GetTransform().LocalPosition = Vector3(0, 10, 0);
    object.GetTransform().LocalRotation = Quaternion::Euler({90, 0, 0});
    auto& camera = object.AddComponent<Camera>();
    // A fixed aspect keeps the side planes independent of the screen's size. In the orthographic
    // view the half width is 5 * 16 / 9 = 8.89, so x = 8.8 is inside at any depth between near and
    // far.
    camera.SetAspect(16.0f / 9.0f);
    // Depth counts from the eye at y = 10: y = -91 is 101 away and past this plane, while y = 9.8
    // is only 0.2 away, before the near plane.
    camera.FarClipPlane = 100.0f;
    camera.Orthographic = GetParam().Orthographic;
    EXPECT_EQ(camera.IsInFrustum(GetParam().Point), GetParam().Inside);
    // Unit normals let a plane's equation give distances in world units.
    for (const Plane& plane : camera.FrustumPlanes())
        EXPECT_NEAR(plane.Normal.Magnitude(), 1.0f, 1e-5f);
}

// At 10 m below a 60-degree camera the half height is 5.77 m and the half width 10.26 m.
INSTANTIATE_TEST_SUITE_P(Cases, FrustumPoints,
                         testing::Values(FrustumCase{"Centre", false, {0, 0, 0}, true},
                                         FrustumCase{"InsideTheTopEdge", false, {0, 0, 5.7f}, true},
                                         FrustumCase{"PastTheTopEdge", false, {0, 0, 5.9f}, false},
                                         FrustumCase{"PastTheBottomEdge", false, {0, 0, -5.9f}, false},
                                         FrustumCase{"InsideTheRightEdge", false, {10.2f, 0, 0}, true},
                                         FrustumCase{"PastTheLeftEdge", false, {-10.4f, 0, 0}, false},
                                         FrustumCase{"BehindTheEye", false, {0, 11, 0}, false},
                                         FrustumCase{"BeforeTheNearPlane", false, {0, 9.8f, 0}, false},
                                         FrustumCase{"BeyondTheFarPlane", false, {0, -91, 0}, false},
                                         FrustumCase{"OrthographicEdge", true, {0, 0, 4.9f}, true},
                                         FrustumCase{"OrthographicPastTheEdge", true, {0, 0, 5.1f}, false},
                                         FrustumCase{"OrthographicWide", true, {8.8f, -50, 0}, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PhysicsTest, ABoxCountsAsSeenWhenAnyPartOfItIsInTheFrustum)
{
    auto& object = Runtime->CreateObject("Eye");
    object.GetTransform().LocalRotation = Quaternion::Euler({0, 0, 0});
    auto& camera = object.AddComponent<Camera>();
    // With an equal width and height, the 60-degree opening gives the same half extent both ways:
    // 10 * tan(30) = 5.77 at 10 m.
    camera.SetAspect(1.0f);
    EXPECT_FALSE(camera.IsInFrustum(Vector3(0, 0, -5)));
    // The second argument is the full size, so this box spans z from -11 to 1. Its centre is
    // behind the eye, yet its front part counts.
    EXPECT_TRUE(camera.IsInFrustum(Bounds({0, 0, -5}, {1, 1, 12}))); // reaches in front of the eye
    EXPECT_FALSE(camera.IsInFrustum(Bounds({0, 0, -5}, {1, 1, 1})));
    // The box spans x from 5.5 to 7.5, so its left side reaches inside although its centre is
    // outside.
    EXPECT_TRUE(camera.IsInFrustum(Bounds({6.5f, 0, 10}, {2, 2, 2}))); // half 5.77 m wide at 10 m
    // Now the span starts at 7, outside even at the box's far side, where z = 11 gives a half
    // width of 6.35.
    EXPECT_FALSE(camera.IsInFrustum(Bounds({8.0f, 0, 10}, {2, 2, 2})));
    // Bounds with a NaN centre count as not seen.
    EXPECT_FALSE(camera.IsInFrustum(Bounds({std::numeric_limits<float>::quiet_NaN(), 0, 10}, {2, 2, 2})));
}

// The record and the playing state are separate: each request adds a line even when nothing starts
// to play, while IsPlaying depends on the clip and on the object being active.
TEST_F(PhysicsTest, AnAudioSourceRecordsWhatItIsAskedAndStopsWithItsObject)
{
    auto& object = Runtime->CreateObject("Speaker");
    auto& source = object.AddComponent<AudioSource>();
    source.Play(); // no clip: recorded, nothing plays
    EXPECT_FALSE(source.IsPlaying());
    source.Clip = "spawn_enter";
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.PlayOneShot("click");
    // A one-shot does not end the clip that is already playing.
    EXPECT_TRUE(source.IsPlaying());
    object.SetActive(false);
    // Deactivating the object ends playback but writes no stop line; the only one in the record
    // comes from the explicit Stop.
    EXPECT_FALSE(source.IsPlaying());
    source.Play(); // an inactive object's source does not play
    EXPECT_FALSE(source.IsPlaying());
    object.SetActive(true);
    source.Play();
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    // Of the three "play spawn_enter" lines, the second was asked for while the object was
    // inactive and the third after it was active again.
    EXPECT_EQ(source.RecordedLines(),
              (std::vector<std::string>{"play ", "play spawn_enter", "one-shot click", "play spawn_enter",
                                        "play spawn_enter", "stop spawn_enter"}));
}

} // namespace
} // namespace Ruvadi::Engine
