// Rigid bodies' contacts: the shapes' overlaps (a table of pairs), a body that falls onto the ground rests on it and
// both sides hear the contact once, two bodies meeting share the push by their masses and keep no closing speed, a
// kinematic body pushes without being pushed, meshes take no part, a contact that parts and meets again is told
// again, and a listener that destroys the other side leaves the rest of the step sound.

#include "engine/Collider.h"
#include "engine/ContactShape.h"
#include "engine/ICollisionListener.h"
#include "engine/Mesh.h"
#include "engine/MeshCollider.h"
#include "engine/Physics.h"
#include "engine/Quaternion.h"
#include "engine/Rigidbody.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

constexpr float kNear = 1e-3f;

// Records every contact it is told.
class Heard final : public Component, public ICollisionListener
{
public:
    void OnCollisionEnter(const Collision& collision) override
    {
        Contacts.push_back(collision);
        if (Told != nullptr)
            ++*Told;
        if (DestroyOther && collision.Other != nullptr)
            GetRuntime().Destroy(collision.Other->Owner());
    }
    std::vector<Collision> Contacts;
    bool DestroyOther = false;
    int* Told = nullptr; // counts outside the object, which may go
};

class ContactsTest : public TestRuntime
{
protected:
    GameObject& Object(const char* name, Vector3 at, Quaternion rotation = Quaternion::Identity())
    {
        auto& object = Runtime->CreateObject(name);
        object.GetTransform().LocalPosition = at;
        object.GetTransform().LocalRotation = rotation;
        return object;
    }
    SphereCollider& Ball(const char* name, Vector3 at, float radius)
    {
        auto& collider = Object(name, at).AddComponent<SphereCollider>();
        collider.Radius = radius;
        return collider;
    }
    BoxCollider& Crate(const char* name, Vector3 at, Vector3 size, Quaternion rotation = Quaternion::Identity())
    {
        auto& collider = Object(name, at, rotation).AddComponent<BoxCollider>();
        collider.Size = size;
        return collider;
    }
    // Frames of 0.02 s: one physics step each (the first run after a half step, so that rounding never leaves a
    // frame without its step).
    void Steps(int count)
    {
        if (!m_warm)
        {
            Frame(0.01);
            m_warm = true;
        }
        for (int i = 0; i < count; ++i)
            Frame(0.02);
    }
    static Vector3 At(const Component& component) { return component.Owner().GetTransform().Position(); }

private:
    bool m_warm = false;
};

struct OverlapCase
{
    const char* Name;
    int A;             // 0 sphere r 1, 1 box 2 x 2 x 2, 2 capsule r 0.5 and 3 long on y, 3 plane 4 x 4
    Vector3 ACentre;
    Quaternion ARotation;
    int B;
    Vector3 BCentre;
    std::optional<float> Depth; // none: apart
    Vector3 Normal;             // pushes A out of B
};

class ShapeOverlaps : public ContactsTest, public testing::WithParamInterface<OverlapCase>
{
protected:
    Collider& Make(int kind, const char* name, Vector3 at, Quaternion rotation = Quaternion::Identity())
    {
        auto& object = Object(name, at, rotation);
        if (kind == 0)
        {
            auto& sphere = object.AddComponent<SphereCollider>();
            sphere.Radius = 1.0f;
            return sphere;
        }
        if (kind == 1)
        {
            auto& box = object.AddComponent<BoxCollider>();
            box.Size = {2, 2, 2};
            return box;
        }
        if (kind == 2)
        {
            auto& capsule = object.AddComponent<CapsuleCollider>();
            capsule.Radius = 0.5f;
            capsule.Height = 3.0f;
            return capsule;
        }
        auto& plane = object.AddComponent<PlaneCollider>();
        plane.Size = {4, 4};
        return plane;
    }
};

TEST_P(ShapeOverlaps, GiveTheNormalAndDepthThatPartThem)
{
    const auto& c = GetParam();
    const auto touch = ContactShape::Overlap(ContactShape::Of(Make(c.A, "A", c.ACentre, c.ARotation)),
                                             ContactShape::Of(Make(c.B, "B", c.BCentre)));
    if (!c.Depth)
    {
        EXPECT_FALSE(touch.has_value());
        return;
    }
    ASSERT_TRUE(touch.has_value());
    EXPECT_NEAR(touch->Depth, *c.Depth, kNear);
    EXPECT_NEAR(touch->Normal.x, c.Normal.x, kNear);
    EXPECT_NEAR(touch->Normal.y, c.Normal.y, kNear);
    EXPECT_NEAR(touch->Normal.z, c.Normal.z, kNear);
}

