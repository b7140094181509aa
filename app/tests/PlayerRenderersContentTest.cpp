// The renderers the app's looks place around the player: both looks name the rings, the background and the playable
// area; the rings stand at the NEAR radii above the player and follow the radii and the player; the background lies
// under the tiles in the look's ground colour; the playable area is an interactive renderer whose spawn rings stay
// hidden; and none of them catches a tap.

#include "standin/PlayerRenderersContent.h"

#include "core/StaticCh.h"
#include "engine/AppInfo.h"
#include "engine/AssetTable.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/ManualClock.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/api/PrimaryThresholdRadius.h"
#include "map/api/Reality.h"
#include "map/entities/MapEntityDynamicBackground.h"
#include "map/entities/MapEntityInteractiveThresholdRenderer.h"
#include "map/entities/SpawnsVisibilityRadiusRenderer.h"
#include "map/tiles/MapPlayableArea.h"
#include "standin/MapTileBuilderTemplate.h"
#include "standin/RealityLooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

Engine::AppInfo NoFirstScene()
{
    Engine::AppInfo app;
    app.FirstScene.clear();
    return app;
}

// Each test gets its own runtime with the looks' content registered, loads assets by key and steps
// frames itself. The radii are the exception: they sit in a static channel shared by the whole
// process.
class PlayerRenderersContentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Cleared before and after each test, so that radii set by one, such as {60, 40}, do not
        // reach the next or another suite in the same process.
        Core::StaticCh<Map::PrimaryThresholdRadius>::Clear();
        RealityLooks::RegisterContent(m_runtime);
    }
    void TearDown() override { Core::StaticCh<Map::PrimaryThresholdRadius>::Clear(); }

    void Frame()
    {
        // The clock goes first so that the tick sees a step of a thirtieth of a second; without it
        // the frame would pass no time.
        m_clock->Advance(1.0 / 30);
        m_runtime.Tick();
    }
    // Loads finish over frames, so this ticks up to ten times and stops early once the load is
    // done. The caller gets null when there is no result and has to check for it.
    template <typename T> std::shared_ptr<T> Load(const std::string& key)
    {
        auto load = m_runtime.Content().LoadAsync<T>(key);
        for (int frame = 0; frame < 10 && !load.IsDone(); ++frame)
            Frame();
        // The pointer aims at the asset but owns a copy of the load handle, so the handle lives
        // exactly as long as someone holds the asset.
        return load.Result() != nullptr ? std::shared_ptr<T>(std::make_shared<decltype(load)>(load), load.Result())
                                        : nullptr;
    }
    // The template is let go on return while the instance lives on in the runtime, which is why a
    // plain reference can be handed out. The key must name a registered template.
    Engine::GameObject& Make(const std::string& key)
    {
        const auto made = Load<Engine::ObjectTemplate>(key);
        EXPECT_NE(made, nullptr) << key;
        Engine::GameObject& object = made->Instantiate(m_runtime);
        Frame(); // Start
        return object;
    }
    // A ring: a flat ring mesh one unit across at the centre, scaled to its radius.
    static void ExpectRing(const Engine::GameObject& ring, Engine::Vector3 centre, float radius)
    {
        const auto* renderer = ring.GetComponent<Engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->GetMesh(), nullptr);
        // The farthest vertex from the centre in the ground plane gives the outer edge; vertices
        // of the inner edge are smaller and drop out of the maximum.
        float outer = 0.0f;
        for (const Engine::Vector3& vertex : renderer->GetMesh()->Vertices())
        {
            outer = std::max(outer, std::hypot(vertex.x, vertex.z));
            EXPECT_EQ(vertex.y, 0.0f);
        }
        // An outer edge of 0.5 is half of the unit-wide mesh, so the scale has to be twice the
        // radius: for 60 the scale is 120, and 0.5 times 120 is 60 again.
        EXPECT_NEAR(outer, 0.5f, 1e-5f);
        const Engine::Transform& transform = ring.GetTransform();
        EXPECT_NEAR(transform.LocalScale.x, 2.0f * radius, 1e-4f);
        EXPECT_NEAR(transform.LocalScale.z, 2.0f * radius, 1e-4f);
        // The position is taken in world space, so it holds wherever the ring hangs in the
        // hierarchy, while the scale above is the ring's own.
        const Engine::Vector3 at = transform.Position();
        EXPECT_NEAR(at.x, centre.x, 1e-4f);
        EXPECT_NEAR(at.y, centre.y, 1e-4f);
        EXPECT_NEAR(at.z, centre.z, 1e-4f);
    }
    // Inactive children count too, since a collider on a hidden part would start catching taps
    // once that part is shown.
    static bool HasCollider(const Engine::GameObject& object)
    {
        return !object.GetComponentsInChildren<Engine::Collider>(Engine::IncludeInactive::Yes).empty();
    }

    // Shared with the runtime and declared before it, as the runtime's initializer uses it.
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, NoFirstScene(), Engine::DeviceInfo{}};
};

