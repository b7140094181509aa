#pragma once
// An animation clip as content names it: its name and length. The headless engine does not sample clips; what
// plays them is the animator (engine/tween/Animator.h). Data only.

#include "engine/DataAsset.h"

#include <string>

namespace Ruvadi::Engine
{

class AnimationClip final : public DataAsset
{
public:
    explicit AnimationClip(std::string name, float lengthSeconds = 0.0f)
        : DataAsset(std::move(name)), m_length(lengthSeconds)
    {
    }
    [[nodiscard]] float Length() const { return m_length; }

private:
    float m_length;
};

} // namespace Ruvadi::Engine
