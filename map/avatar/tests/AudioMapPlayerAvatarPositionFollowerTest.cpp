#include "map/avatar/AudioMapPlayerAvatarPositionFollower.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "map/avatar/tests/AvatarTestKit.h"

#include <gtest/gtest.h>

namespace Ruvadi::Map::Avatar
{
namespace
{

TEST(AudioMapPlayerAvatarPositionFollower, FollowsThePlayersMapModelOnTheChosenAxes)
{
    Testing::AvatarSystemsWorld world;
    auto& reference = world.Runtime().CreateObject("reference");
    reference.GetTransform().LocalPosition = Engine::Vector3(100, 7, 100);
    auto& sound = world.Runtime().CreateObject("sound");
    auto& follower = sound.AddComponent<AudioMapPlayerAvatarPositionFollower>();
    follower._referenceTransform = &reference.GetTransform();
    follower._positionOffset = Engine::Vector3(0, 1, 0);
    world.Run(0.2);
    // No model of the player yet: it stays where it is.
    EXPECT_EQ(follower.PlayerTransform(), nullptr);
    EXPECT_FLOAT_EQ(sound.GetTransform().Position().x, 0.0f);

    // Another player's model and the player's model of another feature are not the player's map avatar.
    static_cast<void>(world.Avatars->CreateInstance(nullptr, "someone", {true, nullptr, State::FeatureState::Map}));
    static_cast<void>(world.Avatars->CreateInstance(nullptr, "me", {true, nullptr, State::FeatureState::None}));
    auto& parent = world.Runtime().CreateObject("avatar");
    parent.GetTransform().LocalPosition = Engine::Vector3(12, 3, -4);
    const auto model =
        world.Avatars->CreateInstance(&parent.GetTransform(), "me", {true, nullptr, State::FeatureState::Map});
    world.Run(0.1);
    ASSERT_EQ(follower.PlayerTransform(), &model->Mesh()->GetTransform());
    const Engine::Vector3 at = sound.GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 12.0f);
    EXPECT_FLOAT_EQ(at.y, 8.0f); // the reference's height and the offset
    EXPECT_FLOAT_EQ(at.z, -4.0f);

    // Gone: it is looked for again, and the sound stays put meanwhile.
    model->Dispose();
    world.Run(0.2);
    EXPECT_EQ(follower.PlayerTransform(), nullptr);
    EXPECT_FLOAT_EQ(sound.GetTransform().Position().x, 12.0f);
}

TEST(AudioMapPlayerAvatarPositionFollower, WaitsForTheAvatarSystemAndThePlayer)
{
    Testing::AvatarWorld world;
    auto& sound = world.Runtime().CreateObject("sound");
    auto& follower = sound.AddComponent<AudioMapPlayerAvatarPositionFollower>();
    // Neither the avatar system nor the player is installed yet: the follower waits.
    world.Run(0.2);
    EXPECT_EQ(follower.PlayerTransform(), nullptr);

    auto avatars = std::make_shared<Testing::FakeAvatarManager>(world.Runtime());
    auto player = std::make_shared<Testing::OwnPlayer>();
    auto avatarsSwap = Core::Singleton<Ruvadi::Avatar::IAvatarManager>::Temp(avatars);
    world.Run(0.1);
    EXPECT_EQ(follower.PlayerTransform(), nullptr) << "still no player";
    auto playerSwap = Core::Singleton<State::IPlayerManager>::Temp(player);
    auto& parent = world.Runtime().CreateObject("avatar");
    parent.GetTransform().LocalPosition = Engine::Vector3(5, 0, 6);
    const auto model = avatars->CreateInstance(&parent.GetTransform(), "me", {true, nullptr, State::FeatureState::Map});
    world.Run(0.1);
    ASSERT_EQ(follower.PlayerTransform(), &model->Mesh()->GetTransform());
    EXPECT_FLOAT_EQ(sound.GetTransform().Position().x, 5.0f);
    EXPECT_FLOAT_EQ(sound.GetTransform().Position().z, 6.0f);
}

} // namespace
} // namespace Ruvadi::Map::Avatar
