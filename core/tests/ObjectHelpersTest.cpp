/*
 * Checks small scene helpers on objects created in a private runtime, plus the drawing of
 * coordinate axes on a bare Gizmos. Tests build parent and child objects through Make, call one
 * helper, and read the result back from the objects. Several cases turn on inactive or destroyed
 * objects, where the helpers have to skip, continue or forget.
 */
#include "core/ComponentExtension.h"
#include "core/GizmosUtil.h"
#include "core/MiscHelper.h"
#include "core/util/FPSCounterLoader.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

namespace Ruvadi::Core
{
namespace
{

// Carries no state; the tests need a component type that they can find by type and compare by
// address.
class Marker final : public Engine::Component
{
};

class ObjectHelpers : public testing::Test
{
protected:
    Engine::Runtime m_runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};

    // Without a parent the object stays at the top of the hierarchy. The runtime owns the object,
    // so the reference is valid only until it is destroyed.
    Engine::GameObject& Make(std::string name, Engine::GameObject* parent = nullptr)
    {
        auto& object = m_runtime.CreateObject(std::move(name));
        if (parent != nullptr)
            object.GetTransform().SetParent(&parent->GetTransform());
        return object;
    }
};

TEST_F(ObjectHelpers, SetsLayersDepthFirstAndIgnoresAMissingObject)
{
    auto& root = Make("root");
    auto& child = Make("child", &root);
    auto& grandchild = Make("grandchild", &child);
    MiscHelper::SetLayerRecursively(&root, 5);
    // A null object has to be accepted as a no-op; the layers set before are checked afterwards.
    MiscHelper::SetLayerRecursively(nullptr, 5);
    EXPECT_EQ(root.Layer(), 5);
    // The grandchild is two levels down, so a helper that stopped at direct children would fail
    // here.
    EXPECT_EQ(grandchild.Layer(), 5);
}

TEST_F(ObjectHelpers, EnablesComponentsOfActiveDescendantsOnly)
{
    auto& root = Make("root");
    auto& active = Make("active", &root);
    auto& inactive = Make("inactive", &root);
    inactive.SetActive(false);
    auto& a = root.AddComponent<Marker>();
    auto& b = active.AddComponent<Marker>();
    auto& c = inactive.AddComponent<Marker>();
    // The helper covers the root's own components as well as its descendants', but leaves those on
    // the inactive child as they were.
    MiscHelper::SetChildrenEnabled(root, false);
    EXPECT_FALSE(a.Enabled());
    EXPECT_FALSE(b.Enabled());
    EXPECT_TRUE(c.Enabled());
}

TEST_F(ObjectHelpers, GetsOrAddsOneComponent)
{
    auto& object = Make("o");
    // The first call adds the component. The next two enter through the transform and through the
    // component itself, and must find the same instance.
    auto& first = MiscHelper::GetOrAddComponent<Marker>(object);
    auto& second = MiscHelper::GetOrAddComponent<Marker>(object.GetTransform());
    auto& third = MiscHelper::GetOrAddComponent<Marker>(first);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(&first, &third);
    // The count of one also shows that the transform is not listed among the components.
    EXPECT_EQ(object.Components().size(), 1u);
}

TEST_F(ObjectHelpers, CopiesCameraSettingsAndPinsTheAspect)
{
    auto& a = Make("a").AddComponent<Engine::Camera>();
    auto& b = Make("b").AddComponent<Engine::Camera>();
    // These settings are picked to differ from what a new camera would plausibly hold, so that a
    // field left uncopied stands out.
    a.FieldOfView = 35.0f;
    a.Orthographic = true;
    a.CullingMask = 0x10;
    a.ViewportRect = {0.0f, 0.0f, 0.5f, 1.0f};
    a.SetEnabled(false);
    MiscHelper::CopyFrom(b, a);
    EXPECT_EQ(b.FieldOfView, 35.0f);
    EXPECT_TRUE(b.Orthographic);
    EXPECT_EQ(b.CullingMask, 0x10);
    EXPECT_EQ(b.ViewportRect, a.ViewportRect);
    EXPECT_FALSE(b.Enabled());
    // With the aspect pinned, b keeps the ratio taken from a instead of working out its own.
    EXPECT_TRUE(b.IsAspectPinned());
    EXPECT_FLOAT_EQ(b.Aspect(), a.Aspect());
    EXPECT_EQ(MiscHelper::ToRect({1, 2, 3, 4}), Engine::Rect(1, 2, 3, 4));
}

TEST_F(ObjectHelpers, FindsTheNearestComponentUpTheHierarchy)
{
    auto& root = Make("root");
    auto& middle = Make("middle", &root);
    auto& leaf = Make("leaf", &middle);
    auto& rootMarker = root.AddComponent<Marker>();
    auto& middleMarker = middle.AddComponent<Marker>();
    // The search starts from a component of another type on an object without a Marker, so a hit
    // has to come from further up.
    auto& probe = leaf.AddComponent<Engine::Camera>();
    EXPECT_EQ(ComponentExtension::GetComponentInParent<Marker>(probe, false), &middleMarker);
    middle.SetActive(false);
    // An inactive object is passed over and the climb goes on to the root; it does not end the
    // search.
    EXPECT_EQ(ComponentExtension::GetComponentInParent<Marker>(probe, false), &rootMarker);
    EXPECT_EQ(ComponentExtension::GetComponentInParent<Marker>(probe, true), &middleMarker);
    EXPECT_EQ(ComponentExtension::GetComponentInParent<Util::FPSCounterLoader>(probe, true), nullptr);
}

TEST_F(ObjectHelpers, DestroysTheCounterWithItsLoader)
{
    auto& counter = Make("FPSCounter");
    auto& host = Make("host");
    host.AddComponent<Util::FPSCounterLoader>().SetCounter(counter);
    // Only the host is destroyed here, so the counter can disappear from the lookup only through
    // its loader.
    m_runtime.Destroy(host);
    EXPECT_EQ(m_runtime.Find("FPSCounter"), nullptr);

    auto& second = Make("FPSCounter");
    auto& other = Make("other host");
    auto& loader = other.AddComponent<Util::FPSCounterLoader>();
    loader.SetCounter(second);
    // Now the opposite order: the counter goes first, and the loader must drop its pointer or it
    // would dangle.
    m_runtime.Destroy(second);
    EXPECT_EQ(loader.Counter(), nullptr) << "a counter destroyed first is forgotten";
    // Destroying the loader must also work when it has no counter left to take along.
    m_runtime.Destroy(other);
}

TEST(GizmosUtil, DrawsTheAxesAndRestoresTheColour)
{
    Engine::Gizmos gizmos;
    // An unusual starting colour, unlike any of the axis colours, makes a missing restore visible.
    gizmos.Color = Engine::Color(0.1f, 0.2f, 0.3f, 1.0f);
    GizmosUtil::DrawCoordinateSystem(gizmos);
    ASSERT_EQ(gizmos.Lines().size(), 3u);
    EXPECT_EQ(gizmos.Lines()[0].To, Engine::Vector3(1, 0, 0));
    // The lines are expected in the order x, y, z, coloured red, green and blue.
    EXPECT_EQ(gizmos.Lines()[0].Color, Engine::Color::Red());
    EXPECT_EQ(gizmos.Lines()[1].Color, Engine::Color::Green());
    EXPECT_EQ(gizmos.Lines()[2].Color, Engine::Color::Blue());
    EXPECT_EQ(gizmos.Color, Engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
}

} // namespace
} // namespace Ruvadi::Core
