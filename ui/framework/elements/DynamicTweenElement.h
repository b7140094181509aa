#pragma once
// The model side of a dynamic tween control: a sequence built for one selected target (a carousel's next card, a
// list row). Feature code picks the target with BuildSequence and starts it; the control reports the end
// (OnInteraction) and the completion callback runs. Unlike TweenElement it has no contextual data and no time-out
// watch, and a reset stops the sequence rather than rewinding it. Made by MakeElement; main thread only.

#include "ui/framework/api/IElementData.h"
#include "ui/framework/api/IUIElementInteractable.h"
#include "ui/framework/elements/BaseElement.h"
#include "ui/framework/elements/TweenElement.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::UI::Framework
{

struct DynamicTweenElementData : IElementData
{
    std::int32_t SelectedIndex = 0; // the target the sequence is built for
    TweenElementData TweenData;     // its state and element id; no contextual data
};

class IDynamicTweenElement : public ITweenElement
{
public:
    // Selects the target, then does Setup.
    virtual void BuildSequence(int targetIndex) = 0;
};

class DynamicTweenElement final : public BaseElement<DynamicTweenElementData>,
                                  public IDynamicTweenElement,
                                  public IUIElementInteractable<>
{
public:
    DynamicTweenElement(ElementKey key, std::string id, std::string controllerId,
                        std::function<void()> onDynamicTweenComplete)
        : BaseElement(key, std::move(id), std::move(controllerId)),
          _onDynamicTweenComplete(std::move(onDynamicTweenComplete))
    {
        _data.TweenData = TweenElementData(Id(), nullptr);
    }

    void Setup() override { SetState(TweenElementData::SequenceState::SETUP); }
    // The dynamic control passes no contextual data: the values are ignored.
    void SetContextualData(std::shared_ptr<const TweenElementData::ContextualData> /*contextualData*/) override {}
    void StartSequence(std::function<void()> onSequenceFinished) override
    {
        _data.TweenData._sequenceState = TweenElementData::SequenceState::START;
        _onDynamicTweenComplete = std::move(onSequenceFinished);
        TriggerUpdateImmediate();
    }
    void StopSequence() override { SetState(TweenElementData::SequenceState::STOP); }
    // A reset stops the sequence where it is and forgets the completion callback.
    void ResetSequence() override
    {
        _data.TweenData._sequenceState = TweenElementData::SequenceState::STOP;
        _onDynamicTweenComplete = nullptr;
        TriggerUpdateImmediate();
    }
    void Dispose() override
    {
        UnregisterElement();
        _onDynamicTweenComplete = nullptr;
    }
    void BuildSequence(int targetIndex) override
    {
        _data.SelectedIndex = targetIndex;
        Setup();
    }

    // The control reports that the sequence finished: back to INIT without a notification, then the completion
    // callback between the UI interaction triggers. No tutorial gate.
    void OnInteraction() override
    {
        _data.TweenData._sequenceState = TweenElementData::SequenceState::INIT;
        // A copy runs: the callback may replace or clear its own field.
        const std::function<void()> complete = _onDynamicTweenComplete;
        RunInteraction(complete);
    }

private:
    void SetState(TweenElementData::SequenceState state)
    {
        _data.TweenData._sequenceState = state;
        TriggerUpdateImmediate();
    }

    std::function<void()> _onDynamicTweenComplete;
};

} // namespace Ruvadi::UI::Framework
