// What a device's physics and cloth would read, kept as records: collision rules between colliders and layers, the
// cloth's coefficients, acceleration and capsules, joints' anchors and parent constraints' sources.

#include "engine/Cloth.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Joint.h"
#include "engine/ParentConstraint.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

class PhysicsRecordsTest : public TestRuntime
{
};

// NaN fails every ordered comparison, so a check such as "value < 0" would let it through. The
// refusals below show that it is caught.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A rule belongs to the pair, not to the order of its arguments: set as (upper, lower), it is read
// and lifted as (lower, upper). The same holds for layers, set as (3, 12) and read as (12, 3).
TEST_F(PhysicsRecordsTest, CollisionRulesHoldForEitherOrderUntilLifted)
{
    auto& upper = Runtime->CreateObject("UpperArm").AddComponent<CapsuleCollider>();
    auto& lower = Runtime->CreateObject("LowerArm").AddComponent<CapsuleCollider>();
    auto& body = Runtime->CreateObject("Body").AddComponent<CapsuleCollider>();
    EXPECT_FALSE(Physics::GetIgnoreCollision(upper, lower));
    EXPECT_TRUE(Physics::IgnoreCollision(upper, lower));
    // Repeating a rule succeeds and does not stack, so the single lift below is enough to remove
    // it.
    EXPECT_TRUE(Physics::IgnoreCollision(lower, upper)); // the same rule again
    EXPECT_TRUE(Physics::GetIgnoreCollision(lower, upper));
    EXPECT_FALSE(Physics::GetIgnoreCollision(upper, body));
    // Passing false lifts the rule; the result says that the call was accepted, not that the pair
    // is now ignored.
    EXPECT_TRUE(Physics::IgnoreCollision(lower, upper, false));
    EXPECT_FALSE(Physics::GetIgnoreCollision(upper, lower));

    // A collider on no object has no place in a runtime's rules.
    CapsuleCollider loose;
    EXPECT_FALSE(Physics::IgnoreCollision(upper, loose));
    EXPECT_EQ(LinesContaining("physics: IgnoreCollision refused"), 1);

    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(*Runtime, 12, 3));
    EXPECT_TRUE(Physics::IgnoreLayerCollision(*Runtime, 3, 12));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(*Runtime, 12, 3));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(*Runtime, 12, 4));
    for (const auto& [a, b] : std::vector<std::pair<int, int>>{{-1, 3}, {3, 32}})
        EXPECT_FALSE(Physics::IgnoreLayerCollision(*Runtime, a, b));
    // Asking about a layer outside the range answers false. The count of two below comes from the
    // two refused settings, not from this query.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(*Runtime, -1, 3));
    EXPECT_EQ(LinesContaining("physics: IgnoreLayerCollision refused"), 2);
    EXPECT_TRUE(Physics::IgnoreLayerCollision(*Runtime, 12, 3, false));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(*Runtime, 3, 12));
}

TEST_F(PhysicsRecordsTest, AClothKeepsItsCoefficientsAccelerationAndCapsulesAndRefusesBadValuesWhole)
{
    GameObject& cape = Runtime->CreateObject("Cape");
    auto& cloth = cape.AddComponent<Cloth>();
    const std::vector<ClothSkinningCoefficient> authored = {{0.2f, 0.0f}, {0.4f, 0.1f}};
    EXPECT_TRUE(cloth.SetCoefficients(authored));
    // The first entry is valid but the second has a negative distance, so the whole list is
    // refused and the authored one stays; no valid part is taken over.
    EXPECT_FALSE(cloth.SetCoefficients({{0.1f, 0.0f}, {-1.0f, 0.0f}}));
    EXPECT_FALSE(cloth.SetCoefficients({{kNaN, 0.0f}}));
    ASSERT_EQ(cloth.Coefficients().size(), 2u);
    EXPECT_FLOAT_EQ(cloth.Coefficients()[1].MaxDistance, 0.4f);
    EXPECT_FLOAT_EQ(cloth.Coefficients()[1].CollisionSphereDistance, 0.1f);

    EXPECT_TRUE(cloth.SetExternalAcceleration({0, -2, 0}));
    EXPECT_FALSE(cloth.SetExternalAcceleration({kNaN, 0, 0}));
    EXPECT_EQ(cloth.ExternalAcceleration(), (Vector3{0, -2, 0}));
    // One line for each refusal: two coefficient lists and one acceleration.
    EXPECT_EQ(LinesContaining("cloth on 'Cape'"), 3);

    GameObject& leg = Runtime->CreateObject("Leg");
    leg.AddComponent<CapsuleCollider>();
    // The list entry does not keep the collider alive in the engine's sense: once the leg is
    // destroyed and a frame has passed, the entry remains but IsAlive turns false. Readers of the
    // list have to check it.
    cloth.CapsuleColliders.push_back(leg.GetComponentShared<CapsuleCollider>());
    EXPECT_TRUE(cloth.CapsuleColliders[0].IsAlive());
    Runtime->Destroy(leg);
    Frame();
    EXPECT_FALSE(cloth.CapsuleColliders[0].IsAlive());
}

