#include "contacts/import/InputVerificationCodeGuiController.h"

#include "contacts/common/AbiScheduler.h"
#include "contacts/common/ServiceLocator.h"
#include "contacts/import/VerificationCodeBox.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "login/gui/GuiTransition.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"
#include "login/gui/LocalizedText.h"

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

constexpr bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::string InputVerificationCodeGuiController::GetTrimmedInputCode(std::string_view input, std::size_t boxCount)
{
    // The code is outside input: only ASCII digits count, so a letter, a space of a pasted "123 456" or a
    // multi-byte character never lands in a box or in the request.
    std::string code;
    for (const char c : input)
    {
        if (code.size() >= boxCount)
            break;
        if (IsAsciiDigit(c))
            code.push_back(c);
    }
    return code;
}

void InputVerificationCodeGuiController::SetFields(Fields fields)
{
    m_fields = std::move(fields);
    if (auto* input = m_fields.InvisibleInputField.Get())
    {
        input->SetCharacterCheck([](const std::u32string&, std::size_t, char32_t added) -> char32_t
                                 { return added >= U'0' && added <= U'9' ? added : 0; });
        input->OnValueChanged().AddListener(
            [self = Ruvadi::Engine::MakeWeakRef(this)](const std::string& text)
            {
                if (auto* screen = self.Get())
                    screen->OnInputValueChanged(text);
            });
    }
}

void InputVerificationCodeGuiController::Initialize(ServiceLocator& serviceLocator, const std::string& e164Number,
                                                    std::function<void(const std::string&)> onInputCode,
                                                    std::function<void()> onResend, std::function<void()> onBack)
{
    GuiController::Initialize(serviceLocator.TryGet<GuiFrameworkCommon::InputEventService>());
    m_onInputCode = std::move(onInputCode);
    m_onResend = std::move(onResend);
    m_onBack = std::move(onBack);
    auto* texts = serviceLocator.TryGet<GuiFrameworkCommon::LocalizationManager>();
    for (const auto* text : {&m_fields.TitleText, &m_fields.ResendButtonText, &m_fields.BackButtonText})
        if (auto* live = text->Get())
            live->Initialize(texts, {});
    if (auto* description = m_fields.DescriptionText.Get())
        description->Initialize(texts, {e164Number});
    m_nextIndex = 0;
    SelectNextBox();
}

void InputVerificationCodeGuiController::SetTransitionDirection(bool toRight)
{
    if (auto* right = m_fields.TransitionOutToRight.Get())
        right->SetEnabled(toRight);
    if (auto* left = m_fields.TransitionOutToLeft.Get())
        left->SetEnabled(!toRight);
}

void InputVerificationCodeGuiController::ClearVerificationBoxes()
{
    if (auto* input = m_fields.InvisibleInputField.Get())
    {
        if (input->GetText().empty())
            OnInputValueChanged(""); // no change event for an input that is empty already
        else
            input->SetText("");
    }
    else
        OnInputValueChanged("");
}

void InputVerificationCodeGuiController::SelectVerificationBox()
{
    SelectNextBox();
    if (auto* input = m_fields.InvisibleInputField.Get())
        input->ActivateInputField();
}

void InputVerificationCodeGuiController::OnInputValueChanged(const std::string& text)
{
    const std::size_t boxCount = m_fields.VerificationCodeBoxes.size();
    const std::string code = GetTrimmedInputCode(text, boxCount);
    // The hidden input keeps what the boxes show, so a held key or a long paste cannot grow it without end.
    if (code != text)
        if (auto* input = m_fields.InvisibleInputField.Get())
            input->SetTextWithoutNotify(code);
    if (code == m_currentInputCode)
        return;
    m_currentInputCode = code;
    UpdateBoxText();
    m_nextIndex = static_cast<int>(code.size());
    SelectNextBox();
    if (code.size() != boxCount || boxCount == 0)
    {
        m_submittedCode.clear();
        return;
    }
    if (code == m_submittedCode)
        return;
    m_submittedCode = code;
    if (m_onInputCode)
        m_onInputCode(code);
}

void InputVerificationCodeGuiController::UpdateBoxText()
{
    for (std::size_t i = 0; i < m_fields.VerificationCodeBoxes.size(); ++i)
        if (auto* box = m_fields.VerificationCodeBoxes[i].Get())
            box->SetCodeText(i < m_currentInputCode.size() ? std::string(1, m_currentInputCode[i]) : std::string());
}

void InputVerificationCodeGuiController::SelectNextBox()
{
    for (std::size_t i = 0; i < m_fields.VerificationCodeBoxes.size(); ++i)
        if (auto* box = m_fields.VerificationCodeBoxes[i].Get())
        {
            if (static_cast<int>(i) == m_nextIndex)
                box->ActivateBox();
            else
                box->DeactivateBox();
        }
}

void InputVerificationCodeGuiController::OnResend()
{
    auto* resend = m_fields.ResendButton.Get();
    if (resend != nullptr)
    {
        if (!resend->Interactable())
            return;
        resend->SetInteractable(false);
        if (auto* scheduler = m_fields.Scheduler.Get())
            scheduler
                ->RunActionInSeconds(m_fields.SecondsBetweenResend,
                                     [button = Ruvadi::Engine::MakeWeakRef(resend)]
                                     {
                                         if (auto* live = button.Get())
                                             live->SetInteractable(true);
                                     })
                .Dispose();
    }
    if (m_onResend)
        m_onResend();
}

void InputVerificationCodeGuiController::OnBack()
{
    if (m_onBack)
        m_onBack();
}

bool InputVerificationCodeGuiController::IsResendInteractable() const
{
    const auto* resend = m_fields.ResendButton.Get();
    return resend != nullptr && resend->Interactable();
}

void InputVerificationCodeGuiController::TypeAsPlayer(const std::string& text)
{
    if (auto* input = m_fields.InvisibleInputField.Get())
        input->SetText(text);
    else
        OnInputValueChanged(text);
}

void InputVerificationCodeGuiController::OnDestroy()
{
    if (auto* input = m_fields.InvisibleInputField.Get())
        input->DeactivateInputField();
    GuiController::OnDestroy();
}

} // namespace Corvane::Platform::AddressBookImport::Internal
