/*
 * Shows the account's privacy consents as rows and sends each change to the server.
 * PlayerSettingsWidget waits for the account settings and the completed tutorials, turns them into
 * a view that says which rows appear, and gives each shown switch a callback leading back to
 * ToggleConsent. A switch hands its new value up through that callback; the answer comes back down
 * through SetEnabled, which raises no change event, so the path does not loop. Initialize has to
 * run first, since it stores the service locator and modal parent as plain pointers that later
 * calls use. Callbacks hold weak references and do nothing to a widget that has gone.
 */
#include "contacts/crossgame/PlayerSettingsWidget.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/common/UiExt.h"
#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/CrossGameSocialLog.h"
#include "contacts/crossgame/ErrorControllerManager.h"
#include "contacts/crossgame/ErrorToastController.h"
#include "contacts/crossgame/LocalizedText.h"
#include "contacts/crossgame/SettingsFullNameInputGuiController.h"
#include "contacts/crossgame/SocialException.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/promises/PromiseUtil.h"
#include "protocol/runtime/EnumNames.h"
#include "social/client/IAccountSettingsService.h"
#include "social/client/IClientSettingsService.h"
#include "social/client/IOnboardingService.h"

namespace Corvane::Platform::CrossGameSocial::Internal
{
namespace
{

using Promises::PromiseUtil;
using Ruvadi::Engine::MakeWeakRef;

void Localize(const Ruvadi::Engine::WeakRef<LocalizedText>& text, const ServiceLocator& serviceLocator)
{
    // A template may leave a text unset, and a weak reference is empty once its target has gone;
    // either way the text is skipped.
    if (auto* live = text.Get())
        live->Initialize(serviceLocator);
}

// Switches the whole owning object on or off, not just the component, so everything under the row
// appears or disappears with it. A row the template lacks is passed as null and ignored.
void SetShown(Ruvadi::Engine::Component* component, bool shown)
{
    if (component != nullptr)
        component->Owner().SetActive(shown);
}

} // namespace

// One switch.

void ToggleSettingWidget::Initialize(const ServiceLocator& serviceLocator, bool isEnabled,
                                     std::function<void(bool)> onToggle)
{
    m_onToggle = std::move(onToggle);
    Localize(m_fields.SettingDescription, serviceLocator);
    // The starting state is set before the listener is attached and without a change event, so
    // filling in a row never sends a consent.
    SetEnabled(isEnabled);
    if (auto* toggle = m_fields.Toggle.Get())
    {
        // Clearing first means a second Initialize leaves one listener; otherwise one tap would
        // call the callback twice.
        toggle->OnValueChanged().RemoveAllListeners();
        toggle->OnValueChanged().AddListener(
            [self = MakeWeakRef(this)](bool value)
            {
                if (auto* row = self.Get())
                    row->Toggle(value);
            });
    }
}

void ToggleSettingWidget::SetEnabled(bool isEnabled)
{
    // SetEnabled is also called while a change event is being handled, from ToggleConsent. Raising
    // another event here would re-enter Toggle and send a further request.
    if (auto* toggle = m_fields.Toggle.Get())
        Extensions::UiExt::SetValueWithoutInvokingOnValueChange(*toggle, isEnabled);
    const Ruvadi::Engine::Color color = isEnabled ? m_fields.OnColor : m_fields.OffColor;
    if (auto* background = m_fields.ToggleBackground.Get())
        (void)background->SetColor(color);
    if (auto* checkmark = m_fields.Checkmark.Get())
        (void)checkmark->SetColor(color);
}

void ToggleSettingWidget::Toggle(bool value)
{
    // The callback is empty until Initialize has run, and calling an empty std::function would
    // throw.
    if (m_onToggle)
        m_onToggle(value);
}

// A row without a live toggle reads as off.
bool ToggleSettingWidget::IsOn() const
{
    const auto* toggle = m_fields.Toggle.Get();
    return toggle != nullptr && toggle->IsOn();
}

// The full-name row.

void ChangeFullNameSettingWidget::Initialize(const ServiceLocator& serviceLocator,
                                             Ruvadi::Engine::Transform* modalParent, const std::string& currentName)
{
    // Only the addresses are kept, so the locator and the modal parent must outlive this row or at
    // least its last use of them.
    m_serviceLocator = &serviceLocator;
    m_modalParent = modalParent;
    Localize(m_fields.Title, serviceLocator);
    Localize(m_fields.ChangeNameButtonText, serviceLocator);
    Localize(m_fields.ChangeNameDescription, serviceLocator);
    if (auto* name = m_fields.NameText.Get())
        name->SetText(currentName);
}

// Null when no input screen is open, and also when the screen was destroyed by something other
// than this row.
SettingsFullNameInputGuiController* ChangeFullNameSettingWidget::FullNameInput() const
{
    return m_input.Get();
}

std::string ChangeFullNameSettingWidget::ShownName() const
{
    const auto* name = m_fields.NameText.Get();
    return name != nullptr ? name->GetText() : std::string();
}

void ChangeFullNameSettingWidget::OpenFullNameInputModal()
{
    // Does nothing before Initialize, or while an earlier input screen is still alive, so repeated
    // taps on the button do not stack screens.
    if (m_serviceLocator == nullptr || m_input.Get() != nullptr)
        return;
    auto* input =
        MakeFrom<SettingsFullNameInputGuiController>(GetRuntime(), m_fields.SettingsFullNameInput.get(), m_modalParent);
    if (input == nullptr)
    {
        Debugging::Log::ErrorToChannel(kCrossGameSocialLogChannel, "The settings screen has no full-name input screen");
        return;
    }
    // Recorded before the screen is initialised and opened, so that its close callback finds it in
    // DestroyFullNameInput.
    m_input = MakeWeakRef(input);
    const auto self = MakeWeakRef(this);
    input->Initialize(
        *m_serviceLocator, true,
        [self]
        {
            // Closing goes through the row, which destroys the screen and frees the slot for the
            // next opening.
            if (auto* row = self.Get())
                row->DestroyFullNameInput();
        },
        [self](const std::string& name)
        {
            // The text is looked up when the name arrives, because either the row or its text may
            // have gone while the screen was open.
            if (auto* row = self.Get(); row != nullptr && row->m_fields.NameText.Get() != nullptr)
                row->m_fields.NameText.Get()->SetText(name);
        },
        {}, std::nullopt);
    input->Open();
}

void ChangeFullNameSettingWidget::DestroyFullNameInput()
{
    // Destroys the owning object, which takes the whole screen with it and not only its
    // controller. With no live screen this step is skipped, so the method can be called
    // repeatedly.
    if (auto* input = m_input.Get())
        GetRuntime().Destroy(input->Owner());
    m_input = {};
}

void ChangeFullNameSettingWidget::OnDestroy()
{
    // The input screen lives under the modal parent, not under this row: it goes with the row.
    DestroyFullNameInput();
}

// The consent block.

DynamicHeightController* PlayerSettingsWidget::GetDynamicHeightController() const
{
    return m_fields.ToggleSettingsDynamicHeightController.Get();
}

Promises::Future<> PlayerSettingsWidget::Initialize(const ServiceLocator& serviceLocator,
                                                    Ruvadi::Engine::Transform* modalParent)
{
    m_serviceLocator = &serviceLocator;
    m_modalParent = modalParent;
    Localize(m_fields.Title, serviceLocator);
    m_accountSettingsService = serviceLocator.TryGet<SocialClientApis::IAccountSettingsService>();
    auto* clientSettings = serviceLocator.TryGet<SocialClientApis::IClientSettingsService>();
    auto* onboarding = serviceLocator.TryGet<SocialClientApis::IOnboardingService>();

    // The caller gets this future at once; the promise is copied into the continuations below, and
    // each of their paths completes it exactly once.
    Promises::Future<> ready;
    auto promise = Promises::Promise<>::Create(ready);
    // Only these two services are required. Without client settings the screen still opens, using
    // default-constructed ones.
    if (m_accountSettingsService == nullptr || onboarding == nullptr)
    {
        ShowError(GET_SETTINGS_ERROR_KEY);
        promise.CompleteFailed(Promises::MakeException<SocialException>(
            "The settings screen's registry has no account-settings or onboarding service."));
        return ready;
    }
    // Copied now, so the rows are built from the client settings as they stood when loading began,
    // even if the cache changes during the wait.
    const SocialClientApis::ClientSettings clientSettingsValue =
        clientSettings != nullptr && clientSettings->CachedClientSettings() ? *clientSettings->CachedClientSettings()
                                                                            : SocialClientApis::ClientSettings{};

    // Shared holders for the two results. The continuation captures them, which keeps them alive,
    // and reads them only after both requests have succeeded.
    std::shared_ptr<PromiseUtil::ReferenceWrapper<std::vector<ProfileSettingRules::TutorialType>>> completed;
    std::shared_ptr<PromiseUtil::ReferenceWrapper<ProfileSettingRules::AccountSettings>> settings;
    auto completedDone = PromiseUtil::AsUntypedFutureThenDisposeParams(onboarding->GetCompletedTutorials(), completed);
    auto settingsDone =
        PromiseUtil::AsUntypedFutureThenDisposeParams(m_accountSettingsService->GetAccountSettings(), settings);
    auto both = PromiseUtil::WhenAll({completedDone, settingsDone});
    completedDone.Dispose();
    settingsDone.Dispose();
    const auto self = MakeWeakRef(this);
    both.OnSucceeded(
            [self, promise, completed, settings, clientSettingsValue]() mutable
            {
                auto* widget = self.Get();
                if (widget == nullptr)
                {
                    promise.CompleteFailed(Promises::MakeException<SocialException>("The settings have gone."));
                    return;
                }
                // Must precede HandleGetSettingsResponse, which reads m_clientSettings to decide
                // which rows appear.
                widget->m_clientSettings = clientSettingsValue;
                widget->HandleGetSettingsResponse(settings->Value, completed->Value);
                auto* height = widget->GetDynamicHeightController();
                if (height == nullptr)
                {
                    promise.CompleteSucceeded();
                    return;
                }
                // Success is held back until the height rebuild has ended, so a caller that waits
                // for it does not measure rows still being laid out. How the rebuild ended is not
                // looked at.
                height->RebuildWithPromise()
                    .OnCompleted([promise]() mutable { promise.CompleteSucceeded(); })
                    .Dispose();
            })
        .OnFailed(
            [self, promise](const Promises::ExceptionPtr& failure) mutable
            {
                if (auto* widget = self.Get())
                    widget->ShowError(GET_SETTINGS_ERROR_KEY);
                promise.CompleteFailed(failure);
            })
        .Dispose();
    return ready;
}

void PlayerSettingsWidget::HandleGetSettingsResponse(const ProfileSettingRules::AccountSettings& settings,
                                                     const std::vector<ProfileSettingRules::TutorialType>& completed)
{
    const PlayerSettingsView view = ProfileSettingRules::PlayerSettingsViewOf(settings, m_clientSettings, completed);
    const auto self = MakeWeakRef(this);
    // Makes the callback for one row: it remembers which consent the row stands for and reaches
    // the widget weakly, because a row may outlive it.
    const auto bind = [self](ConsentSetting consent)
    {
        return [self, consent](bool value)
        {
            if (auto* widget = self.Get())
                widget->ToggleConsent(consent, value);
        };
    };
    // This row has no visibility flag in the view and is therefore never hidden here.
    if (auto* row = m_fields.LastPlayedSetting.Get())
        row->Initialize(*m_serviceLocator, view.LastPlayedOn, bind(ConsentSetting::LastPlayed));
    auto* codeName = m_fields.CodeNameSetting.Get();
    // The same pattern serves the three optional rows: set visibility first, then initialise only
    // a row that is shown. A hidden row keeps whatever callback and texts it had.
    SetShown(codeName, view.CodeNameShown);
    if (codeName != nullptr && view.CodeNameShown)
        codeName->Initialize(*m_serviceLocator, view.CodeNameOn, bind(ConsentSetting::CodeName));
    auto* contactList = m_fields.AbiVisibilitySetting.Get();
    SetShown(contactList, view.ContactListShown);
    if (contactList != nullptr && view.ContactListShown)
        contactList->Initialize(*m_serviceLocator, view.ContactListOn, bind(ConsentSetting::ContactList));
    auto* changeName = m_fields.ChangeNameWidget.Get();
    SetShown(changeName, view.ChangeNameShown);
    if (changeName != nullptr && view.ChangeNameShown)
        changeName->Initialize(*m_serviceLocator, m_modalParent, view.FullName);
}

ToggleSettingWidget* PlayerSettingsWidget::RowOf(ConsentSetting consent) const
{
    switch (consent)
    {
    case ConsentSetting::LastPlayed:
        return m_fields.LastPlayedSetting.Get();
    case ConsentSetting::CodeName:
        return m_fields.CodeNameSetting.Get();
    case ConsentSetting::ContactList:
        return m_fields.AbiVisibilitySetting.Get();
    }
    // Reached only by a value outside the enumeration; callers test the row for null anyway.
    return nullptr;
}

bool PlayerSettingsWidget::StoredState(ConsentSetting consent) const
{
    // One branch yields a temporary optional, so the whole expression does too; binding it to a
    // const reference keeps it alive until the method returns.
    const auto& cached = m_accountSettingsService != nullptr ? m_accountSettingsService->CachedAccountSettings()
                                                             : std::optional<ProfileSettingRules::AccountSettings>();
    // With nothing cached, the answer comes from default account settings, so the consent's
    // default applies.
    return ProfileSettingRules::IsOptedIn(cached.value_or(ProfileSettingRules::AccountSettings()), consent);
}

void PlayerSettingsWidget::ToggleConsent(ConsentSetting consent, bool value)
{
    // The tap has already moved the switch, so it is put back first. Example: stored on, the
    // player taps off; the row returns to on, false is sent, and only SUCCESS turns it off.
    if (auto* row = RowOf(consent))
        row->SetEnabled(StoredState(consent));
    if (m_accountSettingsService == nullptr)
        return;
    // The locator is not tested here: Initialize sets it before the account service, so a non-null
    // service implies a locator.
    auto block = InputBlock::Raise(m_serviceLocator->TryGet<InputEventService>());
    m_block = block;
    const auto self = MakeWeakRef(this);
    ProfileSettingRules::SetConsent(*m_accountSettingsService, consent, value)
        .OnSucceeded(
            [self, consent, value](const Platform::Internal::Protos::SetAccountSettingsOutProto& reply)
            {
                if (auto* widget = self.Get())
                    widget->HandleSetAccountSettingsResponse(consent, value, reply.Result);
            })
        .OnFailed(
            [self, consent, value](const Promises::ExceptionPtr&)
            {
                if (auto* widget = self.Get())
                    widget->HandleSetAccountSettingsResponse(consent, value, std::nullopt);
            })
        .OnCompleted([block] { block->Lower(); })
        .Dispose();
}

void PlayerSettingsWidget::HandleSetAccountSettingsResponse(ConsentSetting consent, bool intendedValue,
                                                            std::optional<ProfileSettingRules::SetResult> result)
{
    // An empty optional never equals SUCCESS, so a failed request takes the error branch along
    // with every other result.
    if (result == ProfileSettingRules::SetResult::SUCCESS)
    {
        if (auto* row = RowOf(consent))
            row->SetEnabled(intendedValue);
    }
    else
    {
        // The row needs no reset, because ToggleConsent already returned it to the stored state
        // before sending.
        ShowError(SET_SETTINGS_ERROR_KEY);
    }
    // The watcher hears of failures too, after the row or the toast was updated. The name may view
    // a temporary that ends with this call, so a watcher that keeps it must copy it.
    if (m_onConsentAnswered)
        m_onConsentAnswered(consent, intendedValue,
                            result ? Ruvadi::Protocol::EnumNameOrNumber(*result) : std::string("TRANSPORT"));
}

void PlayerSettingsWidget::ShowError(std::string_view key) const
{
    // Before Initialize there is no locator to find the error display with, so the error is
    // dropped.
    if (m_serviceLocator == nullptr)
        return;
    if (auto* errors = m_serviceLocator->TryGet<ErrorControllerManager>())
        errors->Show(key, true);
}

void PlayerSettingsWidget::OnDestroy()
{
    // Releases input at once instead of waiting for the pending request. The request's completion
    // lowers the same block as well, so Lower has to tolerate a repeated call.
    if (m_block)
        m_block->Lower();
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
