// The rings drawn around the player: the interaction rings at the primary radii (built, rescaled, rebuilt when the
// count changes, cleaned up, and never left behind by a destroyed owner), the dynamic background, and the debug
// rings of the spawn radii on line renderers.

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/tests/TestRuntime.h"
#include "map/api/IMapManager.h"
#include "map/api/PrimaryThresholdRadius.h"
#include "map/entities/MapEntityDynamicBackground.h"
#include "map/entities/MapEntityInteractiveThresholdRenderer.h"
#include "map/entities/SpawnsVisibilityRadiusRenderer.h"
#include "map/entities/tests/MapEntitiesTestKit.h"
#include "platform/mirrin/ViewPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace Ruvadi::Map::Entities
{
namespace
{

using namespace Testing;

// Drives three renderers that draw around the player or a spawn, then reads back the scene objects
// or line points they made. In the first fixture the renderer sits on Owner but puts its instances
// under Parent, so the tests look at both objects. Radii reach the renderer either through the
// static channel, which has to be filled before the component is added or shown again, or straight
// through UpdateRadius. Sizes are read as scales, which are twice the radius. The second fixture
// uses line renderers, where a ring is a list of points.
std::shared_ptr<Engine::ObjectTemplate> Piece(const std::string& name)
{
    // The lambda runs at each instantiation, long after this function has returned, so it holds
    // its own copy of the name.
    return std::make_shared<Engine::ObjectTemplate>(
        name, [name](Engine::Runtime& runtime) -> Engine::GameObject& { return runtime.CreateObject(name); });
}

class Rings : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        // The channel is static and outlives a test's runtime, so radii left by another test would
        // otherwise be built into the first renderer added here.
        Core::StaticCh<PrimaryThresholdRadius>::Clear();
        Owner = &Runtime->CreateObject("reality visuals");
        Parent = &Runtime->CreateObject("rings");
        // Off the origin on purpose: a ring left at the world origin then fails the comparison
        // with the parent's position.
        Parent->GetTransform().SetPositionAndRotation({5.0f, 0.0f, 7.0f}, Engine::Quaternion::Identity());
    }
    void TearDown() override
    {
        Core::StaticCh<PrimaryThresholdRadius>::Clear();
        TestRuntime::TearDown();
    }

    // The rings are built while the component is being added, with no frame in between, so a test
    // calls SetRadii before this.
    MapEntityInteractiveThresholdRenderer& AddRings(RingTemplates templates)
    {
        return Owner->AddComponent<MapEntityInteractiveThresholdRenderer>(Parent, std::move(templates));
    }
    static void SetRadii(std::vector<std::int32_t> radii)
    {
        Core::StaticCh<PrimaryThresholdRadius>::Set(PrimaryThresholdRadius{std::move(radii)});
    }
    // A ring of radius r is expected at scale 2r, so radius 120 reads as 240 here.
    static float Scale(const Engine::GameObject* ring) { return ring->GetTransform().LocalScale.x; }
    // Keeps the order of InnerRings, which follows the radii after the first; {120, 60, 40} gives
    // {120, 80}.
    static std::vector<float> InnerScales(const MapEntityInteractiveThresholdRenderer& rings)
    {
        std::vector<float> scales;
        for (const auto* ring : rings.InnerRings())
            scales.push_back(Scale(ring));
        return scales;
    }

    std::shared_ptr<Engine::ObjectTemplate> Primary = Piece("primary ring");
    std::shared_ptr<Engine::ObjectTemplate> Inner = Piece("inner ring");
    // Both objects belong to the runtime; these are plain pointers, and Owner must not be used
    // once a test has destroyed it.
    Engine::GameObject* Owner = nullptr;
    Engine::GameObject* Parent = nullptr;
};

TEST_F(Rings, AreBuiltFromTheCurrentRadiiUnderTheRendererParent)
{
    SetRadii({120, 60, 40});

    auto& rings = AddRings({Primary, Inner});

    ASSERT_NE(rings.PrimaryRing(), nullptr);
    EXPECT_EQ(rings.PrimaryRing()->Name(), "primary ring");
    EXPECT_FLOAT_EQ(Scale(rings.PrimaryRing()), 240.0f);
    // Exact comparison works because doubled small integers have exact float values.
    EXPECT_EQ(InnerScales(rings), (std::vector<float>{120.0f, 80.0f}));
    EXPECT_EQ(rings.PrimaryRing()->GetTransform().Parent(), &Parent->GetTransform());
    EXPECT_EQ(rings.PrimaryRing()->GetTransform().Position(), Parent->GetTransform().Position());
    for (const auto* ring : rings.InnerRings())
    {
        EXPECT_EQ(ring->Name(), "inner ring");
        EXPECT_EQ(ring->GetTransform().Parent(), &Parent->GetTransform());
    }
}

