#pragma once
// The view of a tween element that drives one sequence: every data update hands the element's contextual values to
// the sequence and then acts on the requested state (SETUP prepares, START plays, STOP stops and reports the end,
// RESET rewinds, INIT does nothing); the sequence's finish reports the end to the element, which returns to INIT and
// calls the feature code back. A STOP reports the end once: a finish the stop causes, or one that arrives later from
// the stopped play, reaches nothing. A failing sequence operation is logged (one that the sequence does not support
// once per control) and the update goes on. Main thread only.
//
//     auto& control = panel.AddComponent<TweenUIControl>();   // panel holds the sequence component
//     control.SetId("Reward_Controller.reward_reveal");
//     (void)control.Register(/*registerFromList*/ false);

#include "ui/controls/tweens/ITweenSequence.h"
#include "ui/controls/tweens/TweenControlBase.h"
#include "ui/controls/tweens/TweenControlParts.h"
#include "ui/controls/tweens/TweenFinishRelay.h"
#include "ui/framework/elements/TweenElement.h"

#include <string>

namespace Ruvadi::UI::Controls::Tweens
{

class TweenUIControl final : public TweenControlBase<Framework::TweenElementData>
{
public:
    // The sequence to drive; without one, Init takes the first sequence component of the control's object. A
    // component is read through a weak handle; a plain object must outlive the control's use of it.
    void SetTweenSequence(ITweenSequence* sequence) { _tweenSequence = SequenceRef<ITweenSequence>(sequence); }
    [[nodiscard]] ITweenSequence* TweenSequence() const { return _tweenSequence.Get(); }

    void Setup() override;
    void StartSequence() override;
    void StopSequence() override;
    void ResetSequence() override;
    // The sequence's finish: reports the end to the element.
    void OnSequenceFinished();

    // Store the pair and apply it at once: enabled (active) unless overridden to false.
    void OverrideSetEnabled(bool shouldOverride, bool enable, bool /*addGrayscale*/,
                            const std::string& /*message*/) override
    {
        StoreAndApplyEnabled(shouldOverride, enable);
    }
    void OverrideSetActive(bool shouldOverride, bool active) override { StoreAndApplyActive(shouldOverride, active); }

    [[nodiscard]] const Framework::TweenElementData& Data() const { return _data; }

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override { return TweenControlLog(); }
    void Init() override;
    void OnNewElement() override;
    void OnElementData() override;
    void OnCleanup() override {}

private:
    SequenceRef<ITweenSequence> _tweenSequence;
    Framework::TweenElementData _data;
    SequenceCalls m_calls;
    TweenFinishRelay m_relay{TweenFinishRelay::For<&TweenUIControl::OnSequenceFinished>(*this)};
};

} // namespace Ruvadi::UI::Controls::Tweens
