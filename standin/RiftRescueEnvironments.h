#pragma once
// The environments a rift rescue is played in, until the environment content of each rarity exists: the scenes
// "Env_RiftRescue_Common" and "Env_RiftRescue_Rare" that the fixture's configuration names, each a ground plane and
// a backdrop of the rarity's colour behind the playing field, addressable as "scene_NAME" for the scene manager's
// loads. Registered with the stand-in scenes before the engine loads its first scene. Main thread only.

#include <array>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class RiftRescueEnvironments
{
public:
    static constexpr std::string_view kCommonScene = "Env_RiftRescue_Common";
    static constexpr std::string_view kRareScene = "Env_RiftRescue_Rare";
    static constexpr std::array<std::string_view, 2> kScenes = {kCommonScene, kRareScene};

    static void Register(Engine::Runtime& runtime);
};

} // namespace Ruvadi::App
