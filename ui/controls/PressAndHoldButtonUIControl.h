#pragma once
// A button that also reports finger-down and finger-up to its ButtonElement and turns a press held long enough into
// a click. The progress grows with the frame time while pressed and decays by _holdDecay per second once released;
// a hold fill image, when set, shows it. The pointer handlers act whether or not the button is interactable. Main
// thread only.
//
//     auto& hold = object.AddComponent<PressAndHoldButtonUIControl>();
//     hold.SetId("Sample_Controller.HoldButton");
//     hold.SetHoldFillImage(&fill);
//     hold.Register(/*registerFromList*/ false);

#include "engine/WeakRef.h"
#include "ui/controls/BasicButtonUIControl.h"

#include <functional>
#include <string>

namespace Ruvadi::UI::Controls
{

class PressAndHoldButtonUIControl final : public BasicButtonUIControl
{
public:
    // Template settings.
    void SetHoldFillImage(Engine::Image* image);
    [[nodiscard]] Engine::Image* HoldFillImage() const;
    void SetHoldDecay(float secondsPerSecond) { _holdDecay = secondsPerSecond; }
    [[nodiscard]] float HoldDecay() const { return _holdDecay; }
    [[nodiscard]] float InteractionDone() const { return _interactionDone; }

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;
    void OnFingerDown();
    void OnFingerUp();
    // The hold is complete: the progress starts again and the press becomes a click.
    void OnHold();

    void OverrideButtonDisableWithMessage(const std::string& message) override;
    void ResetButtonAction() override;

    // A copy for a copy of the object: what a button control's copy takes, the hold fill image (one in the copied
    // tree becomes its copy) and the decay; the progress is the original's running state.
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

    [[nodiscard]] static const Core::LogGroup& HoldLog();

protected:
    void OnCloned(const Engine::CloneMap& copies) override;
    [[nodiscard]] const Core::LogGroup& Log() const override { return HoldLog(); }
    void Update() override;
    void OnCleanup() override;

private:
    // The finger handlers' shared path: the override or the element's interaction, with its messages.
    void Finger(Framework::InteractionType interactionType, const char* missing, const char* reported);
    void ShowProgress(float fill) const;

    Engine::WeakRef<Engine::Image> _holdFillImage;
    float _holdDecay = 0.5f;
    float _interactionDone = 0.0f;
    std::function<void()> _origOnFingerDown;
    std::function<void()> _origOnFingerUp;
    std::function<void()> _overrideAction;
};

} // namespace Ruvadi::UI::Controls
