#pragma once
// The body measures of each animation rig type, as an engine data asset holds them: one definition per rig type in
// the order of AnimationRigType. Kept beside the rig types so that the character parameters can hold it; the
// asset-data module (boot/content/RigData.h) names the same type. A plain value; any thread.

#include "animation/api/AnimationRigType.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Ruvadi::Animation
{

enum class RigDefKey : std::int32_t
{
    ArmLength = 0,
    LegLength = 1,
    HumanScale = 2,
};

struct RigDef
{
    float ArmLength = 0;
    float LegLength = 0;
    float HumanScale = 0;
};

struct RigData
{
    std::array<RigDef, 7> _rigDefinitions{};

    // One measure of one rig type; 0 for a key or rig type outside the tables.
    [[nodiscard]] float GetRigFloat(AnimationRigType type, RigDefKey key) const noexcept
    {
        const auto index = static_cast<std::size_t>(type);
        if (index >= _rigDefinitions.size())
            return 0;
        const auto& rig = _rigDefinitions[index];
        switch (key)
        {
        case RigDefKey::ArmLength:
            return rig.ArmLength;
        case RigDefKey::LegLength:
            return rig.LegLength;
        case RigDefKey::HumanScale:
            return rig.HumanScale;
        }
        return 0;
    }
};

} // namespace Ruvadi::Animation
