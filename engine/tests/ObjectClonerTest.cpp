/*
 * Checks which parts of an object tree ObjectCloner::Clone carries over and when the copied
 * components wake. Authored can be copied and counts its Awake calls, while Uncopied offers no
 * copy of itself. The tests build an original in the runtime, clone it under a parent or at the
 * root, and compare both trees without ticking.
 */
#include "engine/ObjectCloner.h"

#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Ruvadi::Engine
{
namespace
{

// Clone passes only Value to the new component, so Awakes and Gathered start at zero in a copy
// whatever the original holds.
class Authored final : public Component
{
public:
    explicit Authored(std::string value = {}) : Value(std::move(value)) {}
    std::string Value;
    int Awakes = 0;
    int Gathered = 0; // runtime state, not copied

protected:
    void Awake() override { ++Awakes; }
    std::shared_ptr<Component> Clone() const override { return std::make_shared<Authored>(Value); }
};

// Leaves Clone as inherited; an object's copy is expected to come without it, not to fail.
class Uncopied final : public Component
{
};

class ObjectClonerTest : public testing::Test
{
protected:
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    Runtime m_runtime{m_clock, AppInfo{}, DeviceInfo{}};
};

TEST_F(ObjectClonerTest, CopiesTheTreeWithItsCopyableComponentsUnderTheParent)
{
    auto& original = m_runtime.CreateObject("spark");
    auto& authored = original.AddComponent<Authored>("blue");
    // A nonzero value makes it visible if runtime state were ever copied along.
    authored.Gathered = 7;
    original.AddComponent<Uncopied>();
    original.SetLayer(5);
    original.GetTransform().LocalPosition = Vector3{1.0f, 2.0f, 3.0f};
    auto& child = m_runtime.CreateObject("trail");
    child.GetTransform().SetParent(&original.GetTransform());
    child.AddComponent<Authored>("trail-value");
    child.SetActive(false);
    auto& parent = m_runtime.CreateObject("pool");

    GameObject& copy = ObjectCloner::Clone(m_runtime, original, &parent.GetTransform());

    EXPECT_NE(&copy, &original);
    EXPECT_EQ(copy.Name(), "spark");
    EXPECT_EQ(copy.GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(copy.Layer(), 5);
    EXPECT_FLOAT_EQ(copy.GetTransform().LocalPosition.y, 2.0f);
    ASSERT_NE(copy.GetComponent<Authored>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Authored>()->Value, "blue");
    EXPECT_EQ(copy.GetComponent<Authored>()->Gathered, 0);
    // The count started at zero in the fresh component, so 1 means the copy woke once, within the
    // Clone call itself.
    EXPECT_EQ(copy.GetComponent<Authored>()->Awakes, 1);
    EXPECT_EQ(copy.GetComponent<Uncopied>(), nullptr);
    ASSERT_EQ(copy.GetTransform().Children().size(), 1u);
    const GameObject& childCopy = copy.GetTransform().Children()[0]->Owner();
    EXPECT_EQ(childCopy.Name(), "trail");
    EXPECT_FALSE(childCopy.ActiveSelf());
    EXPECT_EQ(childCopy.GetComponent<Authored>()->Value, "trail-value");
    EXPECT_EQ(childCopy.GetComponent<Authored>()->Awakes, 0); // inactive: not woken yet
    // The original still owns its one child: the copy got a new trail, not the old one moved over.
    EXPECT_EQ(original.GetTransform().Children().size(), 1u);
}

TEST_F(ObjectClonerTest, AnInactiveOriginalGivesAnInactiveCopyAtTheRoot)
{
    auto& original = m_runtime.CreateObject("template");
    original.AddComponent<Authored>("x");
    original.SetActive(false);
    GameObject& copy = ObjectCloner::Clone(m_runtime, original, nullptr);
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_EQ(copy.GetTransform().Parent(), nullptr);
    EXPECT_EQ(copy.GetComponent<Authored>()->Awakes, 0);
    // The postponed Awake runs on activation, without a Tick.
    copy.SetActive(true);
    EXPECT_EQ(copy.GetComponent<Authored>()->Awakes, 1);
}

} // namespace
} // namespace Ruvadi::Engine
