/*
 * Reads its goal only once, when AddContent builds the move, so SetContextualData has to come
 * before the build to have an effect on it.
 */
#include "ui/controls/tweens/MoveToTween.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/controls/tweens/SequenceTweens.h"

namespace Ruvadi::UI::Controls::Tweens
{

SequenceResult MoveToTween::SetContextualData(const ContextualData& contextualData)
{
    const auto end = FindContextualValue<Engine::Vector3>(contextualData, CONTEXT_ENDPOS);
    if (!end)
        return end.Error();
    if (*end == nullptr)
        return SequenceResult::Ok();
    // The object made here is kept in target, so a later call moves the same one instead of
    // creating another.
    if (target == nullptr)
        target = &GetRuntime().CreateObject("MoveToTween target").GetTransform();
    // Passing back the target's own rotation means that only its position changes.
    target->SetPositionAndRotation(**end, target->Rotation());
    return SequenceResult::Ok();
}

SequenceResult MoveToTween::Stop()
{
    Sequence().OnKill(nullptr);
    return SequenceResult::Ok();
}

bool MoveToTween::AddContent(Engine::SequenceHandle& sequence)
{
    if (objectToMove == nullptr || target == nullptr)
        return false;
    auto move = useLocal
                    ? Engine::LocalMove(SequenceTweens(*this), *objectToMove, target->LocalPosition, Seconds(duration))
                    : Engine::Move(SequenceTweens(*this), *objectToMove, target->Position(), Seconds(duration));
    sequence.Append(move.SetEase(ease));
    return true;
}

} // namespace Ruvadi::UI::Controls::Tweens
