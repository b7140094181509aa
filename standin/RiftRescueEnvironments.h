#pragma once
// The environments a rift rescue is played in, until the environment content of each rarity exists: the scenes
// "Env_RiftRescue_Common" and "Env_RiftRescue_Rare" that the fixture's configuration names, addressable as
// "scene_NAME" for the scene manager's loads. Each holds a ground plane and a backdrop of the rarity's colour behind
// the playing field, and the obstacles of its field, low beyond the target where the player's shots at the target
// end before them and shots beside it pass above them:
//   - a crate that a slide carries across the field on its rigid body (no gravity), into a post at the end of its
//     run: the body's contact breaks it (its physics obstacle handler and obstacle destroyer), as does a shot;
//   - a barrel of health 2 that a shot's touch wears down and the second touch breaks;
//   - a shield plate that reflects shots.
// The Rare environment is the Common one mirrored left to right. Registered with the stand-in scenes before the
// engine loads its first scene. Main thread only.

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

    // The obstacles' object names.
    static constexpr std::string_view kCrate = "Crate";
    static constexpr std::string_view kCratePost = "CratePost";
    static constexpr std::string_view kBarrel = "Barrel";
    static constexpr std::string_view kShieldPlate = "ShieldPlate";
    // The crate's run from one end to the other (seconds of fixed time; it runs back and forth).
    static constexpr float kCrateRunSeconds = 4.0f;
    static constexpr int kBarrelHealth = 2;

    static void Register(Engine::Runtime& runtime);
};

} // namespace Ruvadi::App
