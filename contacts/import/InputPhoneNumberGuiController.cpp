#include "contacts/import/InputPhoneNumberGuiController.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/import/AbiLog.h"
#include "contacts/import/CountryPhoneCodePicker.h"
#include "contacts/import/InputBlock.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "login/gui/GuiTransition.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"
#include "login/gui/LocalizedText.h"

#include <stdexcept>

namespace Corvane::Platform::AddressBookImport::Internal
{

void InputPhoneNumberGuiController::SetFields(Fields fields)
{
    m_fields = std::move(fields);
    if (auto* input = m_fields.PhoneNumberInput.Get())
        input->OnValueChanged().AddListener(
            [self = Ruvadi::Engine::MakeWeakRef(this)](const std::string& text)
            {
                if (auto* screen = self.Get())
                    screen->OnPhoneInputChanged(text);
            });
}

void InputPhoneNumberGuiController::Initialize(ServiceLocator& serviceLocator, bool fromRight,
                                               SubmitWithInfo onSubmitWithInfo,
                                               std::function<void()> onSubmitWithoutInfo, OnError onError,
                                               PhoneNumberFlowType flowType,
                                               const std::optional<std::string>& maskedPhoneNumber)
{
    GuiController::Initialize(serviceLocator.TryGet<GuiFrameworkCommon::InputEventService>());
    m_onSubmitWithInfo = std::move(onSubmitWithInfo);
    m_onSubmitWithoutInfo = std::move(onSubmitWithoutInfo);
    m_onError = std::move(onError);
    auto* texts = serviceLocator.TryGet<GuiFrameworkCommon::LocalizationManager>();
    m_localizationManager = Ruvadi::Engine::MakeWeakRef(texts);
    for (const auto* text : {&m_fields.TitleText, &m_fields.TipText, &m_fields.PlaceholderText,
                             &m_fields.ConfirmButtonText, &m_fields.DeclineButtonText})
        if (auto* live = text->Get())
            live->Initialize(texts, {});
    InitializeDescription(flowType, maskedPhoneNumber);

    if (auto* picker = m_fields.CountryPhoneCodePicker.Get())
    {
        auto block = InputBlock::Raise(GetInputEventService());
        m_pickerBlock = block;
        picker->Initialize(serviceLocator)
            .OnFailed(
                [self = Ruvadi::Engine::MakeWeakRef(this)](const Promises::ExceptionPtr& error)
                {
                    auto* screen = self.Get();
                    if (screen != nullptr && screen->m_onError)
                        screen->m_onError(error);
                })
            .OnCompleted([block] { block->Lower(); })
            .Dispose();
    }
    else if (m_onError)
        m_onError(Promises::MakeException<std::runtime_error>("The number screen has no country picker"));

    if (auto* fromLeft = m_fields.TransitionInFromLeft.Get())
        fromLeft->SetEnabled(!fromRight);
    if (auto* right = m_fields.TransitionInFromRight.Get())
        right->SetEnabled(fromRight);
    const auto* input = m_fields.PhoneNumberInput.Get();
    OnPhoneInputChanged(input != nullptr ? input->GetText() : std::string());
}

void InputPhoneNumberGuiController::InitializeDescription(PhoneNumberFlowType flowType,
                                                          const std::optional<std::string>& maskedPhoneNumber)
{
    auto* description = m_fields.DescriptionText.Get();
    auto* texts = m_localizationManager.Get();
    if (description == nullptr)
        return;
    switch (flowType)
    {
    case PhoneNumberFlowType::NewNumberFlow:
        description->InitializeWithKey(texts, FirstTimeDescKey, {});
        return;
    case PhoneNumberFlowType::ExistingNumberFlow:
        description->InitializeWithKey(texts, ExistingDescKey, {maskedPhoneNumber.value_or(std::string())});
        return;
    case PhoneNumberFlowType::SettingsUpdateNumberFlow:
        description->InitializeWithKey(texts, AbiSettingDescKey, {});
        return;
    case PhoneNumberFlowType::Unset:
    case PhoneNumberFlowType::SkipFlow:
        break;
    }
    AbiLog::Error("Submitting number for unexpected flow type {0}", PhoneNumberFlowTypeName(flowType));
    description->InitializeWithKey(texts, FirstTimeDescKey, {});
}

void InputPhoneNumberGuiController::OnPhoneInputChanged(const std::string& text)
{
    if (auto* confirm = m_fields.ConfirmButton.Get())
        confirm->SetInteractable(!text.empty());
}

void InputPhoneNumberGuiController::OnSubmitWithInfo()
{
    const auto* picker = m_fields.CountryPhoneCodePicker.Get();
    const auto* country = picker != nullptr ? picker->GetSelectedCountryPhoneInfo() : nullptr;
    if (country == nullptr)
    {
        if (m_onError)
            m_onError(Promises::MakeException<std::runtime_error>(kNoCountryMessage));
        return;
    }
    const auto* input = m_fields.PhoneNumberInput.Get();
    // Copies: the owner may replace the selection or destroy this screen inside the call.
    const PhoneNumberCountryProto chosen = *country;
    const std::string rawNumber = input != nullptr ? input->GetText() : std::string();
    if (m_onSubmitWithInfo)
        m_onSubmitWithInfo(chosen, rawNumber);
}

void InputPhoneNumberGuiController::OnSubmitWithoutInfo()
{
    if (m_onSubmitWithoutInfo)
        m_onSubmitWithoutInfo();
}

bool InputPhoneNumberGuiController::IsConfirmInteractable() const
{
    const auto* confirm = m_fields.ConfirmButton.Get();
    return confirm != nullptr && confirm->Interactable();
}

CountryPhoneCodePicker* InputPhoneNumberGuiController::Picker() const
{
    return m_fields.CountryPhoneCodePicker.Get();
}

void InputPhoneNumberGuiController::SubmitAsPlayer(const std::string& rawNumber)
{
    if (auto* input = m_fields.PhoneNumberInput.Get())
        input->SetText(rawNumber);
    if (IsConfirmInteractable())
        OnSubmitWithInfo();
}

void InputPhoneNumberGuiController::OnDestroy()
{
    // A country list still on its way cannot lower the blocker of a screen that is gone; the screen does it now.
    if (m_pickerBlock)
        m_pickerBlock->Lower();
    GuiController::OnDestroy();
}

} // namespace Corvane::Platform::AddressBookImport::Internal