TEST_F(Rings, AreRescaledWhenTheCountStaysAndRebuiltWhenItChanges)
{
    SetRadii({120, 60, 40});
    auto& rings = AddRings({Primary, Inner});
    // References that follow object identity: they tell a rescaled ring from a new one of the same
    // name, and read null once the ring is destroyed.
    const Engine::ObjectRef primary = rings.PrimaryRing();
    const Engine::ObjectRef firstInner = rings.InnerRings().at(0);

    // Still three radii, so only scales may change: the first goes from 120 to 150 and its ring
    // from 240 to 300.
    rings.UpdateRadius(std::vector<std::int32_t>{150, 60, 40});

    EXPECT_TRUE(primary.Is(rings.PrimaryRing())); // the same rings, rescaled
    EXPECT_TRUE(firstInner.Is(rings.InnerRings().at(0)));
    EXPECT_FLOAT_EQ(Scale(rings.PrimaryRing()), 300.0f);
    EXPECT_EQ(InnerScales(rings), (std::vector<float>{120.0f, 80.0f}));
    // One primary and two inner instances from the first build; a rebuild would have raised the
    // sum to 6.
    EXPECT_EQ(Primary->Instances() + Inner->Instances(), 3);

    // Three radii become two, which forces the rebuild path.
    rings.UpdateRadius(std::vector<std::int32_t>{120, 60});

    EXPECT_EQ(primary.Get(), nullptr); // the old ones are gone
    EXPECT_EQ(firstInner.Get(), nullptr);
    ASSERT_NE(rings.PrimaryRing(), nullptr);
    EXPECT_FLOAT_EQ(Scale(rings.PrimaryRing()), 240.0f);
    EXPECT_EQ(InnerScales(rings), (std::vector<float>{120.0f}));
    // One primary and one inner ring. Any of the three old rings still attached to the parent
    // would show up in this count.
    EXPECT_EQ(Parent->GetTransform().Children().size(), 2U);
}

TEST_F(Rings, WithoutRadiiOrTemplatesDrawWhatTheyCan)
{
    // An empty list is a stored value, unlike a cleared channel; it yields neither a primary nor
    // an inner ring.
    SetRadii({});
    auto& none = AddRings({Primary, Inner});
    EXPECT_EQ(none.PrimaryRing(), nullptr);
    EXPECT_TRUE(none.InnerRings().empty());

    // Radii given later build the rings from them.
    none.UpdateRadius(std::vector<std::int32_t>{100, 50});
    ASSERT_EQ(none.InnerRings().size(), 1U);
    EXPECT_EQ(none.InnerRings()[0]->Name(), "inner ring");

    // No inner template: the inner rings are made from the primary one.
    SetRadii({100, 50});
    // This renderer shares Parent with the one above, so the checks go through its own ring list
    // and not through the parent's children.
    auto& primaryOnly = Runtime->CreateObject("other").AddComponent<MapEntityInteractiveThresholdRenderer>(
        Parent, RingTemplates{Primary, nullptr});
    ASSERT_EQ(primaryOnly.InnerRings().size(), 1U);
    EXPECT_EQ(primaryOnly.InnerRings()[0]->Name(), "primary ring");

    // No primary template: no primary ring, the inner rings still drawn.
    auto& innerOnly = Runtime->CreateObject("third").AddComponent<MapEntityInteractiveThresholdRenderer>(
        Parent, RingTemplates{nullptr, Inner});
    EXPECT_EQ(innerOnly.PrimaryRing(), nullptr);
    ASSERT_EQ(innerOnly.InnerRings().size(), 1U);
    // The inner ring keeps the second radius, 50, hence scale 100. A missing primary template does
    // not shift the first radius, which would give 200, onto it.
    EXPECT_FLOAT_EQ(Scale(innerOnly.InnerRings()[0]), 100.0f);
}

