#pragma once
// The character parameters' rig-type data: the rig data that the rig queries (measures by rig type) read, and those
// queries. One per runtime (Runtime::Extension<CharacterParams>()), set by the system "character_params_loader"
// when its asset has loaded (or by a scene that starts the characters itself). Every measure reads -1 until the data
// is set. Main thread only.
//
//     runtime.Extension<Animation::CharacterParams>().RigTypeParams = rigData;
//     const float stretch = params.GetArmLengthRatio(AnimationRigType::Tall, AnimationRigType::Medium);

#include "animation/api/RigData.h"

#include <memory>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::Animation
{

class CharacterParams
{
public:
    explicit CharacterParams(Engine::Runtime& /*runtime*/) {}
    CharacterParams(const CharacterParams&) = delete;
    CharacterParams& operator=(const CharacterParams&) = delete;

    // Shared with the asset that holds it; null until it is set.
    std::shared_ptr<const RigData> RigTypeParams;

    // One measure of one rig type; -1 while no data is set.
    [[nodiscard]] float GetRigFloat(AnimationRigType type, RigDefKey key) const
    {
        return RigTypeParams != nullptr ? RigTypeParams->GetRigFloat(type, key) : -1.0f;
    }
    // source's measure over target's. A measure that is not positive (no data yet, or a definition left at 0) gives
    // 1, so a missing measure never stretches a model nor divides by zero.
    [[nodiscard]] float GetRatio(AnimationRigType source, AnimationRigType target, RigDefKey key) const
    {
        const float over = GetRigFloat(source, key);
        const float under = GetRigFloat(target, key);
        return over > 0.0f && under > 0.0f ? over / under : 1.0f;
    }
    [[nodiscard]] float GetHumanScale(AnimationRigType source, AnimationRigType target) const
    {
        return GetRatio(source, target, RigDefKey::HumanScale);
    }
    [[nodiscard]] float GetArmLengthRatio(AnimationRigType source, AnimationRigType target) const
    {
        return GetRatio(source, target, RigDefKey::ArmLength);
    }
    [[nodiscard]] float GetLegLengthRatio(AnimationRigType source, AnimationRigType target) const
    {
        return GetRatio(source, target, RigDefKey::LegLength);
    }
};

} // namespace Ruvadi::Animation
