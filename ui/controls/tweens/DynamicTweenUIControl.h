#pragma once
// The view of a dynamic tween element: a sequence built for one selected target. Binding acts on no request (it
// only applies the overrides); each later data update acts on the requested state: SETUP selects the element's
// target on the sequence and prepares it, START plays it, STOP stops it and reports the end (once: the stopped
// play's finish reaches nothing), RESET rewinds it. No contextual values are passed. Main thread only.
//
//     auto& control = carousel.AddComponent<DynamicTweenUIControl>();   // carousel holds the dynamic sequence
//     control.SetId("Roster_Controller.card_flip");
//     (void)control.Register(/*registerFromList*/ false);

#include "ui/controls/tweens/IDynamicTweenSequence.h"
#include "ui/controls/tweens/TweenControlBase.h"
#include "ui/controls/tweens/TweenControlParts.h"
#include "ui/controls/tweens/TweenFinishRelay.h"
#include "ui/framework/elements/DynamicTweenElement.h"

#include <string>

namespace Ruvadi::UI::Controls::Tweens
{

class DynamicTweenUIControl final : public TweenControlBase<Framework::DynamicTweenElementData>
{
public:
    static constexpr const char* kLogGroup = "ui.dnyamic_tween_ui_control";

    // The sequence to drive; without one, Init takes the first dynamic sequence component of the control's object.
    void SetTweenSequence(IDynamicTweenSequence* sequence)
    {
        _tweenSequence = SequenceRef<IDynamicTweenSequence>(sequence);
    }
    [[nodiscard]] IDynamicTweenSequence* TweenSequence() const { return _tweenSequence.Get(); }

    // Takes the data callback off the bound element (the control stays known to the UI manager).
    void Cleanup() { Dispose(); }

    // Selects the element's target on the sequence, then prepares it.
    void Setup() override;
    void StartSequence() override;
    void StopSequence() override;
    void ResetSequence() override;
    void OnSequenceFinished();

    // Store the pair and apply it at once: enabled (active) unless overridden to false.
    void OverrideSetEnabled(bool shouldOverride, bool enable, bool /*addGrayscale*/,
                            const std::string& /*message*/) override
    {
        StoreAndApplyEnabled(shouldOverride, enable);
    }
    void OverrideSetActive(bool shouldOverride, bool active) override { StoreAndApplyActive(shouldOverride, active); }

    [[nodiscard]] const Framework::DynamicTweenElementData& Data() const { return _data; }

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    void Init() override;
    void OnNewElement() override;
    void OnElementData() override;
    void OnCleanup() override {}

private:
    // actOnState false: only the check of the sequence and the overrides.
    void ProcessNewData(bool actOnState);

    SequenceRef<IDynamicTweenSequence> _tweenSequence;
    Framework::DynamicTweenElementData _data;
    SequenceCalls m_calls;
    TweenFinishRelay m_relay{TweenFinishRelay::For<&DynamicTweenUIControl::OnSequenceFinished>(*this)};
};

} // namespace Ruvadi::UI::Controls::Tweens