TEST_F(Rings, CleanupRemovesThemAndShowingAgainRebuildsFromTheCurrentRadii)
{
    SetRadii({120, 60, 40});
    auto& rings = AddRings({Primary, Inner});

    // Cleanup both removes the rings and switches the shared parent off, so showing again has to
    // undo both.
    rings.CleanupInteractivityRenderer();

    EXPECT_FALSE(Parent->ActiveSelf());
    EXPECT_EQ(rings.PrimaryRing(), nullptr);
    EXPECT_TRUE(Parent->GetTransform().Children().empty());

    // Changed while no rings exist: the 180 expected below can only come from reading the channel
    // again, since the radii of the first build would give 240.
    SetRadii({90});
    rings.ShowRenderer(true);

    EXPECT_TRUE(Parent->ActiveSelf());
    ASSERT_NE(rings.PrimaryRing(), nullptr);
    EXPECT_FLOAT_EQ(Scale(rings.PrimaryRing()), 180.0f);
    EXPECT_TRUE(rings.InnerRings().empty());
}

TEST_F(Rings, OfADestroyedOwnerDoNotStayOnTheMap)
{
    SetRadii({120, 60});
    AddRings({Primary, Inner});
    // Proves there was something to remove; without it the empty check at the end could pass on
    // rings that were never built.
    ASSERT_EQ(Parent->GetTransform().Children().size(), 2U);

    // The rings hang under Parent, not under Owner, so the hierarchy does not take them along. The
    // component has to remove them itself when its owner goes.
    Runtime->Destroy(*Owner);
    Frame();

    EXPECT_TRUE(Parent->GetTransform().Children().empty());
    EXPECT_FALSE(Parent->ActiveSelf());
}

TEST_F(Rings, StartAtThePlayersFixInTheScene)
{
    ScaleMap map;
    // The returned object puts the previous map manager back when it is destroyed, so it needs a
    // name to last the whole test. Being declared after map, it lets go of it before map dies.
    const auto mapSlot = Core::Singleton<IMapManager>::Temp(map);
    Corvane::Platform::Mirrin::Location fix;
    fix.LatitudeDeg = 0.5;
    fix.LongitudeDeg = 0.25;
    // Has to be stored before the component is added, because the starting position is taken from
    // it then.
    Core::StaticCh<Corvane::Platform::Mirrin::Location>::Set(fix);

    auto& rings = AddRings({Primary, Inner});
    // Cleared before the first check so the fix cannot leak into another test, however the checks
    // end.
    Core::StaticCh<Corvane::Platform::Mirrin::Location>::Clear();

    // The test map has 100 scene metres per degree: longitude 0.25 gives x 25 and latitude 0.5
    // gives z 50. The owner moves, not the rings' parent.
    EXPECT_EQ(Owner->GetTransform().Position(), (Engine::Vector3{25.0f, 0.0f, 50.0f}));
    // Takes a scene position as it is and replaces the old one; adding it would give x 26 and z
    // 52.
    rings.UpdateLocation({1.0f, 0.0f, 2.0f});
    EXPECT_EQ(Owner->GetTransform().Position(), (Engine::Vector3{1.0f, 0.0f, 2.0f}));
}

TEST_F(Rings, BackgroundIsMadeOnceAtItsOwnScaleAndCleanedUp)
{
    auto backgroundTemplate = Piece("background");
    auto& background = Owner->AddComponent<MapEntityDynamicBackground>(Parent, backgroundTemplate);
    ASSERT_NE(background.Background(), nullptr);
    EXPECT_EQ(background.Background()->GetTransform().LocalScale, (Engine::Vector3{1.0f, 1.0f, 1.0f}));

    background.ShowRenderer(false); // hiding keeps the one instance
    // A ring would go to scale 600 here; the background has to ignore the radius and stay at 1.
    background.UpdateRadius(std::vector<std::int32_t>{300});
    background.ShowRenderer(true);
    EXPECT_EQ(backgroundTemplate->Instances(), 1);
    EXPECT_EQ(background.Background()->GetTransform().LocalScale, (Engine::Vector3{1.0f, 1.0f, 1.0f}));

    background.CleanupInteractivityRenderer();
    EXPECT_EQ(background.Background(), nullptr);
    EXPECT_FALSE(Parent->ActiveSelf());

    background.ShowRenderer(false); // made again even while hidden
    EXPECT_NE(background.Background(), nullptr);
    // The first instance was cleaned up and the count still reads 2, so it counts instances made,
    // not those alive.
    EXPECT_EQ(backgroundTemplate->Instances(), 2);
}

