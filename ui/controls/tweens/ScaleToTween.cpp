/*
 * Adds a single scale tween to the timeline handed to AddContent, and returns false with nothing
 * appended when there is no objectToScale; Stop reports Ok without pausing or completing the
 * timeline.
 */
#include "ui/controls/tweens/ScaleToTween.h"

#include "engine/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/tweens/SequenceTweens.h"

namespace Ruvadi::UI::Controls::Tweens
{

SequenceResult ScaleToTween::Stop()
{
    Sequence().OnKill(nullptr);
    return SequenceResult::Ok();
}

bool ScaleToTween::AddContent(Engine::SequenceHandle& sequence)
{
    if (objectToScale == nullptr)
        return false;
    sequence.Append(
        Engine::Scale(SequenceTweens(*this), objectToScale->Owner().GetTransform(), scaleSize, Seconds(duration))
            .SetEase(ease));
    return true;
}

} // namespace Ruvadi::UI::Controls::Tweens
