#include "ui/controls/BasicTextInputUIControl.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/framework/api/IUIElementInteractable.h"

#include <utility>

namespace Ruvadi::UI::Controls
{
namespace
{

// Sets the flag for a scope and puts its earlier value back, also when the scope throws.
class QuietScope
{
public:
    explicit QuietScope(bool& flag) : m_flag(flag), m_before(std::exchange(flag, true)) {}
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;
    ~QuietScope() { m_flag = m_before; }

private:
    bool& m_flag;
    bool m_before;
};

} // namespace

const Core::LogGroup& BasicTextInputUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void BasicTextInputUIControl::Render(const Framework::TextInputElementData& record)
{
    // Both run once; before the first record, so that its enabling reaches the disable button.
    SetupInputField();
    SetupDisableButton();
    SetPlaceholderText(record._placeholderInputText);
    SetInputText(record._inputText);
    EnableInputField(!_shouldOverrideEnabled || _overrideEnableValue);
    Owner().SetActive(_shouldOverrideSetActive ? _overrideActiveValue : record._isActive);
}

void BasicTextInputUIControl::SetupInputField()
{
    if (!_inputField.IsAlive())
        _inputField =
            Engine::MakeWeakRef(Owner().GetComponentInChildren<Engine::InputField>(Engine::IncludeInactive::Yes));
    auto* field = _inputField.Get();
    // One listener while set up: a control registered again after its clean-up listens again, and only once.
    if (field == nullptr || m_inputListener != 0)
        return;
    m_inputListener = field->OnValueChanged().AddListener(
        [self = Engine::MakeWeakRef(this)](const std::string& text)
        {
            if (auto* control = self.Get())
                control->OnTextInputChanged(text);
        });
}

void BasicTextInputUIControl::SetupDisableButton()
{
    auto* field = _inputField.Get();
    if (field == nullptr)
        return;
    auto* target = field->TargetGraphic();
    auto* button = target != nullptr ? target->Owner().GetComponent<Engine::Button>() : nullptr;
    if (button == _disableButton.Get() && m_disableListener != 0)
        return;
    if (auto* previous = _disableButton.Get(); previous != nullptr && m_disableListener != 0)
        previous->OnClick().RemoveListener(m_disableListener);
    _disableButton = Engine::MakeWeakRef(button);
    m_disableListener = 0;
    if (button == nullptr)
        return;
    m_disableListener = button->OnClick().AddListener(
        [self = Engine::MakeWeakRef(this)]
        {
            if (auto* control = self.Get())
                control->ShowDisabledMessage();
        });
}

void BasicTextInputUIControl::ShowDisabledMessage()
{
    if (_disableMessage.empty())
        return;
    auto* popups = Core::Singleton<Framework::IPopupManager>::Get(); // none before the popups start: nothing to show
    if (popups == nullptr)
    {
        Log().Warning("No popup manager to show the disabled message of {0}", Id());
        return;
    }
    Guarded("disabled message popup", [&] { popups->ShowGenericMessagePopup(_disableMessage, std::string()); });
}

void BasicTextInputUIControl::SetPlaceholderText(const std::string& str)
{
    SetupInputField();
    auto* field = _inputField.Get();
    if (field == nullptr)
        return;
    if (auto* placeholder = dynamic_cast<Engine::Text*>(field->Placeholder()))
        placeholder->SetText(str);
}

void BasicTextInputUIControl::SetInputText(const std::string& inputText)
{
    SetupInputField();
    auto* field = _inputField.Get();
    if (field == nullptr)
        return;
    const QuietScope quiet(m_quiet);
    field->SetText(inputText);
}

void BasicTextInputUIControl::EnableInputField(bool enable)
{
    if (auto* field = _inputField.Get())
        field->Owner().SetActive(enable);
    if (auto* button = _disableButton.Get())
        button->SetInteractable(!enable);
}

void BasicTextInputUIControl::OnTextInputChanged(const std::string& newInput)
{
    auto* element = BoundElement();
    if (m_quiet || element == nullptr)
        return;
    if (element->GetData()._inputText == newInput)
        return;
    auto* interactable = dynamic_cast<Framework::IUIElementInteractable<std::string>*>(element);
    if (interactable == nullptr)
        return;
    // The listener may set the record or write into the field; neither is the player's typing.
    const QuietScope quiet(m_quiet);
    Guarded("input changed listener", [&] { interactable->OnInteraction(newInput); });
}

void BasicTextInputUIControl::OverrideSetEnabled(bool shouldOverride, bool enable, bool /*addGrayscale*/,
                                                 const std::string& message)
{
    _shouldOverrideEnabled = shouldOverride;
    _overrideEnableValue = enable;
    _disableMessage = message;
    EnableInputField(!shouldOverride || enable);
}

void BasicTextInputUIControl::OnCleanup()
{
    if (auto* field = _inputField.Get(); field != nullptr && m_inputListener != 0)
        field->OnValueChanged().RemoveListener(m_inputListener);
    m_inputListener = 0;
}

} // namespace Ruvadi::UI::Controls