class SpawnRings : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        Spawn = &Runtime->CreateObject("spawn");
        // Height 4 differs from the ring's height of 1, and z -5 is the base of the expected
        // points below.
        Spawn->GetTransform().SetPositionAndRotation({10.0f, 4.0f, -5.0f}, Engine::Quaternion::Identity());
        Spawn->AddComponent<Engine::LineRenderer>();
        Visibility = Spawn->GetComponentShared<Engine::LineRenderer>();
        // The interaction line lives on another object, so a ring centred on its own line's object
        // would end up in the wrong place.
        auto& interactionObject = Runtime->CreateObject("interaction line");
        interactionObject.AddComponent<Engine::LineRenderer>();
        Interaction = interactionObject.GetComponentShared<Engine::LineRenderer>();
        Rings = &Spawn->AddComponent<SpawnsVisibilityRadiusRenderer>(Visibility, Interaction);
        Rings->_visibilityColor = Engine::Color::Red();
        Rings->_interactionColor = Engine::Color::Blue();
        // The first checks of the radius data test depend on Start having run, since that is what
        // hides the visibility line.
        Frame(); // Start
    }

    std::shared_ptr<Engine::LineRenderer> Visibility;
    std::shared_ptr<Engine::LineRenderer> Interaction;
    Engine::GameObject* Spawn = nullptr;
    SpawnsVisibilityRadiusRenderer* Rings = nullptr;
};

TEST_F(SpawnRings, DrawAClosedRingAtHeightOneAroundTheCentre)
{
    Engine::LineRenderer line;
    Rings->_totalSegments = 4;

    Rings->DrawRing(line, 10.0f, 2.5f, {3.0f, 7.0f, -1.0f});

    EXPECT_EQ(line.StartWidth, 2.5f);
    EXPECT_EQ(line.EndWidth, 2.5f);
    // Points start at +z and turn towards +x in steps of 360 / 4 = 90 degrees. With centre (3, 7,
    // -1) and radius 10 the first is z -1 + 10 = 9 and the second x 3 + 10 = 13. The centre's
    // height of 7 is dropped for 1, and the fifth point repeats the first to close the ring.
    const std::vector<Engine::Vector3> expected = {
        {3.0f, 1.0f, 9.0f}, {13.0f, 1.0f, -1.0f}, {3.0f, 1.0f, -11.0f}, {-7.0f, 1.0f, -1.0f}, {3.0f, 1.0f, 9.0f}};
    ASSERT_EQ(line.PositionCount(), 5);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_NEAR(line.GetPosition(i).x, expected[i].x, 1e-4f) << i;
        EXPECT_EQ(line.GetPosition(i).y, 1.0f) << i;
        EXPECT_NEAR(line.GetPosition(i).z, expected[i].z, 1e-4f) << i;
    }

    Rings->_totalSegments = 0; // no segments: nothing drawn rather than a division by zero
    Rings->DrawRing(line, 10.0f, 1.0f, {});
    // The five points of the earlier ring must go too, or the old circle would stay on the line.
    EXPECT_EQ(line.PositionCount(), 0);
}

TEST_F(SpawnRings, FollowTheRadiusData)
{
    EXPECT_FALSE(Visibility->Enabled()); // hidden on start
    EXPECT_TRUE(Interaction->Enabled());

    Rings->UpdateRadiusData({true, 300.0f, 40.0f});
    EXPECT_TRUE(Visibility->Enabled());
    EXPECT_TRUE(Interaction->Enabled());
    EXPECT_EQ(Visibility->StartColor, Engine::Color::Red());
    EXPECT_EQ(Interaction->EndColor, Engine::Color::Blue());
    // 90 segments by default, plus the point that closes the ring.
    ASSERT_EQ(Visibility->PositionCount(), 91);
    EXPECT_NEAR(Visibility->GetPosition(0).z, -5.0f + 300.0f, 1e-3f);
    ASSERT_EQ(Interaction->PositionCount(), 91);
    // Measured from the spawn's z of -5, giving 35, although this line belongs to another object.
    EXPECT_NEAR(Interaction->GetPosition(0).z, -5.0f + 40.0f, 1e-3f);
    EXPECT_EQ(Visibility->StartWidth, 1.0f);

    // An interaction radius not inside the visibility one is not redrawn.
    Rings->UpdateRadiusData({true, 50.0f, 80.0f});
    EXPECT_NEAR(Visibility->GetPosition(0).z, -5.0f + 50.0f, 1e-3f);
    // 80 is not below 50, so the line keeps its earlier points at 35 while the visibility ring
    // moves to 45.
    EXPECT_NEAR(Interaction->GetPosition(0).z, -5.0f + 40.0f, 1e-3f);

    // The radii are valid again, so it is the inactive flag alone that hides both lines.
    Rings->UpdateRadiusData({false, 300.0f, 40.0f});
    EXPECT_FALSE(Visibility->Enabled());
    EXPECT_FALSE(Interaction->Enabled());
    EXPECT_FALSE(Rings->CurrentData().Active);
}

} // namespace
} // namespace Ruvadi::Map::Entities
