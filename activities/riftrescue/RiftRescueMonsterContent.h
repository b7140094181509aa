#pragma once
// The rift rescue's own monster and its effects, registered as addressable content: the monster asset
// kMonsterAddress (a model assembler whose model carries the voice with its seven audio action lists, empty until
// the sound banks hold the rift rescue's events; and the four clips; it
// stands on the gameplay root's target, whose sphere of radius 1.5 is the game's Target and Destroys shots) and the
// environment's hit and miss effects kHitEffectAddress and kMissEffectAddress (particle bursts). The values are the
// content's, named below. Main thread only.
//
//     RiftRescueMonsterContent::Register(runtime.Content());

#include <string_view>

namespace Ruvadi::Engine
{
class AssetTable;
}

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueMonsterContent
{
public:
    static constexpr std::string_view kMonsterAddress = "RiftRescueMonster_Fixture";
    static constexpr std::string_view kHitEffectAddress = "RiftRescueHitVfx";
    static constexpr std::string_view kMissEffectAddress = "RiftRescueMissVfx";
    // The clips' lengths in seconds: idle, hit reaction, attack (the taunt), defeat.
    static constexpr float kIdleSeconds = 2.0F;
    static constexpr float kHitSeconds = 0.5F;
    static constexpr float kAttackSeconds = 1.0F;
    static constexpr float kDefeatSeconds = 1.5F;

    static void Register(Engine::AssetTable& content);
};

} // namespace Ruvadi::Activities::RiftRescue