TEST_F(PhysicsRecordsTest, JointsKeepTheirAnchorsAndParentConstraintsTheirSources)
{
    GameObject& bone = Runtime->CreateObject("Ponytail1");
    auto& joint = bone.AddComponent<CharacterJoint>();
    joint.Anchor = {0, 0.1f, 0};
    joint.ConnectedAnchor = {0, -0.1f, 0};
    // A lookup by the base type finds the derived joint.
    EXPECT_EQ(bone.GetComponent<Joint>(), &joint);

    GameObject& prop = Runtime->CreateObject("Sword");
    auto& constraint = prop.AddComponent<ParentConstraint>();
    GameObject& hand = Runtime->CreateObject("Hand");
    GameObject& back = Runtime->CreateObject("Back");
    // AddSource returns the index of the new source, which the later calls use to address it, or
    // -1 when it refuses.
    EXPECT_EQ(constraint.AddSource(hand.GetTransform()), 0);
    EXPECT_EQ(constraint.AddSource(back.GetTransform(), 0.0f), 1);
    EXPECT_EQ(constraint.AddSource(back.GetTransform(), kNaN), -1);
    EXPECT_TRUE(constraint.SetSourceWeight(1, 0.5f));
    EXPECT_FALSE(constraint.SetSourceWeight(1, kNaN));
    // Only indexes 0 and 1 exist, as the refused NaN source took no place.
    EXPECT_FALSE(constraint.SetSourceWeight(5, 1.0f));
    EXPECT_TRUE(constraint.SetOffsets(0, {0, 0, 0.2f}, {0, 90, 0}));
    // A refused offset leaves the earlier pair in place, so the rotation of 90 is still there
    // below.
    EXPECT_FALSE(constraint.SetOffsets(0, {kNaN, 0, 0}, {}));
    EXPECT_FLOAT_EQ(constraint.Sources()[0].RotationOffset.y, 90.0f);
    EXPECT_FLOAT_EQ(constraint.GetSourceWeight(1), 0.5f);
    // A weight above 1 is accepted and clamped, unlike NaN, which is refused for a source's
    // weight.
    EXPECT_TRUE(constraint.SetWeight(2.0f));
    EXPECT_FLOAT_EQ(constraint.Weight(), 1.0f);
    constraint.ConstraintActive = true;
    constraint.Locked = true;

    Runtime->Destroy(hand);
    Frame();
    EXPECT_EQ(constraint.GetSourceTransform(0), nullptr); // gone, still listed
    EXPECT_EQ(constraint.GetSourceTransform(1), &back.GetTransform());
    // Removal closes the gap: the back moves from index 1 to 0, so an index kept from before a
    // removal may name another source.
    constraint.RemoveSource(0);
    EXPECT_EQ(constraint.SourceCount(), 1);
    EXPECT_EQ(constraint.GetSourceTransform(0), &back.GetTransform());
}

} // namespace
} // namespace Ruvadi::Engine
