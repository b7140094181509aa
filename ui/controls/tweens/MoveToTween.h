#pragma once
// Moves objectToMove to where target is when the sequence is built (world positions, or local ones with
// useLocal) over duration with ease. "EndPos" places target (a new empty object when there is none) at that world
// position. Stop only clears the timeline's kill handler.

#include "engine/Vector3.h"
#include "engine/tween/Ease.h"
#include "ui/controls/tweens/HeldTweenSequence.h"

#include <string_view>

namespace Ruvadi::Engine
{
class Transform;
}

namespace Ruvadi::UI::Controls::Tweens
{

class MoveToTween final : public HeldTweenSequence
{
public:
    static constexpr std::string_view CONTEXT_ENDPOS = ContextKeys::CONTEXT_ENDPOS;

    SequenceResult SetContextualData(const ContextualData& contextualData) override;
    SequenceResult Stop() override;

    Engine::Transform* objectToMove = nullptr;
    Engine::Transform* target = nullptr;
    float duration = 1.0f;
    Engine::Ease ease = Engine::Ease::Linear;
    bool useLocal = false;

protected:
    bool AddContent(Engine::SequenceHandle& sequence) override;
};

} // namespace Ruvadi::UI::Controls::Tweens
