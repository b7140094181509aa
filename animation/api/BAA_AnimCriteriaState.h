#pragma once
// The animation state of a basic animated actor (an idle, a fidget, a pose of a feature), as content numbers them;
// the quest giver's default is Roster_Idle. Values are data, so they never change.

#include <cstdint>

namespace Ruvadi::Animation
{

class BAA_AnimCriteriaState
{
public:
    enum class AnimState : std::int32_t
    {
        None = 0,
        Roster_Idle = 12,
    };
};

} // namespace Ruvadi::Animation
