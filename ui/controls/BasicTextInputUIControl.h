#pragma once
// The view of a text input element: fills the input field below its object with the record's placeholder and text,
// reports what the player types to the element (each change once; what the control itself writes into the field is
// never reported back), and, while disabled, hides the field and lets a tap on the disable button beside it show
// why. Its type is always Default: it follows no current character. Registered by the scene root; main thread only.
//
//     auto& name = object.AddComponent<BasicTextInputUIControl>();   // an InputField on the object or below it
//     name.SetId("Profile_Controller.input_name");
//     name.Register(/*registerFromList*/ false);

#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h" // the field's inline accessors need the text display whole
#include "ui/controls/BoundUIControl.h"
#include "ui/framework/elements/TextInputElement.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::UI::Controls
{

class BasicTextInputUIControl final
    : public BoundUIControl<Engine::Component, Framework::TextInputElementData,
                            BoundControlTraits{.Channels = kInfoOnly, .CharacterIds = false, .KeepsListFlag = false}>
{
public:
    static constexpr const char* kLogGroup = "ui.text_input_ui_control";

    // The message is what a tap on the disable button shows while the field is disabled.
    void OverrideSetEnabled(bool shouldOverride, bool enable, bool addGrayscale, const std::string& message) override;

    void SetPlaceholderText(const std::string& str);
    // Replaces the field's text without reporting it.
    void SetInputText(const std::string& inputText);
    void EnableInputField(bool enable);
    // Finds the input field and puts the change listener on it, once while the control is set up.
    void SetupInputField();
    // Finds the button on the field's target graphic and puts the message on its click, once.
    void SetupDisableButton();
    void ShowDisabledMessage();
    // The field's value-changed listener: reports a text that differs from the element's.
    void OnTextInputChanged(const std::string& newInput);

    // A copy for a copy of the object: the template's id (the field and button it finds, their listeners and the
    // disable message are running state).
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override
    {
        return NewCopy<BasicTextInputUIControl>();
    }

    [[nodiscard]] Engine::InputField* Field() const { return _inputField.Get(); }
    [[nodiscard]] Engine::Button* DisableButton() const { return _disableButton.Get(); }

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    // Sets the field up (once) and shows the element's current record.
    void Render(const Framework::TextInputElementData& record) override;
    void OnCleanup() override;

private:
    Engine::WeakRef<Engine::InputField> _inputField;
    Engine::WeakRef<Engine::Button> _disableButton;
    std::string _disableMessage;
    // The listener ids on the field's value-changed event and the button's click; 0: none.
    std::uint64_t m_inputListener = 0;
    std::uint64_t m_disableListener = 0;
    // Set while the control writes into the field, or while a report runs: what changes the field then is the
    // control's own record or the listener's own doing, not the player's.
    bool m_quiet = false;
};

} // namespace Ruvadi::UI::Controls
