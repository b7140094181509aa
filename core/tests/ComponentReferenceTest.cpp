/*
 * Exercises ComponentReference with a small component type against a real runtime driven by a
 * manual clock. The fixture registers one asset whose object carries the component and one whose
 * object lacks it. Load and instantiate calls return handles that the tests read after a single
 * Tick, so no test waits on real time. The remaining checks cover release through a handle and the
 * static validation and release functions.
 */
#include "core/ComponentReference.h"

#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

namespace Ruvadi::Core
{
namespace
{

class Rig final : public Engine::Component
{
};

class ComponentReferenceTest : public testing::Test
{
protected:
    ComponentReferenceTest()
    {
        m_assets.Register("rig-guid",
                          [](Engine::Runtime& runtime) -> Engine::GameObject&
                          {
                              auto& object = runtime.CreateObject("RigTemplate");
                              object.AddComponent<Rig>();
                              return object;
                          });
        m_assets.Register("plain-guid",
                          [](Engine::Runtime& runtime) -> Engine::GameObject&
                          { return runtime.CreateObject("Plain"); });
    }

    Engine::Runtime m_runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
    // Built from m_runtime, so it must stay declared after it: members are initialised in
    // declaration order and destroyed in reverse.
    Engine::AssetTable m_assets{m_runtime};
};

TEST_F(ComponentReferenceTest, LoadsTheTemplatesComponentOnTheNextFrame)
{
    const ComponentReference<Rig> reference(m_assets, "rig-guid");
    auto handle = reference.LoadAssetAsync();
    // Completion is deferred: the handle must still be pending until the runtime ticks.
    EXPECT_FALSE(handle.IsDone());
    m_runtime.Tick();
    ASSERT_TRUE(handle.IsDone());
    ASSERT_NE(handle.Result(), nullptr);
    EXPECT_EQ(m_assets.LoadCount("rig-guid"), 1);
    // Releasing drops the load count from 1 to 0 and also invalidates the caller's handle.
    reference.ReleaseAsset(handle);
    EXPECT_EQ(m_assets.LoadCount("rig-guid"), 0);
    EXPECT_FALSE(handle.IsValid());
}

TEST_F(ComponentReferenceTest, InstantiatesAtThePlaceGiven)
{
    auto& parent = m_runtime.CreateObject("parent");
    parent.GetTransform().LocalPosition = {10, 0, 0};
    const ComponentReference<Rig> reference(m_assets, "rig-guid");
    auto handle = reference.InstantiateAsync({1, 2, 3}, Engine::Quaternion::Identity(), &parent.GetTransform());
    m_runtime.Tick();
    ASSERT_NE(handle.Result(), nullptr);
    Engine::GameObject& instance = handle.Result()->Owner();
    EXPECT_EQ(instance.GetTransform().Parent(), &parent.GetTransform());
    // The position passed in is a world position, not an offset from the parent: with the parent
    // at x = 10, the instance still ends up at x = 1, not 11.
    EXPECT_EQ(instance.GetTransform().Position(), Engine::Vector3(1, 2, 3));
    reference.ReleaseInstance(handle);
    EXPECT_EQ(m_runtime.Find("RigTemplate"), nullptr);
}

TEST_F(ComponentReferenceTest, CompletesEmptyWithoutTheComponentOrTheAsset)
{
    const ComponentReference<Rig> plain(m_assets, "plain-guid");
    const ComponentReference<Rig> missing(m_assets, "nope");
    auto a = plain.LoadAssetAsync();
    auto b = missing.InstantiateAsync();
    m_runtime.Tick();
    EXPECT_TRUE(a.IsDone());
    EXPECT_EQ(a.Result(), nullptr);
    // An asset that loads but lacks the component gives a null result with no error text; only the
    // unregistered key below reports an error.
    EXPECT_TRUE(a.Error().empty());
    EXPECT_TRUE(b.IsDone());
    EXPECT_EQ(b.Result(), nullptr);
    EXPECT_FALSE(b.Error().empty());
}

TEST_F(ComponentReferenceTest, ValidatesOnlyObjectsCarryingTheComponent)
{
    auto& withRig = m_runtime.CreateObject("a");
    withRig.AddComponent<Rig>();
    auto& without = m_runtime.CreateObject("b");
    EXPECT_TRUE(ComponentReference<Rig>::ValidateAsset(&withRig));
    EXPECT_FALSE(ComponentReference<Rig>::ValidateAsset(&without));
    EXPECT_FALSE(ComponentReference<Rig>::ValidateAsset(nullptr));
    EXPECT_FALSE(ComponentReference<Rig>::ValidateAsset("Assets/rig.prefab"));
    const auto release = ComponentReference<Rig>::ReleaseAsset();
    // Must be an ASSERT, so that the error is read only from a failed result.
    ASSERT_FALSE(release);
    EXPECT_EQ(release.Error().Message, "Release Asset should be called with a handle for component refs");
}

} // namespace
} // namespace Ruvadi::Core
