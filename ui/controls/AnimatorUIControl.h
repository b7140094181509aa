#pragma once
// The view of an animator element: writes the element's pending parameter (bool, integer, float or trigger, by
// hash) into the engine animator of the control's object, waits with it while that object is inactive, raises the
// element's enabled and disabled events, and hands named notifications (from the animator's states through
// NotifyAnimatorUIControl, or from animation events through SendNotification) to the element's subscribers. Main
// thread only.
//
//     auto& control = object.AddComponent<AnimatorUIControl>();   // object with an Engine::Animator
//     control.SetId("Map_Controller.anim_panel");
//     control.Register(/*registerFromList*/ false);

#include "engine/WeakRef.h"
#include "engine/tween/Animator.h"
#include "ui/controls/WorldUIControl.h"
#include "ui/framework/elements/AnimatorElement.h"

#include <string>

namespace Ruvadi::UI::Controls
{

class AnimatorUIControl final : public WorldUIControl<Framework::AnimatorElementData>
{
public:
    static constexpr const char* kLogGroup = "ui.animator_ui_control";

    // The template's animator; without one the animator on the control's object is taken at Init.
    void SetAnimator(Engine::Animator* animator) { _animator = Engine::MakeWeakRef(animator); }
    [[nodiscard]] Engine::Animator* GetAnimator() const { return _animator.Get(); }

    // Straight into the animator (nothing without one).
    void SetBool(int hash, bool value);
    void SetFloat(int hash, float value);
    void SetInt(int hash, int value);
    void SetTrigger(int hash);

    // A plain named notification (no animator, an empty state), for the animation events of the control's clips.
    void SendNotification(const std::string& id);
    // To the element's subscriber of the notification's id; dropped when there is none.
    void SendNotification(const Framework::AnimatorUIControlNotification& notification);

    void OverrideSetEnabled(bool shouldOverride, bool enable, bool addGrayscale, const std::string& message) override;
    void OverrideSetActive(bool shouldOverride, bool active) override;

    // Forgets the animator (the next Init takes the one on the object again).
    void Cleanup() { _animator = {}; }

    [[nodiscard]] const Framework::AnimatorElementData& Data() const { return _data; }
    [[nodiscard]] bool SetParamOnNextActive() const { return setParamOnNextActive; }

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    void Init() override;
    void OnNewElement() override;
    void OnElementData() override;
    void OnCleanup() override { Cleanup(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void ProcessNewData();

    Engine::WeakRef<Engine::Animator> _animator;
    Framework::AnimatorElementData _data;
    bool setParamOnNextActive = false;
};

} // namespace Ruvadi::UI::Controls
