#pragma once
// What every tween sequence offers its control: prepare, take per-play values, play with a finish callback, stop
// early, rewind. Each operation says whether it worked; an operation a sequence does not support fails with
// ErrorCode::Unsupported (see NotImplemented) and changes nothing. The controls log a failure and go on, so a
// failing operation never ends the update that asked for it. Main thread only.
//
//     SequenceResult FadeTween::Play(SequenceFinished onSequenceFinished)
//     {
//         _onFinished = std::move(onSequenceFinished);
//         _sequence.PlayForward();
//         return SequenceResult::Ok();
//     }
//     SequenceResult FadeTween::Stop() { return NotImplemented("Stop"); }

#include "core/Result.h"
#include "ui/controls/tweens/ContextualData.h"

#include <functional>
#include <string_view>

namespace Ruvadi::UI::Controls::Tweens
{

using SequenceResult = Core::Result<void>;
// Called by the sequence, once, when its timeline reaches its end (some sequences call it at once, some never).
using SequenceFinished = std::function<void()>;

class ITweenSequence
{
public:
    virtual ~ITweenSequence() = default;

    // Prepares the timeline for the next play (or nothing, when Play builds it).
    [[nodiscard]] virtual SequenceResult Setup() = 0;
    // Stores the values of the keys the sequence knows; others are ignored. May run many times with the same map,
    // before Setup and before Play of the same request. A value of another type than its key carries fails.
    [[nodiscard]] virtual SequenceResult SetContextualData(const ContextualData& contextualData) = 0;
    // Stores the callback, replacing an earlier one, and starts.
    [[nodiscard]] virtual SequenceResult Play(SequenceFinished onSequenceFinished) = 0;
    // Ends early: completes the timeline, discards it, or does nothing, as the sequence documents.
    [[nodiscard]] virtual SequenceResult Stop() = 0;
    // Returns toward the start state: rewinds, discards, or does nothing, as the sequence documents.
    [[nodiscard]] virtual SequenceResult Reset() = 0;

    // The failure of an operation the sequence does not support.
    [[nodiscard]] static SequenceResult NotImplemented(std::string_view operation);
    [[nodiscard]] static bool IsNotImplemented(const SequenceResult& result)
    {
        return !result && result.Error().Code == Core::ErrorCode::Unsupported;
    }

protected:
    ITweenSequence() = default;
    ITweenSequence(const ITweenSequence&) = default;
    ITweenSequence& operator=(const ITweenSequence&) = default;
};

} // namespace Ruvadi::UI::Controls::Tweens
