// The map scene's audio object: placed under the scene's root with its follower on the ground plane's two axes, and
// waiting (not failing) while the run has no avatar system, as the map scene loads before the player is known.

#include "standin/MapAvatarAudio.h"

#include "boot/BuiltInScenes.h"
#include "core/Singleton.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/avatar/AudioMapPlayerAvatarPositionFollower.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ruvadi::App
{
namespace
{

using Map::Avatar::AudioMapPlayerAvatarPositionFollower;

TEST(MapAvatarAudio, TheMapSceneHoldsTheAudioObjectFollowingTheAvatarOnTheGround)
{
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime{clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    const auto runtimeSlot = Core::Singleton<Engine::Runtime>::Temp(runtime);
    MapAvatarAudio::AddToMapScene(runtime);
    Engine::GameObject* root = nullptr;
    runtime.RegisterSceneBuilder("Map",
                                 [&root](Engine::Runtime& engine, Engine::Scene& scene)
                                 {
                                     root = &engine.CreateObject("MapRoot", &scene);
                                     Boot::BuiltInScenes::BuildContent(engine, scene, *root, "Map");
                                 });
    (void)runtime.LoadScene("Map");
    ASSERT_NE(root, nullptr);
    auto* follower = root->GetComponentInChildren<AudioMapPlayerAvatarPositionFollower>(Engine::IncludeInactive::No);
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->Owner().Name(), MapAvatarAudio::kObjectName);
    EXPECT_EQ(follower->Owner().GetTransform().Parent(), &root->GetTransform());
    EXPECT_TRUE(follower->_followX);
    EXPECT_FALSE(follower->_followY);
    EXPECT_TRUE(follower->_followZ);

    // No avatar system in this run: the object stays where it is, frame after frame.
    for (int frame = 0; frame < 10; ++frame)
    {
        clock->Advance(1.0f / 30.0f);
        runtime.Tick();
    }
    EXPECT_EQ(follower->PlayerTransform(), nullptr);
    EXPECT_FLOAT_EQ(follower->Owner().GetTransform().Position().x, 0.0f);
}

} // namespace
} // namespace Ruvadi::App
