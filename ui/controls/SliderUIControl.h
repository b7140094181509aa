#pragma once
// The view of a slider element on the engine's slider of the control's object: the element's range, the value the
// code sets, optional plus and minus buttons that step the value by one, and a label that shows it. Only the player's
// moves and the step buttons reach the element; what the control writes into the slider itself (a range, the
// code's value) is never reported back. Main thread only.
//
//     auto& volume = object.AddComponent<SliderUIControl>();   // object with an Engine::Slider
//     volume.SetButtons(&plus, &minus);
//     volume.SetLabel(&label);
//     volume.SetId("Settings_Controller.slider_volume");
//     volume.Register(/*registerFromList*/ false);

#include "engine/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/framework/controls/AbstractUIControl.h"
#include "ui/framework/elements/SliderElement.h"

#include <cstdint>
#include <string>

namespace Ruvadi::UI::Controls
{

class SliderUIControl final : public Framework::AbstractUIControl<Framework::SliderElementData>
{
public:
    static constexpr const char* kLogGroup = "ui.slider_ui_control";

    // The template's parts, set before the control registers; each is optional.
    void SetButtons(Engine::Button* addButton, Engine::Button* subtractButton);
    void SetLabel(Engine::Text* text) { _text = Engine::MakeWeakRef(text); }

    // A value outside the slider's range is ignored; a whole-number slider takes it truncated towards zero. With
    // notify, the value goes to the element as the player's.
    void SetValue(float value, bool notify);
    void EnableSlider(bool enable);
    void OnAddButtonPressed();
    void OnSubtractButtonPressed();
    // The message popup with the disable message (nothing for an empty message).
    void ShowDisableMessage() const;

    void OverrideSetEnabled(bool shouldOverride, bool enable, bool addGrayscale, const std::string& message) override;
    void OverrideSetActive(bool shouldOverride, bool active) override;

    // The last record processed (the default record before the first).
    [[nodiscard]] const Framework::SliderElementData& Data() const { return _data; }
    [[nodiscard]] bool Disabled() const { return _disabled; }
    [[nodiscard]] const std::string& DisableMessage() const { return _disableMessage; }
    [[nodiscard]] Engine::Slider* Slider() const { return _slider.Get(); }

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    void Init() override;
    void OnNewElement() override;
    void OnElementData() override;
    void OnCleanup() override;

private:
    void Process(const Framework::SliderElementData& record, bool notify);
    // The engine slider's value-changed listener: a value the player chose (the control's own writes are not heard).
    void OnSliderMoved(float value);
    // Writes into the slider with the listener deaf: the slider raises value-changed also when a range clamps it.
    template <typename F> void Write(F&& write);
    void RemoveListeners();

    Framework::SliderElementData _data;
    Engine::WeakRef<Engine::Slider> _slider;
    Engine::WeakRef<Engine::Button> _addButton;
    Engine::WeakRef<Engine::Button> _subtractButton;
    Engine::WeakRef<Engine::Text> _text;
    bool _disabled = false;
    std::string _disableMessage;
    bool m_writing = false;
    // The listeners Init added, on the components they were added to.
    Engine::WeakRef<Engine::Slider> m_listenedSlider;
    Engine::WeakRef<Engine::Button> m_listenedAdd;
    Engine::WeakRef<Engine::Button> m_listenedSubtract;
    std::uint64_t m_sliderListener = 0;
    std::uint64_t m_addListener = 0;
    std::uint64_t m_subtractListener = 0;
};

} // namespace Ruvadi::UI::Controls
