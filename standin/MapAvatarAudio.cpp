/*
 * Hands the built-in scene "Map" a build function that creates the audio object and its follower
 * under the scene's root.
 */
#include "standin/MapAvatarAudio.h"

#include "boot/BuiltInScenes.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "map/avatar/AudioMapPlayerAvatarPositionFollower.h"

#include <string>

namespace Ruvadi::App
{
namespace
{

void BuildAudioObject(Engine::Runtime& runtime, Engine::Scene& scene, Engine::GameObject& root)
{
    auto& audio = runtime.CreateObject(std::string(MapAvatarAudio::kObjectName), &scene);
    audio.GetTransform().SetParent(&root.GetTransform());
    auto& follower = audio.AddComponent<Map::Avatar::AudioMapPlayerAvatarPositionFollower>();
    // With the avatar at (3, 5, 7), the object goes to X 3 and Z 7 and keeps its own Y.
    follower._followX = true;
    follower._followY = false;
    follower._followZ = true;
}

} // namespace

void MapAvatarAudio::AddToMapScene(Engine::Runtime& runtime)
{
    Boot::BuiltInScenes::AddContent(runtime, "Map", &BuildAudioObject);
}

} // namespace Ruvadi::App
