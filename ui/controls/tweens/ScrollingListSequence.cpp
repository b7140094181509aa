/*
 * Plays one timeline made of an optional scroll, a wait and the finish callback. SetContextualData
 * stores the row and the jump flag, and Play reads them while it builds the timeline, so values
 * set afterwards take effect at the next Play. Setup prepares nothing.
 */
#include "ui/controls/tweens/ScrollingListSequence.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/controls/tweens/SequenceTweens.h"

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{
const Core::LogGroup& s_log = Core::LogGroup::Create(ScrollingListSequence::kLogGroup, Core::LogLevel::Warning);
}

SequenceResult ScrollingListSequence::SetContextualData(const ContextualData& contextualData)
{
    // Read into copies first, so if either value fails both members keep their earlier contents.
    std::int32_t index = _scrollIndex;
    bool jump = _forceJump;
    for (auto read : {ReadContextualValue(contextualData, ContextKeys::ScrollIndexKey, index),
                      ReadContextualValue(contextualData, ContextKeys::ForceJumpKey, jump)})
    {
        if (!read)
            return read;
    }
    _scrollIndex = index;
    _forceJump = jump;
    return SequenceResult::Ok();
}

SequenceResult ScrollingListSequence::Play(SequenceFinished onSequenceFinished)
{
    _onSequenceFinished = std::move(onSequenceFinished);
    if (scrollRect == nullptr)
        return SequenceResult::Ok();
    _seq = SequenceTweens(*this).CreateSequence().SetHeld();
    scrollRect->SetVerticalNormalizedPosition(1.0f);
    // Strictly above: with the default threshold of 3, index 3 stays at the top and 4 is the first
    // to scroll.
    if (_scrollIndex > indexThresholdToScroll)
    {
        const Engine::RectTransform* content = scrollRect->Content();
        const auto* children = content != nullptr ? &content->Owner().GetTransform().Children() : nullptr;
        if (children == nullptr || _scrollIndex >= static_cast<int>(children->size()))
        {
            s_log.Warning("scroll index {0} names no row of the list ({1} rows); the list stays at the top",
                          _scrollIndex, children == nullptr ? 0 : children->size());
        }
        else
        {
            const int sibling = (*children)[static_cast<std::size_t>(_scrollIndex)]->GetSiblingIndex();
            // 1 is the top and the value falls down the list. With posOffset 0, sibling index 4
            // among 10 children gives 1 - 4/10 = 0.6.
            const float end = 1.0f - posOffset - static_cast<float>(sibling) / static_cast<float>(children->size());
            // A forced jump is a tween of length 0 in the same sequence, so the wait and the
            // finish follow as usual.
            _seq.Append(Engine::VerticalNormalizedPosition(SequenceTweens(*this), *scrollRect, end,
                                                           _forceJump ? 0.0 : Seconds(scrollDuration)));
        }
    }
    _seq.AppendInterval(Seconds(waitTimeAfterScroll));
    _seq.AppendCallback(
        [this]
        {
            if (_onSequenceFinished)
                _onSequenceFinished();
        });
    _seq.Play();
    return SequenceResult::Ok();
}

} // namespace Ruvadi::UI::Controls::Tweens