const Quaternion kTurned45 = Quaternion::Euler({0.0f, 45.0f, 0.0f});

INSTANTIATE_TEST_SUITE_P(
    Pairs, ShapeOverlaps,
    testing::Values(
        OverlapCase{"SpheresApart", 0, {2.5f, 0, 0}, {}, 0, {0, 0, 0}, std::nullopt, {}},
        OverlapCase{"SpheresOverlapping", 0, {1.5f, 0, 0}, {}, 0, {0, 0, 0}, 0.5f, {1, 0, 0}},
        OverlapCase{"SphereOnABoxFace", 0, {0, 1.75f, 0}, {}, 1, {0, 0, 0}, 0.25f, {0, 1, 0}},
        OverlapCase{"SphereBesideABoxCorner", 0, {1.8f, 1.8f, 0}, {}, 1, {0, 0, 0}, std::nullopt, {}},
        // A sphere whose centre is inside the box leaves through the nearest face.
        OverlapCase{"SphereCentreInsideABox", 0, {0.8f, 0, 0}, {}, 1, {0, 0, 0}, 1.2f, {1, 0, 0}},
        OverlapCase{"BoxOnASphere", 1, {0, -1.75f, 0}, {}, 0, {0, 0, 0}, 0.25f, {0, -1, 0}},
        OverlapCase{"CapsulesSideBySide", 2, {0.8f, 0, 0}, {}, 2, {0, 0, 0}, 0.2f, {1, 0, 0}},
        OverlapCase{"CapsuleEndOnASphere", 2, {0, 2.25f, 0}, {}, 0, {0, 0, 0}, 0.25f, {0, 1, 0}},
        OverlapCase{"BoxesFaceToFace", 1, {1.9f, 0, 0}, {}, 1, {0, 0, 0}, 0.1f, {1, 0, 0}},
        // A box turned 45° about y reaches sqrt(2) along x: against the other's face at 1 it overlaps by
        // sqrt(2) + 1 - 2.3.
        OverlapCase{"ATurnedBoxOnAFace", 1, {2.3f, 0, 0}, kTurned45, 1, {0, 0, 0}, std::sqrt(2.0f) + 1.0f - 2.3f,
                    {1, 0, 0}},
        OverlapCase{"BoxesApart", 1, {2.1f, 0, 0}, {}, 1, {0, 0, 0}, std::nullopt, {}},
        OverlapCase{"SphereOnAPlane", 0, {0, 0.9f, 0}, {}, 3, {0, 0, 0}, 0.1f, {0, 1, 0}},
        OverlapCase{"SphereBesideAPlane", 0, {3.1f, 0.5f, 0}, {}, 3, {0, 0, 0}, std::nullopt, {}},
        OverlapCase{"BoxOnAPlane", 1, {0, 0.8f, 0}, {}, 3, {0, 0, 0}, 0.2f, {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ContactsTest, AFallingBallComesToRestOnTheGroundAndBothSidesHearItOnce)
{
    auto& ground = Object("Ground", {0, 0, 0}).AddComponent<PlaneCollider>();
    auto& groundEars = ground.Owner().AddComponent<Heard>();
    auto& ball = Ball("Ball", {0, 2, 0}, 0.5f);
    auto& body = ball.Owner().AddComponent<Rigidbody>();
    auto& ballEars = ball.Owner().AddComponent<Heard>();

    Steps(100); // two seconds: fallen and resting
    EXPECT_NEAR(At(ball).y, 0.5f, 0.02f) << "on the ground, not through it";
    EXPECT_NEAR(body.Velocity().y, 0.0f, 0.25f) << "no speed into the ground";
    ASSERT_EQ(ballEars.Contacts.size(), 1U) << "once while it rests";
    EXPECT_EQ(ballEars.Contacts[0].Own, &ball);
    EXPECT_EQ(ballEars.Contacts[0].Other, &ground);
    EXPECT_EQ(ballEars.Contacts[0].OtherBody, nullptr);
    EXPECT_NEAR(ballEars.Contacts[0].Normal.y, 1.0f, kNear);
    ASSERT_EQ(groundEars.Contacts.size(), 1U);
    EXPECT_EQ(groundEars.Contacts[0].Other, &ball);
    EXPECT_EQ(groundEars.Contacts[0].OtherBody, &body);
    EXPECT_NEAR(groundEars.Contacts[0].Normal.y, -1.0f, kNear);
}

TEST_F(ContactsTest, TwoBodiesShareThePushByTheirMassesAndKeepNoClosingSpeed)
{
    ASSERT_TRUE(Physics::SetGravity(*Runtime, {0, 0, 0}));
    auto& light = Ball("Light", {-0.45f, 0, 0}, 0.5f);
    auto& lightBody = light.Owner().AddComponent<Rigidbody>();
    auto& heavy = Ball("Heavy", {0.5f, 0, 0}, 0.5f);
    auto& heavyBody = heavy.Owner().AddComponent<Rigidbody>();
    ASSERT_TRUE(heavyBody.SetMass(3.0f));
    ASSERT_TRUE(lightBody.SetVelocity({4, 0, 0}));

    Steps(1);
    EXPECT_GE(At(heavy).x - At(light).x, 1.0f - kNear) << "pushed apart";
    // Together after the contact: momentum 4 shared by the mass of 4.
    EXPECT_NEAR(lightBody.Velocity().x, 1.0f, kNear);
    EXPECT_NEAR(heavyBody.Velocity().x, 1.0f, kNear);
}

TEST_F(ContactsTest, AKinematicBodyPushesWithoutBeingPushedAndMeshesTakeNoPart)
{
    auto& shelf = Crate("Shelf", {0, 0, 0}, {4, 1, 4});
    shelf.Owner().AddComponent<Rigidbody>().IsKinematic = true;
    auto& box = Crate("Box", {0, 0.9f, 0}, {1, 1, 1});
    box.Owner().AddComponent<Rigidbody>().UseGravity = false;
    Steps(1);
    EXPECT_NEAR(At(box).y, 1.0f, kNear) << "out of the shelf's top";
    EXPECT_NEAR(At(shelf).y, 0.0f, kNear) << "the kinematic shelf stays";

    auto& floor = Object("Floor", {0, -5, 0});
    auto mesh = std::make_shared<Mesh>("Floor");
    mesh->SetIndexFormat(IndexFormat::UInt32);
    mesh->SetVertices({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}});
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    mesh->UploadMeshData(false);
    floor.AddComponent<MeshCollider>().SharedMesh = std::move(mesh);
    auto& stone = Ball("Stone", {0, -5, 0}, 0.5f);
    stone.Owner().AddComponent<Rigidbody>();
    Steps(10);
    EXPECT_LT(At(stone).y, -5.0f) << "through the mesh";
}

TEST_F(ContactsTest, AContactThatPartsAndMeetsAgainIsToldAgain)
{
    ASSERT_TRUE(Physics::SetGravity(*Runtime, {0, 0, 0}));
    Crate("Wall", {2, 0, 0}, {1, 4, 4});
    auto& ball = Ball("Ball", {0.8f, 0, 0}, 0.5f);
    auto& body = ball.Owner().AddComponent<Rigidbody>();
    auto& ears = ball.Owner().AddComponent<Heard>();
    ASSERT_TRUE(body.SetVelocity({10, 0, 0}));
    Steps(3);
    ASSERT_EQ(ears.Contacts.size(), 1U);
    ASSERT_TRUE(body.SetVelocity({-10, 0, 0}));
    Steps(3); // away from the wall
    ASSERT_TRUE(body.SetVelocity({10, 0, 0}));
    Steps(5);
    EXPECT_EQ(ears.Contacts.size(), 2U);
}

TEST_F(ContactsTest, AListenerThatDestroysTheOtherSideLeavesTheStepSound)
{
    ASSERT_TRUE(Physics::SetGravity(*Runtime, {0, 0, 0}));
    auto& target = Ball("Target", {0, 0, 0}, 0.5f);
    int targetTold = 0;
    target.Owner().AddComponent<Heard>().Told = &targetTold;
    auto& shot = Ball("Shot", {0.9f, 0, 0}, 0.5f);
    shot.Owner().AddComponent<Rigidbody>();
    auto& shotEars = shot.Owner().AddComponent<Heard>();
    shotEars.DestroyOther = true;
    Steps(1);
    ASSERT_EQ(shotEars.Contacts.size(), 1U);
    EXPECT_EQ(targetTold, 0) << "its collider went before it was told";
    Steps(5); // nothing left to touch
    EXPECT_EQ(shotEars.Contacts.size(), 1U);
}

} // namespace
} // namespace Ruvadi::Engine