TEST_F(PlayerRenderersContentTest, BothLooksNameTheRingsTheirBackgroundAndThePlayableArea)
{
    for (const std::string look : {"PrimeDay", "MirrorNight"})
    {
        const auto reality = Load<Map::Reality>(look);
        ASSERT_NE(reality, nullptr) << look;
        EXPECT_EQ(reality->mapEntityInteractiveThresholdRenderer.Key, PlayerRenderersContent::kInteractionRings);
        EXPECT_EQ(reality->playableArea.Key, PlayerRenderersContent::kPlayableArea);
        // The background has a key per look, the look's name with a common suffix, because its
        // colour differs; the rings and the playable area share one key across both looks.
        EXPECT_EQ(reality->dynamicBackground.Key, look + std::string(PlayerRenderersContent::kDynamicBackground));
        for (const std::string& key : {reality->mapEntityInteractiveThresholdRenderer.Key,
                                       reality->dynamicBackground.Key, reality->playableArea.Key})
        {
            Engine::GameObject& made = Make(key);
            // Looked up by the base class, so three different renderers pass the same check.
            EXPECT_NE(made.GetComponent<Map::Entities::BaseInteractiveRenderer>(), nullptr) << key;
            // A tap goes through to the entities.
            EXPECT_FALSE(HasCollider(made)) << key;
        }
    }
}

TEST_F(PlayerRenderersContentTest, RingsStandAtTheNearRadiiAboveThePlayerAndFollowTheRadiiAndThePlayer)
{
    // Set before the rings are made, so they have to take up radii that are already there. The
    // first value, 60, is the primary ring and the rest, here 40, are inner ones.
    Core::StaticCh<Map::PrimaryThresholdRadius>::Set(Map::PrimaryThresholdRadius{{60, 40}});
    Engine::GameObject& made = Make(std::string(PlayerRenderersContent::kInteractionRings));
    auto* rings = made.GetComponent<Map::Entities::MapEntityInteractiveThresholdRenderer>();
    ASSERT_NE(rings, nullptr);
    const float height = PlayerRenderersContent::kRingHeightM;
    ASSERT_NE(rings->PrimaryRing(), nullptr);
    ExpectRing(*rings->PrimaryRing(), {0, height, 0}, 60.0f);
    ASSERT_EQ(rings->InnerRings().size(), 1u);
    ExpectRing(*rings->InnerRings()[0], {0, height, 0}, 40.0f);

    // The location given has a height of 0, yet the ring is expected at the ring height: the
    // player's position moves it and the offset is kept.
    rings->UpdateLocation({10.0f, 0.0f, -5.0f});
    ExpectRing(*rings->PrimaryRing(), {10.0f, height, -5.0f}, 60.0f);
    // One radius where there were two: the primary ring grows to 120, a scale of 240, and the
    // inner ring has to go instead of staying at 40.
    const std::vector<std::int32_t> wider{120};
    rings->UpdateRadius(wider);
    ExpectRing(*rings->PrimaryRing(), {10.0f, height, -5.0f}, 120.0f);
    EXPECT_TRUE(rings->InnerRings().empty());
}

TEST_F(PlayerRenderersContentTest, BackgroundLiesUnderTheTilesInTheLooksGroundColour)
{
    Engine::GameObject& made = Make("MirrorNight" + std::string(PlayerRenderersContent::kDynamicBackground));
    auto* background = made.GetComponent<Map::Entities::MapEntityDynamicBackground>();
    ASSERT_NE(background, nullptr);
    ASSERT_NE(background->Background(), nullptr);
    const auto* renderer = background->Background()->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->GetMaterial(), nullptr);
    // Channels run from 0 to 1, so they are scaled by 255 to compare with the palette; a tolerance
    // of 0.5 accepts only the nearest whole step.
    const Engine::Color colour = renderer->GetMaterial()->GetColor(Engine::Material::kMainColor);
    // The night palette's ground, (70, 74, 92).
    EXPECT_NEAR(colour.r * 255.0f, 70.0f, 0.5f);
    EXPECT_NEAR(colour.b * 255.0f, 92.0f, 0.5f);
    // The constant is a positive depth, hence the minus sign: the background lies that far below
    // the ground plane at height 0.
    EXPECT_FLOAT_EQ(background->Background()->GetTransform().Position().y, -PlayerRenderersContent::kBackgroundDepthM);
}

TEST_F(PlayerRenderersContentTest, PlayableAreaIsAnInteractiveRendererWhoseSpawnRingsStayHidden)
{
    Engine::GameObject& made = Make(std::string(PlayerRenderersContent::kPlayableArea));
    auto* area = made.GetComponent<Map::Tiles::MapPlayableArea>();
    ASSERT_NE(area, nullptr);
    // The search includes inactive objects, because rings that are meant to be hidden could
    // otherwise be missed and look absent.
    auto* spawnRings =
        made.GetComponentInChildren<Map::Entities::SpawnsVisibilityRadiusRenderer>(Engine::IncludeInactive::Yes);
    ASSERT_NE(spawnRings, nullptr);
    const auto lines = made.GetComponentsInChildren<Engine::LineRenderer>(Engine::IncludeInactive::Yes);
    // Stops the test on any other count, as lines[0] is read next and the order of the lines tells
    // which is which.
    ASSERT_EQ(lines.size(), 2u);
    // Started: the visibility line is off, and no data has come to draw either.
    EXPECT_FALSE(lines[0]->Enabled());
    EXPECT_FALSE(spawnRings->CurrentData().Active);
    // Hiding switches off the renderer's parent object, not the area component, so the same area
    // can show it again. ActiveSelf reads that object's own flag, whatever its ancestors are set
    // to.
    area->ShowRenderer(false);
    EXPECT_FALSE(area->RendererParent()->ActiveSelf());
    area->ShowRenderer(true);
    EXPECT_TRUE(area->RendererParent()->ActiveSelf());
}

} // namespace
} // namespace Ruvadi::App
