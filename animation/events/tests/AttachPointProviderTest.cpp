/*
 * Checks how a model's attach points take, move, find and release props. The fixture builds a
 * model with the two hand points and fetches the provider component from it, and the tests attach
 * props made by Prop. The results are read from two sides: the provider's records (count, id and
 * point queries) and the transform tree (parent and placement). Attach and Detach have to keep
 * both in step; the last test drives them apart on purpose.
 */
#include "animation/events/tests/PropTestKit.h"
#include "avatar/mesh/ChildTransformAttachPoints.h"
#include "avatar/mesh/SimpleAttachable.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace Ruvadi::Animation::Events::Testing
{
namespace
{

using Avatar::Mesh::AttachPoint;

class AttachPointProviderTest : public PropTest
{
protected:
    // Only the two hands are listed, so Prop_Head serves below as the point this model lacks.
    // m_model is declared before Points and is therefore bound when Points is fetched from it.
    AttachPointProviderTest()
        : m_model(Model("Hero", {AttachPoint::Prop_R_Hand, AttachPoint::Prop_L_Hand})),
          Points(*m_model.GetComponent<Avatar::Mesh::ChildTransformAttachPoints>())
    {
    }

    Avatar::Mesh::SimpleAttachable& Prop(const std::string& name, const std::string& id = {})
    {
        auto& object = Runtime().CreateObject(name);
        auto& attachable = object.AddComponent<Avatar::Mesh::SimpleAttachable>();
        attachable.SetId(id);
        return attachable;
    }
    // The query result is dereferenced unchecked, so pass only points the model has.
    Engine::Transform& PointNode(AttachPoint point) { return *Points.QueryTransformComponent(point); }

    Engine::GameObject& m_model;
    Avatar::Mesh::ChildTransformAttachPoints& Points;
};

TEST_F(AttachPointProviderTest, FindsThePointsByTheirEnumeratorNamesBelowTheModel)
{
    EXPECT_TRUE(Points.Has(AttachPoint::Prop_R_Hand));
    EXPECT_FALSE(Points.Has(AttachPoint::Prop_Head));
    EXPECT_FALSE(Points.Has(AttachPoint::None));
    EXPECT_FALSE(Points.Has(AttachPoint::_Use_Default));
    EXPECT_EQ(PointNode(AttachPoint::Prop_R_Hand).Owner().Name(), "Prop_R_Hand");
    m_model.GetTransform().LocalPosition = {10.0f, 0.0f, 0.0f};
    const auto hand = Points.Query(AttachPoint::Prop_R_Hand);
    // The model stands at x = 10 and the hand half a unit beside it, so the answer is a world
    // position: 10 + 0.5.
    EXPECT_FLOAT_EQ(hand.Position.x, 10.5f);
    EXPECT_FLOAT_EQ(hand.Position.y, 1.0f);
    // A point the model lacks answers the model's own placement.
    EXPECT_FLOAT_EQ(Points.Query(AttachPoint::Prop_Head).Position.x, 10.0f);
    // Height 0, where the hand has 1, tells the model's placement from that of another point.
    EXPECT_FLOAT_EQ(Points.Query(AttachPoint::Prop_Head).Position.y, 0.0f);
}

TEST_F(AttachPointProviderTest, AttachPutsTheNodeAtThePointsOriginAndMovesItBetweenPoints)
{
    auto& sword = Prop("Sword", "sword");
    // Placement and scale start away from 0 and 1, so the values checked below can only come from
    // Attach.
    sword.Owner().GetTransform().LocalPosition = {3.0f, 3.0f, 3.0f};
    sword.Owner().GetTransform().LocalScale = {2.0f, 2.0f, 2.0f};
    Points.Attach(AttachPoint::Prop_R_Hand, sword);
    EXPECT_EQ(sword.Owner().GetTransform().Parent(), &PointNode(AttachPoint::Prop_R_Hand));
    EXPECT_FLOAT_EQ(sword.Owner().GetTransform().LocalPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(sword.Owner().GetTransform().LocalScale.x, 1.0f);
    EXPECT_EQ(sword.Provider(), &Points);

    Points.Attach(AttachPoint::Prop_R_Hand, sword); // already there: nothing changes
    EXPECT_EQ(Points.AttachedCount(), 1u);
    Points.Attach(AttachPoint::Prop_L_Hand, sword);
    EXPECT_EQ(sword.Owner().GetTransform().Parent(), &PointNode(AttachPoint::Prop_L_Hand));
    // A move replaces the old record: the count stays 1 and the right hand lists nothing.
    EXPECT_EQ(Points.AttachedCount(), 1u);
    const std::array<AttachPoint, 1> right{AttachPoint::Prop_R_Hand};
    EXPECT_TRUE(Points.GetAttachablesFromAttachPoints(right).empty());

    // A point the model lacks attaches nothing.
    auto& hat = Prop("Hat", "hat");
    Points.Attach(AttachPoint::Prop_Head, hat);
    EXPECT_EQ(hat.Owner().GetTransform().Parent(), nullptr);
    EXPECT_EQ(hat.Provider(), nullptr);
}

TEST_F(AttachPointProviderTest, DetachKeepsTheWorldPlacementAndSaysWhetherItWasAttached)
{
    auto& sword = Prop("Sword", "sword");
    // With the model at z = 4 the sword's local and world positions differ. A detach that merely
    // cleared the parent would leave it at z = 0.
    m_model.GetTransform().LocalPosition = {0.0f, 0.0f, 4.0f};
    Points.Attach(AttachPoint::Prop_L_Hand, sword);
    const Engine::Vector3 before = sword.Owner().GetTransform().Position();
    EXPECT_TRUE(Points.Detach(sword));
    EXPECT_EQ(sword.Owner().GetTransform().Parent(), nullptr);
    EXPECT_FLOAT_EQ(sword.Owner().GetTransform().Position().x, before.x);
    EXPECT_FLOAT_EQ(sword.Owner().GetTransform().Position().z, 4.0f);
    EXPECT_EQ(sword.Provider(), nullptr);
    EXPECT_FALSE(Points.Detach(sword));
}

TEST_F(AttachPointProviderTest, IdsAreComparedIgnoringCaseInAttachOrder)
{
    // This id and the one of second differ only in case. The unrelated prop is attached between
    // them, on the hand that second shares.
    auto& first = Prop("First", "3F2A-guidProp_R_Hand");
    auto& other = Prop("Other", "other");
    auto& second = Prop("Second", "3f2a-GUIDprop_r_hand");
    Points.Attach(AttachPoint::Prop_R_Hand, first);
    Points.Attach(AttachPoint::Prop_L_Hand, other);
    Points.Attach(AttachPoint::Prop_L_Hand, second);
    const auto found = Points.GetAttachablesWithId("3f2a-guidprop_r_hand");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], &first);
    EXPECT_EQ(found[1], &second);
    // The left hand is asked for first, yet the right hand's prop leads the result. Going point by
    // point would give other, second, first.
    const std::array<AttachPoint, 2> both{AttachPoint::Prop_L_Hand, AttachPoint::Prop_R_Hand};
    EXPECT_EQ(Points.GetAttachablesFromAttachPoints(both),
              (std::vector<Avatar::Mesh::IAttachable*>{&first, &other, &second}));

    // Each call takes off the earliest match still attached, so the same id yields first, then
    // second, then null.
    EXPECT_EQ(Points.DetachAndGetFirstAttachableWithId("3F2A-GUIDPROP_R_HAND"), &first);
    EXPECT_EQ(first.Owner().GetTransform().Parent(), nullptr);
    EXPECT_EQ(Points.DetachAndGetFirstAttachableWithId("3f2a-guidProp_R_Hand"), &second);
    EXPECT_EQ(Points.DetachAndGetFirstAttachableWithId("3f2a-guidProp_R_Hand"), nullptr);
    EXPECT_TRUE(Points.GetAttachablesWithId("3f2a-guid").empty()); // a prefix is no match
}

TEST_F(AttachPointProviderTest, AnAttachableWhoseObjectIsDestroyedDropsOutOfTheRecords)
{
    auto& sword = Prop("Sword", "sword");
    auto& shield = Prop("Shield", "shield");
    Points.Attach(AttachPoint::Prop_R_Hand, sword);
    Points.Attach(AttachPoint::Prop_L_Hand, shield);
    // Neither prop is detached by hand: the record must go when the owner is destroyed, and
    // likewise when the attachable is disposed.
    Runtime().Destroy(sword.Owner());
    EXPECT_TRUE(Points.GetAttachablesWithId("sword").empty());
    EXPECT_EQ(Points.AttachedCount(), 1u);
    shield.Dispose();
    EXPECT_EQ(Points.AttachedCount(), 0u);
}

TEST_F(AttachPointProviderTest, ALifetimeDetachesAndDestroysAfterItsGameSecondsOnly)
{
    auto& sword = Prop("Sword", "sword");
    Points.Attach(AttachPoint::Prop_R_Hand, sword);
    // A weak token tells whether the object is gone without touching it or keeping it alive.
    const std::weak_ptr<const void> life = sword.Owner().LifeToken();
    sword.DestroyAfterLifetime(&Points, 2.0f);
    // 19 frames of 0.1 make 1.9 seconds, just short of the lifetime of 2. The two frames after the
    // checks reach 2.1, so rounding in the summed tenths cannot decide the outcome.
    for (int i = 0; i < 19; ++i)
        Frame(0.1);
    ASSERT_FALSE(life.expired());
    EXPECT_EQ(Points.AttachedCount(), 1u);
    Frame(0.1);
    Frame(0.1);
    EXPECT_TRUE(life.expired());
    EXPECT_EQ(Points.AttachedCount(), 0u);
    EXPECT_EQ(PointNode(AttachPoint::Prop_R_Hand).Children().size(), 0u);
}

TEST_F(AttachPointProviderTest, DisposingAPropOfADestroyedModelTouchesNoProvider)
{
    auto& sword = Prop("Sword", "sword");
    Points.Attach(AttachPoint::Prop_R_Hand, sword);
    Points.Detach(sword);
    Points.Attach(AttachPoint::Prop_R_Hand, sword);
    // Unparented, the sword is no longer in the model's tree and outlives it, while still recorded
    // as attached.
    sword.Owner().GetTransform().SetParent(nullptr); // taken off by hand; the record stays
    // From here on m_model and Points refer to destroyed objects and must not be used; only the
    // sword may be asked.
    Runtime().Destroy(m_model);
    EXPECT_EQ(sword.Provider(), nullptr);
    const std::weak_ptr<const void> life = sword.Owner().LifeToken();
    sword.Dispose();
    EXPECT_TRUE(life.expired());
}

} // namespace
} // namespace Ruvadi::Animation::Events::Testing
