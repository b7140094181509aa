#pragma once
// The phone-number screen of the verification flow (also its existing-number screen, with a template of its own):
// the country calling-code picker, a one-line number input, a confirm button that is enabled while the input is not
// empty, and a decline button. The description follows the flow type (the existing number shows its masked form).
// The screen calls its owner back and makes no account-service call itself. Made, opened and destroyed by
// PhoneNumberVerificationFlow. Main thread only.

#include "contacts/import/InputBlock.h"
#include "contacts/import/PhoneNumberFlowType.h"
#include "engine/WeakRef.h"
#include "login/gui/GuiController.h"
#include "platform/promises/Exceptions.h"
#include "protocol/platform/PelvoCommon.msg.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Engine
{
class InputField;
class Selectable;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::GuiFrameworkCommon
{
class GuiTransition;
class LocalizationManager;
class LocalizedText;
} // namespace Corvane::Platform::GuiFrameworkCommon

namespace Corvane::Platform::AddressBookImport::Internal
{

class CountryPhoneCodePicker;
class ServiceLocator;

class InputPhoneNumberGuiController final : public GuiFrameworkCommon::GuiController
{
public:
    using PhoneNumberCountryProto = Platform::Internal::Protos::PhoneNumberCountryProto;
    using SubmitWithInfo = std::function<void(const PhoneNumberCountryProto& country, const std::string& rawNumber)>;
    using OnError = std::function<void(Promises::ExceptionPtr)>;

    static constexpr const char* FirstTimeDescKey = "mobile_number_input_desc";
    static constexpr const char* ExistingDescKey = "existing_mobile_number_input_desc";
    static constexpr const char* AbiSettingDescKey = "settings_number_input_desc";
    static constexpr const char* kNoCountryMessage = "User is submitting number without country phone info selected.";

    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> TitleText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> DescriptionText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> TipText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> PlaceholderText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> ConfirmButtonText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> DeclineButtonText;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Selectable> ConfirmButton;
        Ruvadi::Engine::WeakRef<Internal::CountryPhoneCodePicker> CountryPhoneCodePicker;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::InputField> PhoneNumberInput;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::GuiTransition> TransitionInFromRight;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::GuiTransition> TransitionInFromLeft;
    };
    // Binds the input's change event to OnPhoneInputChanged (once, for the screen's life).
    void SetFields(Fields fields);
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

    // Localizes the texts (the description by flow type), blocks input while the picker loads (a picker failure
    // goes to onError), picks the in-transition (from the right on a first try) and updates the confirm button.
    void Initialize(ServiceLocator& serviceLocator, bool fromRight, SubmitWithInfo onSubmitWithInfo,
                    std::function<void()> onSubmitWithoutInfo, OnError onError, PhoneNumberFlowType flowType,
                    const std::optional<std::string>& maskedPhoneNumber);

    // Bound to the number input and the two buttons.
    void OnPhoneInputChanged(const std::string& text);
    void OnSubmitWithInfo();
    void OnSubmitWithoutInfo();

    [[nodiscard]] bool IsConfirmInteractable() const;
    [[nodiscard]] CountryPhoneCodePicker* Picker() const;
    // What a player does on the screen: types the number (as a paste) and confirms it. For the app's road and tests.
    void SubmitAsPlayer(const std::string& rawNumber);

protected:
    void OnDestroy() override;

private:
    void InitializeDescription(PhoneNumberFlowType flowType, const std::optional<std::string>& maskedPhoneNumber);

    Fields m_fields;
    Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizationManager> m_localizationManager;
    SubmitWithInfo m_onSubmitWithInfo;
    std::function<void()> m_onSubmitWithoutInfo;
    OnError m_onError;
    std::shared_ptr<InputBlock> m_pickerBlock; // raised while the picker loads its countries
};

} // namespace Corvane::Platform::AddressBookImport::Internal
