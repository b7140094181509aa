#pragma once
// The map scene's audio object at the player's avatar: "Audio_MapPlayerAvatar" under the scene's root, kept by its
// follower at the avatar model's X and Z (its own height, no reference object), so a sound placed on it plays where
// the player walks. Main thread only.
//
//     MapAvatarAudio::AddToMapScene(runtime);   // before the map scene loads

#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class MapAvatarAudio
{
public:
    static constexpr std::string_view kObjectName = "Audio_MapPlayerAvatar";

    static void AddToMapScene(Engine::Runtime& runtime);
};

} // namespace Ruvadi::App
