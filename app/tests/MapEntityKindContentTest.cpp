// The map entity kinds' stand-in visuals as the app registers them: the rarity marker takes the rarity's colour and
// raises a glow of that colour above itself; the quest giver's and heroic choice's figures arrive a quarter second
// after their puff; the combat spawns' band sounds come from the map's bank.

#include "standin/MapEntityKindContent.h"

#include "animation/events/AudioAnimEventAction.h"
#include "cinematics/audio/api/AudioActionList.h"
#include "engine/AppInfo.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/ParticleSystem.h"
#include "map/entities/AnimateMapEntity.h"
#include "map/entities/RarityVFXInstance.h"
#include "map/entities/SpawnRarityVFX.h"
#include "protocol/heroes/RarityData.msg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Ruvadi::App
{
namespace
{

// Checks the visuals and band sounds that RegisterMapEntityKindContent provides for map entities.
// SetUp registers the content and keeps the returned assets, which the sound test reads directly;
// the two visual tests load a template by key through Make and inspect the instance. A manual
// clock drives the frames, so the arrival delay is tested without real waiting.
Engine::AppInfo NoFirstScene()
{
    Engine::AppInfo app;
    app.FirstScene.clear();
    return app;
}

class MapEntityKindContentTest : public testing::Test
{
protected:
    // Runs before each test on that test's own runtime; the keys must be registered before Make
    // can load them.
    void SetUp() override { m_assets = RegisterMapEntityKindContent(m_runtime.Content()); }

    // The default is one frame at 30 per second; a larger value passes a whole delay in a single
    // tick.
    void Frame(double seconds = 1.0 / 30)
    {
        m_clock->Advance(seconds);
        m_runtime.Tick();
    }
    // Loading is asynchronous, so this ticks up to ten frames until the handle is done, then
    // creates an instance in the runtime.
    Engine::GameObject& Make(const std::string& key)
    {
        auto load = m_runtime.Content().LoadAsync<Engine::ObjectTemplate>(key);
        for (int frame = 0; frame < 10 && !load.IsDone(); ++frame)
            Frame();
        EXPECT_NE(load.Result(), nullptr) << key;
        // The handle is held until the fixture goes, so the load stays referenced while the test
        // uses the instance. m_loads is declared after m_runtime and is therefore destroyed before
        // it.
        m_loads.push_back(load);
        return load.Result()->Instantiate(m_runtime);
    }
    // Returns null when no child has that name, which lets the caller's assertion name the kind
    // that lacks it.
    [[nodiscard]] static Engine::GameObject* Child(const Engine::GameObject& parent, std::string_view name)
    {
        auto* found = parent.GetTransform().Find(name);
        return found != nullptr ? &found->Owner() : nullptr;
    }

    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, NoFirstScene(), Engine::DeviceInfo{}};
    std::vector<Engine::AsyncOperationHandle<Engine::ObjectTemplate>> m_loads;
    Map::Entities::MapEntityKindAssets m_assets;
};

// Both band sounds load the map's bank, then post their event.
TEST_F(MapEntityKindContentTest, TheCombatSpawnsBandSoundsLoadTheMapBankThenPostTheirEvent)
{
    // The pairs point at the actions inside m_assets, so nothing is copied or changes owner.
    const std::pair<const Map::Entities::EntityVisibilityAudioHandler::AudioAction*, std::string_view> sounds[] = {
        {&m_assets.SpawnBandSounds.OnEnterAudioAction, kSpawnNearSound},
        {&m_assets.SpawnBandSounds.OnExitAudioAction, kSpawnLeaveSound}};
    for (const auto& [action, eventName] : sounds)
    {
        // The cast gives null both for an empty action and for one of another type, so one
        // assertion covers both.
        const auto* audio = dynamic_cast<const Animation::Events::AudioAnimEventAction*>(action->get());
        ASSERT_NE(audio, nullptr) << eventName;
        const auto& list = audio->Actions().audioActions;
        // The size is asserted first because the entries are read by index. Their order matters
        // too: the bank at 0 must be loaded before the event at 1 is posted.
        ASSERT_EQ(list.size(), 2u) << eventName;
        ASSERT_NE(list[0].ActionContext(), nullptr);
        ASSERT_NE(list[1].ActionContext(), nullptr);
        EXPECT_EQ(list[0].ActionContext()->Action(), Cinematics::Audio::AudioAction::LoadBank);
        EXPECT_EQ(list[0].ActionContext()->Name(), kMapSoundBank);
        EXPECT_EQ(list[1].ActionContext()->Action(), Cinematics::Audio::AudioAction::PostEvent);
        EXPECT_EQ(list[1].ActionContext()->Name(), eventName);
    }
    EXPECT_TRUE(m_assets.SpawnBandSounds.EnterState == Map::Entities::EntityVisibilityAudioHandler::State::Near);
}

TEST_F(MapEntityKindContentTest, TheRarityMarkerRaisesAGlowOfTheRaritysColourAboveItself)
{
    Engine::GameObject& marker = Make("rarity_marker");
    // The marker stands at height 0, so the glow's world height below equals its offset above the
    // marker.
    marker.GetTransform().SetPositionAndRotation({5.0f, 0.0f, 7.0f}, Engine::Quaternion::Identity());
    auto* vfx = marker.GetComponent<Map::Entities::SpawnRarityVFX>();
    ASSERT_NE(vfx, nullptr);
    Protos::Gmt::RarityDataProto rarity;
    // The bytes are alpha FF, red 33, green 66 and blue CC. The value does not fit a positive
    // int32, so the cast keeps the bits and the field holds a negative number.
    rarity.ColorRarity = static_cast<std::int32_t>(0xFF3366CCu); // opaque (51, 102, 204)
    vfx->Configure(rarity);

    ASSERT_NE(vfx->VfxInstance(), nullptr);
    Engine::GameObject& glow = vfx->VfxInstance()->Owner();
    EXPECT_EQ(glow.GetTransform().Parent(), &marker.GetTransform());
    EXPECT_NEAR(glow.GetTransform().Position().y, Map::Entities::SpawnRarityVFX::kDefaultHeightOffset, 1e-4f);
    const auto* particles = glow.GetComponent<Engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    // Channels run from 0 to 1, so red 51 is stored as 0.2; the tolerance is half a colour step,
    // 50.5 to 51.5.
    EXPECT_NEAR(particles->Main.StartColor.r * 255.0f, 51.0f, 0.5f);
    EXPECT_NEAR(particles->Main.StartColor.g * 255.0f, 102.0f, 0.5f);
    EXPECT_NEAR(particles->Main.StartColor.b * 255.0f, 204.0f, 0.5f);
}

TEST_F(MapEntityKindContentTest, TheQuestGiverAndHeroicChoiceFiguresArriveAfterTheirPuff)
{
    for (const std::string kind : {"quest_giver", "heroic_choice"})
    {
        Engine::GameObject& visual = Make(kind);
        ASSERT_NE(visual.GetComponent<Map::Entities::AnimateMapEntity>(), nullptr) << kind;
        Engine::GameObject* puff = Child(visual, "ArrivalPuff");
        Engine::GameObject* figure = Child(visual, "Model");
        ASSERT_NE(puff, nullptr) << kind;
        ASSERT_NE(figure, nullptr) << kind;
        // Two default frames make about 0.07 s, well short of the quarter second, so the figure
        // must still be hidden.
        Frame(); // Start: the puff now, the figure not yet
        Frame();
        EXPECT_TRUE(puff->ActiveSelf()) << kind;
        EXPECT_FALSE(figure->ActiveSelf()) << kind;
        // One tick passes the full delay, and the frame after it leaves room for the figure to be
        // switched on.
        Frame(kMapFigureArrivalDelayS);
        Frame();
        EXPECT_TRUE(figure->ActiveSelf()) << kind;
    }
}

} // namespace
} // namespace Ruvadi::App
