/*
 * Keeps an engine slider, two step buttons and a label in step with the records of a UI element. A
 * record travels from the element through Process to SetValue. A move or a button press also ends
 * in SetValue, but with notify set, and SetValue then tells the element. Slider writes run inside
 * Write, whose flag makes OnSliderMoved ignore the events they raise. Init must run before records
 * can reach the slider, because it looks the slider up and adds the listeners that RemoveListeners
 * later takes off.
 */
#include "ui/controls/SliderUIControl.h"

#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/framework/api/IUIElementInteractable.h"

#include <cmath>
#include <utility>

namespace Ruvadi::UI::Controls
{

const Core::LogGroup& SliderUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void SliderUIControl::SetButtons(Engine::Button* addButton, Engine::Button* subtractButton)
{
    _addButton = Engine::MakeWeakRef(addButton);
    _subtractButton = Engine::MakeWeakRef(subtractButton);
}

template <typename F> void SliderUIControl::Write(F&& write)
{
    // The old flag is put back rather than cleared, so a write nested in another leaves the
    // listener deaf until the outer one ends.
    const bool wasWriting = std::exchange(m_writing, true);
    std::forward<F>(write)();
    m_writing = wasWriting;
}

void SliderUIControl::Init()
{
    // Each registration runs Init: the listeners of an earlier one go first, so that none is added twice.
    RemoveListeners();
    _slider = Engine::MakeWeakRef(Owner().GetComponent<Engine::Slider>());
    if (Engine::Slider* slider = _slider.Get())
    {
        m_sliderListener = slider->OnValueChanged().AddListener([this](float value) { OnSliderMoved(value); });
        // Remembers which slider holds the listener id, so that removal goes to that one even
        // after _slider is looked up again. The buttons do the same, since SetButtons can replace
        // them between two runs of Init.
        m_listenedSlider = _slider;
    }
    else
        Log().Error("Slider UI Control {0} exists, but has no type Slider", Id());
    if (Engine::Button* add = _addButton.Get())
    {
        m_addListener = add->OnClick().AddListener([this] { OnAddButtonPressed(); });
        m_listenedAdd = _addButton;
    }
    if (Engine::Button* subtract = _subtractButton.Get())
    {
        m_subtractListener = subtract->OnClick().AddListener([this] { OnSubtractButtonPressed(); });
        m_listenedSubtract = _subtractButton;
    }
}

void SliderUIControl::OnNewElement()
{
    if (Element() != nullptr)
        Process(Element()->GetData(), false);
}

void SliderUIControl::OnElementData()
{
    if (Element() != nullptr)
        Process(Element()->GetData(), true);
}

void SliderUIControl::OnCleanup()
{
    RemoveListeners();
}

void SliderUIControl::RemoveListeners()
{
    if (Engine::Slider* slider = m_listenedSlider.Get())
        slider->OnValueChanged().RemoveListener(m_sliderListener);
    if (Engine::Button* add = m_listenedAdd.Get())
        add->OnClick().RemoveListener(m_addListener);
    if (Engine::Button* subtract = m_listenedSubtract.Get())
        subtract->OnClick().RemoveListener(m_subtractListener);
    m_listenedSlider = {};
    m_listenedAdd = {};
    m_listenedSubtract = {};
}

// The new record is compared with the one processed before it. With a new range of 20 to 30 and a
// code value of 25, the slider goes to 20 silently and then to 25. With a code value of 50, which
// is out of range, it stays on 20 and that is reported if notify is set.
void SliderUIControl::Process(const Framework::SliderElementData& record, bool notify)
{
    Engine::Slider* slider = _slider.Get();
    if (slider != nullptr)
    {
        // A new bound puts the value on the minimum, reported as a change unless the code's value in the same
        // record replaces it (the slider then stands on that value: reporting the minimum would make the listener
        // write a value nobody chose). Both bounds go in at once, so that a new range beyond the old one (a minimum
        // above the old maximum) is taken.
        if (record._min != _data._min || record._max != _data._max)
        {
            bool taken = false;
            Write([&] { taken = slider->SetRange(record._min, record._max); });
            const bool codeValueFollows =
                record._overridenValue >= slider->MinValue() && record._overridenValue <= slider->MaxValue();
            if (taken)
                SetValue(slider->MinValue(), notify && !codeValueFollows);
        }
        // The code's value: never reported as the player's.
        if (record._overridenValue >= slider->MinValue() && record._overridenValue <= slider->MaxValue())
            SetValue(record._overridenValue, false);
    }
    // Overrides set from code are applied again with each record, so a record does not undo them.
    EnableSlider(!_shouldOverrideEnabled || _overrideEnableValue);
    Owner().SetActive(!_shouldOverrideSetActive || _overrideActiveValue);
    // Stored last, because the range check above needs the previous bounds.
    _data = record;
}

void SliderUIControl::SetValue(float value, bool notify)
{
    Engine::Slider* slider = _slider.Get();
    // Written as a negated range test so that NaN, which fails both comparisons, is turned away
    // too.
    if (slider == nullptr || !(value >= slider->MinValue() && value <= slider->MaxValue()))
        return;
    if (slider->WholeNumbers())
        value = std::trunc(value);
    // The slider is written silently and the element told directly below, so one change gives one
    // report.
    Write([&] { (void)slider->SetValueWithoutNotify(value); });
    if (notify)
    {
        // An element that takes no float interaction is passed over; the label still changes.
        if (auto* interactable = dynamic_cast<Framework::IUIElementInteractable<float>*>(Element()))
            interactable->OnInteraction(value);
    }
    if (Engine::Text* text = _text.Get())
        text->SetText(Core::ToText(value));
}

void SliderUIControl::OnSliderMoved(float value)
{
    if (m_writing)
        return;
    // Passes through SetValue so that a whole-number slider is put back on the truncated value,
    // and the label and element get that same value.
    SetValue(value, true);
}

void SliderUIControl::EnableSlider(bool enable)
{
    if (Engine::Slider* slider = _slider.Get())
        slider->SetInteractable(enable);
    // Kept even without a slider, since the step buttons check this flag before anything else.
    _disabled = !enable;
}

void SliderUIControl::OnAddButtonPressed()
{
    if (_disabled)
    {
        ShowDisableMessage();
        return;
    }
    Engine::Slider* slider = _slider.Get();
    if (slider == nullptr)
        return;
    const float value = slider->Value();
    // Only the whole parts are compared: with a maximum of 10, a value of 9 steps to 10, and at 10
    // the press does nothing.
    if (static_cast<long long>(value) != static_cast<long long>(slider->MaxValue()))
        SetValue(value + 1.0f, true);
}

void SliderUIControl::OnSubtractButtonPressed()
{
    if (_disabled)
    {
        ShowDisableMessage();
        return;
    }
    Engine::Slider* slider = _slider.Get();
    if (slider == nullptr)
        return;
    const float value = slider->Value();
    if (static_cast<long long>(value) != static_cast<long long>(slider->MinValue()))
        SetValue(value - 1.0f, true);
}

void SliderUIControl::ShowDisableMessage() const
{
    if (_disableMessage.empty())
        return;
    Core::Singleton<Framework::IPopupManager>::Require().ShowGenericMessagePopup(_disableMessage, "");
}

void SliderUIControl::OverrideSetEnabled(bool shouldOverride, bool enable, bool /*addGrayscale*/,
                                         const std::string& message)
{
    _shouldOverrideEnabled = shouldOverride;
    _overrideEnableValue = enable;
    _disableMessage = message;
    // Without an override the slider is enabled whatever the enable argument says.
    EnableSlider(!shouldOverride || enable);
}

void SliderUIControl::OverrideSetActive(bool shouldOverride, bool active)
{
    _shouldOverrideSetActive = shouldOverride;
    _overrideActiveValue = active;
    Owner().SetActive(!shouldOverride || active);
}

} // namespace Ruvadi::UI::Controls
