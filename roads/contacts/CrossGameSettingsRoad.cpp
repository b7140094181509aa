// The road's "settings" entry of --crossgame (roads/contacts/CrossGameRoad.h): the own profile opened as a host would,
// its settings opened through the profile's settings control (the profile's template makes them), and a scripted player
// in them: it reports the linked logins once the link block is filled (`crossgame: links [PROVIDERS]`), turns the
// last-played consent off (`crossgame: consent LastPlayedDateConsent -> STATUS`, the status the server stored, or the
// refusal), links Google with the Google token provider's fake (`crossgame: link google -> Success|ERROR (reason)`),
// unlinks it again through the unlink question (`crossgame: unlink google -> Success|ERROR (reason)`),
// changes the full name in the change-name row's input (`crossgame: full name NAME -> SUCCESS|KEY`, the error toast's
// key when refused), picks the other game's code name as the shown name and closes the settings (`crossgame: shown
// name app KEY -> RESULT`); once the profile has reloaded it closes the profile, and the host prints the blocker. An
// account without a full name (the row is hidden then) is first given the one a contact import would have set.
#include "contacts/crossgame/ConfirmModalController.h"
#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/IAccountLinkHelperService.h"
#include "contacts/crossgame/LinkAccountWidget.h"
#include "contacts/crossgame/MyCorvaneProfileGuiController.h"
#include "contacts/crossgame/MyCorvaneProfileTemplates.h"
#include "contacts/crossgame/MyNameSelectionWidget.h"
#include "contacts/crossgame/MyProfileSettingGuiController.h"
#include "contacts/crossgame/PlayerLoginDetails.h"
#include "contacts/crossgame/PlayerSettingsWidget.h"
#include "contacts/crossgame/ProviderInfoHelper.h"
#include "contacts/crossgame/SettingsFullNameInputGuiController.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/WeakRef.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "protocol/runtime/EnumNames.h"
#include "roads/contacts/CrossGameRoad.h"
#include "social/client/IAccountSettingsService.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::App
{

namespace
{

namespace Cross = Corvane::Platform::CrossGameSocial;
using Cross::MyCorvaneProfileGuiController;
using Cross::Internal::ConsentSetting;
using Cross::Internal::MyProfileSettingGuiController;
using Cross::Internal::TransitionState;

// Frames the whole entry may take before it gives up (the fake answers each request within a few).
constexpr int kMaxFrames = 1800;
// The full name a contact import gives an account that has none, and the one the player changes it to.
constexpr std::string_view kFirstFullName = "Ravel Okoro";
constexpr std::string_view kNewFullName = "Ravel Okoro-Vance";

struct SettingsScript
{
    enum class Phase
    {
        WaitingForProfile,  // the profile drawn and open: the full name is made sure of
        SeedingName,        // waiting for the full name to be there; then the settings control is tapped
        WaitingForSettings, // the settings shown: the links are reported, the consent is turned off
        Consent,            // waiting for the consent's answer; then the Google link
        Linking,            // waiting for the link's end; then Google's switch off and the unlink question
        Unlinking,          // waiting for the question, confirming it, and for the unlink's end; then the full name
        FullName,           // waiting for the new full name's answer and the input's end; then the name and the close
        SavingName,         // waiting for the settings to go and the profile to redraw
        ClosingProfile,     // waiting for the profile's close
    };
    Phase Step = Phase::WaitingForProfile;
    Engine::WeakRef<MyCorvaneProfileGuiController> Profile;
    Engine::WeakRef<MyProfileSettingGuiController> Settings;
    int Draws = 0;
    bool ConsentAnswered = false;
    bool LinkAnswered = false;
    bool UnlinkAsked = false;
    bool UnlinkAnswered = false;
    bool NameSeeded = false;
    bool FullNameAnswered = false;
    bool NameSaved = false;
    bool Closed = false;
    int BlockerAtClose = 0;
    int Frames = 0;
};

std::string JoinIds(const std::vector<std::string>& ids)
{
    std::string joined;
    for (const auto& id : ids)
    {
        if (!joined.empty())
            joined.append(", ");
        joined.append(id);
    }
    return joined;
}

// The settings screen's link block, or null.
Cross::Internal::LinkAccountWidget* LinksOf(const MyProfileSettingGuiController& settings)
{
    return settings.GetFields().LinkAccountWidget.Get();
}

void ReportLinks(const MyProfileSettingGuiController& settings)
{
    std::vector<std::string> ids;
    if (auto* links = LinksOf(settings); links != nullptr && links->AccountLinkHelper() != nullptr)
    {
        if (const auto& cached = links->AccountLinkHelper()->CachedLoginDetails())
            ids = cached->ProviderIds();
    }
    CrossGameHost::Print(Core::Format("links [{0}]", JoinIds(ids)));
}

// The account-settings service of the settings' registry (the profile's), or null.
Corvane::Platform::SocialClientApis::IAccountSettingsService*
AccountSettingsOf(const MyProfileSettingGuiController& settings)
{
    const auto* locator = settings.Locator();
    return locator != nullptr ? locator->TryGet<Corvane::Platform::SocialClientApis::IAccountSettingsService>()
                              : nullptr;
}

// The road's watchers on the settings the profile opened: the consent, the link and the shown name.
void WatchSettings(const std::shared_ptr<SettingsScript>& script, MyProfileSettingGuiController& settings)
{
    script->Settings = Engine::MakeWeakRef(&settings);
    const std::weak_ptr<SettingsScript> weak = script;
    settings.SetOnShownNameSaved(
        [weak](const std::string& appKey, const std::string& result)
        {
            CrossGameHost::Print(Core::Format("shown name app {0} -> {1}", appKey, result));
            if (auto live = weak.lock())
                live->NameSaved = true;
        });
    if (auto* rows = settings.GetFields().PlayerSettingsWidget.Get())
        rows->SetOnConsentAnswered(
            [weak, account = AccountSettingsOf(settings)](ConsentSetting consent, bool, std::string_view result)
            {
                const std::string name(Cross::Internal::ProfileSettingRules::NameOf(consent));
                const auto done = [weak]
                {
                    if (auto live = weak.lock())
                        live->ConsentAnswered = true;
                };
                if (result != "SUCCESS" || account == nullptr)
                {
                    CrossGameHost::Print(Core::Format("consent {0} -> {1}", name, result));
                    done();
                    return;
                }
                // The status the service now keeps, read back.
                account->GetAccountSettings()
                    .OnSucceeded(
                        [name, consent](const Cross::Internal::ProfileSettingRules::AccountSettings& stored)
                        {
                            CrossGameHost::Print(
                                Core::Format("consent {0} -> {1}", name,
                                             Protocol::EnumNameOrNumber(
                                                 Cross::Internal::ProfileSettingRules::StatusOf(stored, consent))));
                        })
                    .OnFailed([name](const Corvane::Platform::Promises::ExceptionPtr&)
                              { CrossGameHost::Print(Core::Format("consent {0} -> UNREAD", name)); })
                    .OnCompleted(done)
                    .Dispose();
            });
    if (auto* links = LinksOf(settings))
        links->SetOnLinkChanged(
            [weak](const Cross::Internal::AccountLinkChange& change)
            {
                const std::string result =
                    change.Result == "Success" ? change.Result : Core::Format("ERROR ({0})", change.Result);
                CrossGameHost::Print(Core::Format("{0} {1} -> {2}", change.Link ? "link" : "unlink",
                                                  Cross::Internal::ProviderInfoHelper::GetProviderId(change.Provider),
                                                  result));
                if (auto live = weak.lock())
                    (change.Link ? live->LinkAnswered : live->UnlinkAnswered) = true;
            });
}

// The change-name row needs a full name on the account: one that has none gets the one a contact import would have
// set (the settings read it when they open). The phase ends either way.
void SeedFullName(const std::shared_ptr<SettingsScript>& script, const MyCorvaneProfileGuiController& profile)
{
    const auto* locator = profile.Locator();
    auto* account =
        locator != nullptr ? locator->TryGet<Corvane::Platform::SocialClientApis::IAccountSettingsService>() : nullptr;
    if (account == nullptr)
    {
        script->NameSeeded = true;
        return;
    }
    const std::weak_ptr<SettingsScript> weak = script;
    const auto seeded = [weak]
    {
        if (auto live = weak.lock())
            live->NameSeeded = true;
    };
    account->GetAccountSettings()
        .OnSucceeded(
            [account, seeded](const Cross::Internal::ProfileSettingRules::AccountSettings& stored)
            {
                if (!stored.FullName.empty())
                {
                    seeded();
                    return;
                }
                account
                    ->SetAccountSettings(std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                         std::string(kFirstFullName))
                    .OnCompleted(seeded)
                    .Dispose();
            })
        .OnFailed([seeded](const Corvane::Platform::Promises::ExceptionPtr&) { seeded(); })
        .Dispose();
}

// Opens the change-name row's input, types the new name and submits it; false (with the line said) when the
// settings have no such row or input.
bool ChangeFullName(const std::shared_ptr<SettingsScript>& script, MyProfileSettingGuiController& settings)
{
    auto* rows = settings.GetFields().PlayerSettingsWidget.Get();
    auto* changeName = rows != nullptr ? rows->GetFields().ChangeNameWidget.Get() : nullptr;
    if (changeName == nullptr || !changeName->Owner().ActiveSelf())
    {
        CrossGameHost::Print(
            Core::Format("full name {0} -> ERROR (the settings show no change-name row)", kNewFullName));
        return false;
    }
    changeName->OpenFullNameInputModal(); // the change-name button, as the player taps it
    auto* input = changeName->FullNameInput();
    auto* field = input != nullptr ? input->GetFields().NameInputField.Get() : nullptr;
    if (field == nullptr)
    {
        CrossGameHost::Print(Core::Format("full name {0} -> ERROR (the input did not load)", kNewFullName));
        return false;
    }
    const std::weak_ptr<SettingsScript> weak = script;
    input->SetOnSubmitAnswered(
        [weak](const std::string& fullName, const std::string& status)
        {
            CrossGameHost::Print(Core::Format("full name {0} -> {1}", fullName, status));
            if (auto live = weak.lock())
                live->FullNameAnswered = true;
        });
    field->SetText(std::string(kNewFullName)); // the player's typing
    input->OnSubmit();                         // the confirm button
    return true;
}

// One frame of the scripted player; false when the entry cannot go on (the reason in `failure`).
bool StepSettings(const std::shared_ptr<SettingsScript>& shared, MyCorvaneProfileGuiController& profile,
                  std::string& failure)
{
    using Phase = SettingsScript::Phase;
    SettingsScript& script = *shared;
    auto* settings = script.Settings.Get();
    switch (script.Step)
    {
    case Phase::WaitingForProfile:
        if (script.Draws > 0 && profile.IsVisible() && profile.CurrentState() == TransitionState::OpenComplete)
        {
            SeedFullName(shared, profile);
            script.Step = Phase::SeedingName;
        }
        return true;
    case Phase::SeedingName:
        if (script.NameSeeded)
        {
            profile.OpenSettings(); // the settings control, as the player taps it
            auto* opened = dynamic_cast<MyProfileSettingGuiController*>(profile.SettingsScreen());
            if (opened == nullptr)
            {
                failure = "the settings screen did not load";
                return false;
            }
            WatchSettings(shared, *opened);
            script.Step = Phase::WaitingForSettings;
        }
        return true;
    case Phase::WaitingForSettings:
        if (settings == nullptr)
        {
            failure = "the settings went before they showed";
            return false;
        }
        if (!settings->IsShown() || settings->BlockerCount() != 0 ||
            settings->CurrentState() != TransitionState::OpenComplete)
            return true;
        ReportLinks(*settings);
        if (auto* rows = settings->GetFields().PlayerSettingsWidget.Get())
        {
            if (auto* lastPlayed = rows->GetFields().LastPlayedSetting.Get())
            {
                if (auto* toggle = lastPlayed->GetFields().Toggle.Get())
                    toggle->SetIsOn(false); // the player's tap
            }
        }
        script.Step = Phase::Consent;
        return true;
    case Phase::Consent:
        if (settings == nullptr)
        {
            failure = "the settings went during the consent change";
            return false;
        }
        if (!script.ConsentAnswered || settings->BlockerCount() != 0)
            return true;
        if (auto* links = LinksOf(*settings))
            links->Toggle(true, Cross::Internal::ProviderType::GOOGLE);
        else
            CrossGameHost::Print("link google -> ERROR (the settings have no link block)");
        script.LinkAnswered = LinksOf(*settings) == nullptr;
        script.Step = Phase::Linking;
        return true;
    case Phase::Linking:
        if (settings == nullptr)
        {
            failure = "the settings went during the link";
            return false;
        }
        if (!script.LinkAnswered || settings->BlockerCount() != 0)
            return true;
        // Google's switch off, as the player taps it: the question opens (Facebook is the session's own login,
        // which may not be unlinked).
        if (auto* links = LinksOf(*settings))
            links->Toggle(false, Cross::Internal::ProviderType::GOOGLE);
        script.Step = Phase::Unlinking;
        return true;
    case Phase::Unlinking:
    {
        if (settings == nullptr)
        {
            failure = "the settings went during the unlink";
            return false;
        }
        auto* links = LinksOf(*settings);
        if (!script.UnlinkAsked)
        {
            auto* question = links != nullptr ? links->ConfirmUnlinkController() : nullptr;
            if (question == nullptr)
            {
                CrossGameHost::Print("unlink google -> ERROR (no unlink question)");
                script.UnlinkAsked = script.UnlinkAnswered = true;
                return true;
            }
            if (question->CurrentState() != TransitionState::OpenComplete)
                return true;
            question->Confirm(); // the question's confirm button
            script.UnlinkAsked = true;
            return true;
        }
        if (!script.UnlinkAnswered || settings->BlockerCount() != 0 ||
            (links != nullptr && links->ConfirmUnlinkController() != nullptr))
            return true;
        if (!ChangeFullName(shared, *settings))
            script.FullNameAnswered = true;
        script.Step = Phase::FullName;
        return true;
    }
    case Phase::FullName:
    {
        if (settings == nullptr)
        {
            failure = "the settings went during the full name's change";
            return false;
        }
        auto* rows = settings->GetFields().PlayerSettingsWidget.Get();
        auto* changeName = rows != nullptr ? rows->GetFields().ChangeNameWidget.Get() : nullptr;
        if (!script.FullNameAnswered || settings->BlockerCount() != 0 ||
            (changeName != nullptr && changeName->FullNameInput() != nullptr))
            return true;
        if (auto* names = settings->GetFields().NameSelectionWidget.Get())
        {
            for (const auto& item : names->Items())
            {
                if (auto* row = item.Get(); row != nullptr && row->AppKey() != names->CurrentAppOfName())
                {
                    row->Select();
                    break;
                }
            }
        }
        script.Draws = 0;
        settings->Close();
        script.Step = Phase::SavingName;
        return true;
    }
    case Phase::SavingName:
        // The profile destroys its settings after their close and reloads once the name is saved.
        if (settings == nullptr && script.NameSaved && script.Draws > 0 &&
            profile.CurrentState() == TransitionState::OpenComplete)
        {
            profile.Close();
            script.Step = Phase::ClosingProfile;
        }
        return true;
    case Phase::ClosingProfile:
        return true;
    }
    return true;
}

} // namespace

void RunCrossGameSettings(CrossGameHost& host)
{
    auto& runtime = host.Runtime();
    auto* profile = Cross::Internal::MakeFrom<MyCorvaneProfileGuiController>(
        runtime, Cross::Internal::MyCorvaneProfileTemplates::Screen().get(), &host.ScreenParent());
    if (profile == nullptr)
    {
        host.Fail("the own profile's screen did not load");
        return;
    }
    auto script = std::make_shared<SettingsScript>();
    script->Profile = Engine::MakeWeakRef(profile);
    const std::weak_ptr<SettingsScript> weak = script;
    profile->SetOnDrawn(
        [weak]
        {
            if (auto live = weak.lock())
                ++live->Draws;
        });
    const auto callbacks = host.MakeCallbacks();
    profile->Initialize(
        host.Services(), host.CallingAppKey(), callbacks.OnOpen, callbacks.OnOpenComplete, callbacks.OnClose,
        [weak, onCloseComplete = callbacks.OnCloseComplete]
        {
            onCloseComplete();
            auto live = weak.lock();
            auto* closing = live ? live->Profile.Get() : nullptr;
            if (closing == nullptr)
                return;
            live->BlockerAtClose = closing->ScreenBlockerCount();
            live->Closed = true;
        },
        callbacks.OnError);
    profile->Open();

    host.EachFrame(
        [&host, script]
        {
            ++script->Frames;
            auto* live = script->Profile.Get();
            if (script->Closed)
            {
                if (live != nullptr)
                    live->GetRuntime().Destroy(live->Owner());
                host.Closed(script->BlockerAtClose);
                return;
            }
            if (live == nullptr)
            {
                host.Fail("the own profile went before it closed");
                return;
            }
            if (script->Frames > kMaxFrames)
            {
                host.Fail("the settings entry did not end in time");
                return;
            }
            std::string failure;
            if (!StepSettings(script, *live, failure))
                host.Fail(failure);
        });
}

} // namespace Ruvadi::App
