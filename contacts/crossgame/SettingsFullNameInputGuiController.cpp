/*
 * Runs a screen for typing and saving a name, plus the widget that names contacts on it. Each
 * change of the text passes through RemoveEmojiAndSetDoneButton; OnSubmit filters the field once
 * more, sends the name through FullNameSave and gets the answer in HandleSubmitFullNameResponse,
 * which either reports an error or hands the name on and closes. Initialize has to run first,
 * because OnSubmit and ShowError do nothing without the service locator it stores.
 */
#include "contacts/crossgame/SettingsFullNameInputGuiController.h"

#include "contacts/common/FullNameSave.h"
#include "contacts/common/ServiceLocator.h"
#include "contacts/common/StringExt.h"
#include "contacts/crossgame/ErrorControllerManager.h"
#include "contacts/crossgame/ErrorToastController.h"
#include "contacts/crossgame/LocalizedText.h"
#include "contacts/crossgame/ProfileSettingRules.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "social/client/IAccountSettingsService.h"

#include <algorithm>

namespace Corvane::Platform::CrossGameSocial::Internal
{
namespace
{

using Ruvadi::Engine::MakeWeakRef;

// A text that is unset or already destroyed is skipped, so each one is optional on the template.
void Localize(const Ruvadi::Engine::WeakRef<LocalizedText>& text, const ServiceLocator& serviceLocator)
{
    if (auto* live = text.Get())
        live->Initialize(serviceLocator);
}

} // namespace

// The contacts named.

void SettingsFriendReferenceWidget::Initialize(const ServiceLocator& serviceLocator,
                                               const std::optional<std::vector<std::string>>& names)
{
    InitializeText(serviceLocator, names);
}

void SettingsFriendReferenceWidget::InitializeText(const ServiceLocator& serviceLocator,
                                                   const std::optional<std::vector<std::string>>& names)
{
    // A missing list and a list for which the rules give no text both end as nullopt, and both
    // hide the widget.
    const auto text = names ? ProfileSettingRules::FriendReferenceText(*names) : std::nullopt;
    Owner().SetActive(text.has_value());
    if (text)
    {
        if (auto* connect = m_fields.ConnectText.Get())
            connect->InitializeWithKey(serviceLocator, text->Key, text->Arguments);
    }
    if (auto* height = m_fields.DynamicHeightController.Get(); height != nullptr && text)
        height->Rebuild(); // a hidden widget has no height to follow
}

// The input screen.

void SettingsFullNameInputGuiController::Initialize(const ServiceLocator& serviceLocator, bool inSettings,
                                                    std::function<void()> onCloseComplete,
                                                    std::function<void(const std::string&)> onSetFullName,
                                                    std::function<void()> onCancel,
                                                    const std::optional<std::vector<std::string>>& contactNames)
{
    // Only the address is kept, so the locator must outlive the screen's use of it: submitting and
    // showing errors read it long after this call.
    m_serviceLocator = &serviceLocator;
    InitializeFrom(serviceLocator);
    // The listeners below capture this weak reference instead of the screen itself, so one that
    // fires after the screen is destroyed finds null and does nothing.
    const auto self = MakeWeakRef(this);
    SetBackButtonResponse(BackButtonResponse::Action,
                          [self]
                          {
                              if (auto* screen = self.Get())
                                  screen->Cancel();
                          });
    if (onCloseComplete)
        OnCloseComplete().AddListener(std::move(onCloseComplete));
    m_onSetFullName = std::move(onSetFullName);
    m_onCancel = std::move(onCancel);

    if (auto* description = m_fields.DescriptionText.Get())
        description->InitializeWithKey(serviceLocator,
                                       inSettings ? DescriptionInSettingsKey : DescriptionInAbiImportKey);
    Localize(m_fields.TitleText, serviceLocator);
    Localize(m_fields.PlaceholderText, serviceLocator);
    Localize(m_fields.ConfirmButtonText, serviceLocator);
    Localize(m_fields.DeclineButtonText, serviceLocator);
    if (auto* reference = m_fields.FriendReferenceWidget.Get())
        reference->Initialize(serviceLocator, contactNames);
    // Comes after the texts and the contact widget are filled in, so the height is rebuilt with
    // their final content and visibility.
    if (auto* height = m_fields.DynamicHeightController.Get())
        height->Rebuild();
    if (auto* input = m_fields.NameInputField.Get())
    {
        // Run once by hand because the listener is not on yet: the submit button has to match the
        // text already in the field, so an empty field starts with the button disabled.
        RemoveEmojiAndSetDoneButton(input->GetText());
        // Keeps a second Initialize from stacking another listener on the same field. It also
        // drops listeners that other code has put on this event.
        input->OnValueChanged().RemoveAllListeners();
        input->OnValueChanged().AddListener(
            [self](const std::string& text)
            {
                if (auto* screen = self.Get())
                    screen->RemoveEmojiAndSetDoneButton(text);
            });
    }
}

void SettingsFullNameInputGuiController::RemoveEmojiAndSetDoneButton(const std::string& inputFieldText)
{
    // The limit is raised to at least 0 before the cast, since a negative number turned into
    // size_t would become a huge limit; -1 gives 0.
    const std::string cleaned = AddressBookImport::Internal::StringExt::FilterOutEmojis(
        inputFieldText, static_cast<std::size_t>(std::max(0, m_fields.MaxNameLength)));
    // Written back only when the filter changed something, and without a notification, which would
    // call this method again from inside itself.
    if (auto* input = m_fields.NameInputField.Get(); input != nullptr && input->GetText() != cleaned)
        input->SetTextWithoutNotify(cleaned);
    if (auto* submit = m_fields.SubmitButton.Get())
        submit->SetInteractable(IsValidName(cleaned));
}

void SettingsFullNameInputGuiController::OnSubmit()
{
    auto* input = m_fields.NameInputField.Get();
    if (input == nullptr || m_serviceLocator == nullptr)
        return;
    // The field is read and filtered again with the same limit, so the name sent obeys the rules
    // whatever state the button or the field was in.
    const std::string fullName = AddressBookImport::Internal::StringExt::FilterOutEmojis(
        input->GetText(), static_cast<std::size_t>(std::max(0, m_fields.MaxNameLength)));
    if (!IsValidName(fullName))
        return;
    // Checked before the input is blocked, so this early return leaves no block behind to lower.
    auto* account = m_serviceLocator->TryGet<SocialClientApis::IAccountSettingsService>();
    if (account == nullptr)
    {
        ShowError(SetFullNameGenericErrorKey);
        return;
    }
    // The completion handler carries its own copy of the block and does not touch the screen, so
    // lowering it does not depend on the screen still being there.
    auto block = BlockInput();
    FullNameSave::Send(*account, fullName)
        .OnSucceeded(WhileAlive(*this,
                                [fullName](SettingsFullNameInputGuiController& screen, const std::string& errorKey)
                                { screen.HandleSubmitFullNameResponse(errorKey, fullName); }))
        .OnCompleted([block] { block->Lower(); })
        .Dispose();
}

void SettingsFullNameInputGuiController::HandleSubmitFullNameResponse(const std::string& errorKey,
                                                                      const std::string& fullName)
{
    if (m_onSubmitAnswered)
    {
        // The watcher may close this screen: nothing of it is read after but through a live reference.
        const auto onAnswered = m_onSubmitAnswered;
        const auto self = Ruvadi::Engine::MakeWeakRef(this);
        // The local copy is called because a watcher that destroys the screen or sets another
        // watcher would otherwise destroy the function object while it runs. A stored name "Ann"
        // is reported as "Ann" with "SUCCESS"; a failed one comes with its error key instead.
        onAnswered(fullName, errorKey.empty() ? std::string("SUCCESS") : errorKey);
        if (self.Get() == nullptr)
            return;
    }
    if (!errorKey.empty())
    {
        ShowError(errorKey); // the input stays open for another try
        return;
    }
    // The name is handed on before closing begins, and only on success, so the receiver never gets
    // a name that was not stored.
    if (m_onSetFullName)
        m_onSetFullName(fullName);
    Close();
}

void SettingsFullNameInputGuiController::ShowError(std::string_view key) const
{
    if (m_serviceLocator == nullptr)
        return;
    if (auto* errors = m_serviceLocator->TryGet<ErrorControllerManager>())
        errors->Show(key, false);
}

void SettingsFullNameInputGuiController::Cancel()
{
    // The cancel callback runs while the screen is still open; without one, cancelling just closes
    // it.
    if (m_onCancel)
        m_onCancel();
    Close();
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
