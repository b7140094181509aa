/*
 * Builds and drives the player's own profile screen. Initialize creates the services, registers
 * them in one locator, hands that locator to the widgets and starts the first loading. A loading
 * hides the screen, blocks input and gathers four independent replies in a shared record, then
 * either draws the widgets or reports one error. The first show, a reload and a redraw from the
 * caches share one drawing path, which ends by revealing the screen. Settings opens as a separate
 * modal whose callbacks hide, reload or redraw the profile.
 */
#include "contacts/crossgame/MyCorvaneProfileGuiController.h"

#include "contacts/common/AccountSettingsProtoExt.h"
#include "contacts/crossgame/AppLinkManager.h"
#include "contacts/crossgame/CrossGameSocialConstants.h"
#include "contacts/crossgame/CrossGameSocialLog.h"
#include "contacts/crossgame/ErrorControllerManager.h"
#include "contacts/crossgame/ErrorToastController.h" // before its manager, whose header uses it
#include "contacts/crossgame/GameInviteService.h"
#include "contacts/crossgame/GameLinkWidgets.h"
#include "contacts/crossgame/ILocaleService.h"
#include "contacts/crossgame/ILocalizationManager.h"
#include "contacts/crossgame/LocalizedText.h"
#include "contacts/crossgame/ProfileAppLists.h"
#include "contacts/crossgame/ProfileServices.h"
#include "contacts/crossgame/ProfileWidgets.h"
#include "contacts/crossgame/SocialException.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "login/gui/DynamicHeightController.h"
#include "login/gui/InputBlock.h"
#include "platform/debugging/Log.h"
#include "social/api/ICrossGameSocialService.h"
#include "social/api/ISocialService.h"
#include "social/client/AccountSettingsService.h"
#include "social/client/ClientSettingsService.h"
#include "social/client/OnboardingService.h"

#include <utility>

namespace Corvane::Platform::CrossGameSocial
{
namespace
{

using Internal::AppLinkManager;
using Internal::ProfileAppLists;
using Ruvadi::Engine::MakeWeakRef;
using SocialClientApis::FeatureType;

// The four replies of one loading, gathered until the last has come.
struct PendingProfileInfo
{
    // The values are optional because a failed request leaves its own empty. They may be read only
    // after Failure has been found empty.
    std::optional<PlayerProfileDetails> Profile;
    std::optional<Platform::Internal::Protos::AccountSettingsProto> AccountSettings;
    std::optional<SocialClientApis::ClientSettings> ClientSettings;
    std::optional<std::vector<GameInvite>> Invites;
    Promises::ExceptionPtr Failure; // the first failure
    // Counts successes and failures alike. It must equal the number of requests GetProfileInfo
    // starts: a higher number would never finish, and a lower one would finish before all the
    // values are there.
    int Remaining = 4;
};

} // namespace

MyCorvaneProfileGuiController::MyCorvaneProfileGuiController() = default;
// Defined here, where the includes above give the full types of the services held by unique_ptr.
MyCorvaneProfileGuiController::~MyCorvaneProfileGuiController() = default;

void MyCorvaneProfileGuiController::Initialize(const CrossGameHostServices& host, std::string callingAppKey,
                                               std::function<void()> onOpen, std::function<void()> onOpenComplete,
                                               std::function<void()> onClose, std::function<void()> onCloseComplete,
                                               std::function<void(const Promises::ExceptionPtr&)> onError)
{
    // The registry doubles as the mark of an initialised screen. Without this return a second call
    // would add the listeners again and replace services whose raw pointers are already
    // registered.
    if (m_registry)
    {
        Debugging::Log::WarnToChannel(Internal::kCrossGameSocialLogChannel, "{0}",
                                      "The own profile is initialised already");
        return;
    }
    // 1. The screen's events and the host's callbacks.
    if (onOpen)
        OnOpen().AddListener(std::move(onOpen));
    if (onOpenComplete)
        OnOpenComplete().AddListener(std::move(onOpenComplete));
    if (onClose)
        OnClose().AddListener(std::move(onClose));
    if (onCloseComplete)
        OnCloseComplete().AddListener(std::move(onCloseComplete));
    m_callingAppKey = std::move(callingAppKey);
    m_onError = std::move(onError);
    // A catalogue that is already held is kept. After this block m_appInfoList is never null,
    // which the filtering methods rely on when they dereference it.
    if (!m_appInfoList)
    {
        std::string error;
        m_appInfoList = AppInfoList::Read(GetRuntime(), &error);
        if (!m_appInfoList)
        {
            Debugging::Log::ErrorToChannel(Internal::kCrossGameSocialLogChannel, "{0}", error);
            m_appInfoList = std::make_shared<AppInfoList>(); // an empty catalogue shows no game
        }
    }

    // 2. The registry with the two social services, and this screen's services.
    m_registry = std::make_unique<CrossGameServiceRegistry>(host);
    // The locator is given raw pointers below, while this controller keeps the ownership of the
    // services it creates. They have to stay in place as long as anything reads them through the
    // locator.
    auto& locator = m_registry->Locator();
    m_clientSettingsService = std::make_unique<SocialClientApis::ClientSettingsService>();
    m_playerProfileService = std::make_unique<PlayerProfileService>();
    m_accountSettingsService = std::make_unique<SocialClientApis::AccountSettingsService>();
    m_gameInviteService = std::make_unique<GameInviteService>();
    auto* socialService =
        locator.Has<SocialClientApis::ISocialService>() ? locator.TryGet<SocialClientApis::ISocialService>() : nullptr;
    // The onboarding service takes the social service by reference, so without one it is not made
    // and its pointer stays null.
    if (socialService != nullptr)
        m_onboardingService = std::make_unique<SocialClientApis::OnboardingService>(*socialService);

    // 3. Its keys.
    m_fields.Parts.Register(locator);
    locator.AddInstance<const AppInfoList>(m_appInfoList.get());
    locator.AddInstance<AppLinkManager>(m_fields.AppLinkManager.Get());
    locator.AddInstance<SocialClientApis::IClientSettingsService>(m_clientSettingsService.get());
    locator.AddInstance<PlayerProfileService>(m_playerProfileService.get());
    locator.AddInstance<SocialClientApis::IAccountSettingsService>(m_accountSettingsService.get());
    locator.AddInstance<IGameInviteService>(m_gameInviteService.get());
    locator.AddInstance<SocialClientApis::IOnboardingService>(m_onboardingService.get());

    // 4. Texts, links, toasts and the blocker over this screen.
    Ruvadi::Engine::Transform* modalParent = m_fields.Parts.ModalParentTransform();
    m_fields.Parts.Initialize(locator, Owner().GetTransform());
    if (auto* links = m_fields.AppLinkManager.Get())
        links->Initialize(locator, modalParent, m_callingAppKey);
    InitializeFrom(locator);
    // The labels are held weakly, so one that has been destroyed is skipped.
    for (const auto& label : m_fields.Labels)
        if (auto* text = label.Get())
            text->Initialize(locator);

    // 5. The widgets and the services.
    if (auto* widgets = m_fields.PlayerProfileWidgets.Get())
        widgets->Initialize(locator, m_fields.HeightController.Get());
    m_playerProfileService->Initialize(locator);
    m_gameInviteService->Initialize(locator);
    if (socialService != nullptr)
        m_accountSettingsService->Initialize(*socialService);
    if (locator.Has<SocialClientApis::ICrossGameSocialService>())
        if (auto* crossGame = locator.TryGet<SocialClientApis::ICrossGameSocialService>())
        {
            // The country code falls back to an empty string when there is no localization manager
            // or it has no locale service.
            const auto* localization = locator.TryGet<Internal::ILocalizationManager>();
            const auto* locale = localization != nullptr ? localization->LocaleService() : nullptr;
            m_clientSettingsService->Initialize(*crossGame, locale != nullptr ? locale->CountryCode() : "");
        }

    // 6. Loading.
    InitializeProfile();
}

// Null until Initialize has made the registry. The invite widget's set-up dereferences the result
// unchecked, which holds because a loading cannot start without the registry.
Internal::ServiceLocator* MyCorvaneProfileGuiController::Locator() const
{
    return m_registry ? &m_registry->Locator() : nullptr;
}

// The first loading creates the widgets' contents; UpdateProfile runs the same loading but
// refreshes what exists.
void MyCorvaneProfileGuiController::InitializeProfile()
{
    GetProfileInfo([](MyCorvaneProfileGuiController& live, const ProfileInfo& info) { live.InitializeWidgets(info); });
}

// Starts four requests side by side and joins them by counting. Each reply, good or bad, lowers
// the shared count, and the one that brings it to zero decides the outcome: an error if any
// request failed or the feature is disabled, otherwise one call of onGetProfileInfo with the
// complete set. The order in which the replies come does not matter.
void MyCorvaneProfileGuiController::GetProfileInfo(
    std::function<void(MyCorvaneProfileGuiController&, const ProfileInfo&)> onGetProfileInfo)
{
    // A call while closing or before Initialize is dropped without running the callback or hiding
    // the screen.
    if (CurrentState() == Internal::TransitionState::Closing || !m_registry)
        return;
    HandleGetProfileInfoStart();

    auto pending = std::make_shared<PendingProfileInfo>();
    // Every reply lands in the shared record; the last one continues, while the screen lives.
    auto arrived =
        [pending, finish = Internal::WhileAlive(
                      *this,
                      [pending, onGetProfileInfo](MyCorvaneProfileGuiController& live)
                      {
                          // Has to come before the values are read. If the account settings fail
                          // and the other three succeed, AccountSettings is empty, and
                          // dereferencing it below would be undefined behaviour.
                          if (pending->Failure)
                          {
                              live.HandleGenericProfileError(pending->Failure);
                              return;
                          }
                          // Whether the profile is supported is known only from the client
                          // settings that have just arrived, so all four requests have been made
                          // by then.
                          if (ProfileAppLists::IsDisabled(*pending->ClientSettings, FeatureType::CORVANE_PROFILE))
                          {
                              live.HandleGenericProfileError(
                                  Promises::MakeException<SocialException>(kProfileNotSupportedMessage));
                              return;
                          }
                          // Moving out of the record is possible because the count reaches zero
                          // once, so nothing reads these values afterwards.
                          onGetProfileInfo(live, ProfileInfo{
                                                     .Profile = std::move(*pending->Profile),
                                                     .AccountSettings = std::move(*pending->AccountSettings),
                                                     .ClientSettings = std::move(*pending->ClientSettings),
                                                     .Invites = std::move(*pending->Invites),
                                                 });
                      })]() mutable
    {
        // Every handler holds its own copy of this lambda, but the copies point to the same
        // record, so the count runs 4, 3, 2, 1, 0 across all of them.
        if (--pending->Remaining == 0)
            finish();
    };
    auto failed = [pending, arrived](const Promises::ExceptionPtr& e) mutable
    {
        // Later failures are counted but not reported. A null exception is replaced by a real one,
        // because an empty Failure would read as success while a value is absent.
        if (!pending->Failure)
            pending->Failure = e != nullptr ? e : Promises::MakeException<SocialException>("unknown failure");
        arrived();
    };

    // Each request ends in exactly one of two handlers: success stores its value before counting,
    // so that the last arrival finds it in the record, and failure stores the exception instead.
    m_playerProfileService->GetPlayerProfile()
        .OnSucceeded(
            [pending, arrived](const PlayerProfileDetails& value) mutable
            {
                pending->Profile = value;
                arrived();
            })
        .OnFailed(failed)
        .Dispose();
    m_clientSettingsService->GetClientSettings()
        .OnSucceeded(
            [pending, arrived](const SocialClientApis::ClientSettings& value) mutable
            {
                pending->ClientSettings = value;
                arrived();
            })
        .OnFailed(failed)
        .Dispose();
    m_accountSettingsService->GetAccountSettings()
        .OnSucceeded(
            [pending, arrived](const Platform::Internal::Protos::AccountSettingsProto& value) mutable
            {
                pending->AccountSettings = value;
                arrived();
            })
        .OnFailed(failed)
        .Dispose();
    m_gameInviteService->GetGameInvites()
        .OnSucceeded(
            [pending, arrived](const std::vector<GameInvite>& value) mutable
            {
                pending->Invites = value;
                arrived();
            })
        .OnFailed(failed)
        .Dispose();
}

void MyCorvaneProfileGuiController::HandleGetProfileInfoStart()
{
    // Hidden by opacity and not by deactivation, so the widgets stay active while they are filled.
    SetOpacity(0.0f);
    // A start while a block is already held reuses it, so there is at most one block to lower.
    if (!m_loadingBlock)
        m_loadingBlock = BlockInput();
}

void MyCorvaneProfileGuiController::LowerLoadingBlock()
{
    // Does nothing when no block is held. Clearing the pointer lets the next loading raise a new
    // one.
    if (m_loadingBlock)
        m_loadingBlock->Lower();
    m_loadingBlock.reset();
}

// Input is given back first, so the player can act on the screen while the error shows. The
// opacity is left at zero, so the profile itself stays hidden. m_onDrawn runs here too, which
// makes it a sign that a loading has ended, not that it succeeded.
void MyCorvaneProfileGuiController::HandleGenericProfileError(const Promises::ExceptionPtr& error)
{
    LowerLoadingBlock();
    if (auto* errors = m_fields.Parts.Errors.Get())
        errors->Show(CrossGameSocialConstants::GetProfileGenericErrorKey, false);
    if (m_onError)
        m_onError(error);
    if (m_onDrawn)
        m_onDrawn();
}

void MyCorvaneProfileGuiController::SetOpacity(float alpha)
{
    if (auto* group = m_fields.CanvasGroup.Get())
        (void)group->SetAlpha(alpha);
}

// Visibility is read from the canvas group's opacity, so it is false during a loading, after a
// failed one, and when there is no canvas group.
bool MyCorvaneProfileGuiController::IsVisible() const
{
    auto* group = m_fields.CanvasGroup.Get();
    return group != nullptr && group->Alpha() > 0.0f;
}

// Ends a drawing: with a height controller the reveal is handed to OnLastRebuild so that the
// player does not see rows being resized, and without one it runs at once. Input stays blocked
// until the same moment as the reveal.
void MyCorvaneProfileGuiController::ShowWhenLaidOut()
{
    auto show = Internal::WhileAlive(*this,
                                     [](MyCorvaneProfileGuiController& live)
                                     {
                                         live.SetOpacity(1.0f);
                                         live.LowerLoadingBlock();
                                         if (live.m_onDrawn)
                                             live.m_onDrawn();
                                     });
    if (auto* height = m_fields.HeightController.Get())
        height->OnLastRebuild(std::move(show));
    else
        show();
}

void MyCorvaneProfileGuiController::UpdateNameDisplay(const PlayerProfileDetails& playerProfile)
{
    if (auto* name = m_fields.MyNameDisplay.Get())
        name->Initialize(playerProfile.Name(), "");
}

std::vector<GameInvite>
MyCorvaneProfileGuiController::FilterIncomingInviteApps(const PlayerProfileDetails& playerProfile,
                                                        const std::vector<GameInvite>& gameInvites,
                                                        const SocialClientApis::ClientSettings& settings)
{
    // The list is kept in a local because the filter takes its address.
    const auto apps = playerProfile.AppPlayerDetailsList();
    // Filtering has a side effect: for the app keys the filter passes to the callback, the invite
    // is updated to READ. The drawing does not wait for that update. The callback holds the
    // service as a raw pointer owned by this controller.
    return ProfileAppLists::IncomingInviteApps(&apps, &gameInvites, settings, *m_appInfoList,
                                               [service = m_gameInviteService.get()](const std::string& appKey) {
                                                   service->UpdateGameInvite(appKey, InviteStatus::READ).Dispose();
                                               }); // not awaited
}

// An absent key list and an empty one are different inputs: absent means that receiving invites is
// disabled, empty means that there are no invites.
std::vector<AppInfo>
MyCorvaneProfileGuiController::GetGamePreviewApps(const std::vector<AppPlayerDetails>& achievementAppDetails,
                                                  const std::optional<std::vector<std::string>>& receiveInviteAppKeys,
                                                  const SocialClientApis::ClientSettings& clientSettings) const
{
    return ProfileAppLists::GamePreviewApps(achievementAppDetails, receiveInviteAppKeys, clientSettings,
                                            *m_appInfoList);
}

void MyCorvaneProfileGuiController::InitializeWidgets(const ProfileInfo& info)
{
    DrawWidgets(info, Drawing::First);
}

void MyCorvaneProfileGuiController::UpdateWidgets(const ProfileInfo& info)
{
    DrawWidgets(info, Drawing::Again);
}

// One path for both kinds of drawing, so that first show and refresh cannot drift apart. The order
// matters: the previews are worked out from the achievement games and the valid invites, so both
// come first. Missing widgets are skipped, and the reveal at the end still runs.
void MyCorvaneProfileGuiController::DrawWidgets(const ProfileInfo& info, Drawing drawing)
{
    using Internal::Extensions::AccountSettingsProtoExt;
    const bool first = drawing == Drawing::First;
    UpdateNameDisplay(info.Profile);
    if (auto* links = m_fields.AppLinkManager.Get())
        links->SetAppLinkType(info.ClientSettings.AppLink);
    auto* widgets = m_fields.PlayerProfileWidgets.Get();
    const auto apps = info.Profile.AppPlayerDetailsList();
    std::vector<AppPlayerDetails> achievementApps;
    if (widgets != nullptr)
    {
        if (first)
            widgets->InitializePlayerStats(info.Profile);
        else
            widgets->UpdatePlayerStatsWidget(info.Profile);
        // Stays empty when there are no profile widgets. It is used twice: for the achievement
        // rows here and for the choice of previews further down.
        achievementApps = widgets->GetAchievementApps(&apps, info.ClientSettings);
        // Both consents count as given while UNKNOWN; the friend's online status is not part of the own profile.
        const bool showLastPlayed =
            AccountSettingsProtoExt::HasOptedIn(info.AccountSettings.LastPlayedDateConsent, true);
        const bool showCodeName = AccountSettingsProtoExt::HasOptedIn(info.AccountSettings.CodenameConsent, true);
        if (first)
            widgets->InitializeGameAchievementsWidget(achievementApps, showLastPlayed, showCodeName, false,
                                                      std::nullopt);
        else
            widgets->UpdateGameAchievementsWidget(achievementApps, showLastPlayed, showCodeName, false, std::nullopt);
    }
    const auto validInvites = FilterIncomingInviteApps(info.Profile, info.Invites, info.ClientSettings);
    if (first)
        InitializeGameInviteWidget(info.ClientSettings, validInvites, info.Profile);
    else
        RefreshGameInviteWidget(info.ClientSettings, validInvites);
    // For example, valid invites for "a" and "b" give the list {"a", "b"}, no valid invites give
    // an empty list, and a disabled feature leaves the optional without a value.
    std::optional<std::vector<std::string>> inviteKeys;
    if (!ProfileAppLists::IsDisabled(info.ClientSettings, FeatureType::RECEIVE_GAME_INVITE))
        inviteKeys = ProfileAppLists::AppKeysOf(validInvites);
    if (widgets != nullptr)
    {
        const auto previews = GetGamePreviewApps(achievementApps, inviteKeys, info.ClientSettings);
        if (first)
            widgets->InitializeGamePreviewWidget(previews);
        else
            widgets->UpdateGamePreviewListWidget(previews);
    }
    // Balances the hiding and blocking done when the loading or the cached redraw began; without
    // it the screen would stay invisible and input blocked.
    ShowWhenLaidOut();
}

void MyCorvaneProfileGuiController::InitializeGameInviteWidget(const SocialClientApis::ClientSettings& clientSettings,
                                                               const std::vector<GameInvite>& validGameInvites,
                                                               const PlayerProfileDetails& playerProfile)
{
    auto* invites = m_fields.GameInviteWidget.Get();
    if (invites == nullptr)
        return;
    // With the feature disabled the widget is only hidden: it is neither initialised nor listened
    // to for height changes.
    if (ProfileAppLists::IsDisabled(clientSettings, FeatureType::RECEIVE_GAME_INVITE))
    {
        invites->Owner().SetActive(false);
        return;
    }
    // Done here and not in the refresh, so that repeated refreshes do not subscribe to the same
    // child again.
    if (auto* height = m_fields.HeightController.Get(); height != nullptr && invites->HeightController() != nullptr)
        height->ListenToChild(*invites->HeightController());
    invites->Owner().SetActive(true);
    // The profile and settings are captured by value, because the references passed in may have
    // ended by the time the player dismisses the invites.
    invites->Initialize(*Locator(), validGameInvites,
                        Internal::WhileAlive(*this, [playerProfile, clientSettings](MyCorvaneProfileGuiController& live)
                                             { live.OnInvitesDismissed(playerProfile, clientSettings); }));
}

void MyCorvaneProfileGuiController::RefreshGameInviteWidget(const SocialClientApis::ClientSettings& clientSettings,
                                                            const std::vector<GameInvite>& gameInvites)
{
    auto* invites = m_fields.GameInviteWidget.Get();
    if (invites == nullptr)
        return;
    // Checked on each refresh, since newly loaded client settings can switch the feature off or on
    // and the widget's active state has to follow.
    if (ProfileAppLists::IsDisabled(clientSettings, FeatureType::RECEIVE_GAME_INVITE))
    {
        invites->Owner().SetActive(false);
        return;
    }
    invites->Owner().SetActive(true);
    invites->RefreshInvites(gameInvites);
}

// Redraws only the previews, from the profile and settings captured when the invite widget was set
// up, so no request is sent. The screen is hidden and blocked meanwhile, exactly as for a loading.
void MyCorvaneProfileGuiController::OnInvitesDismissed(const PlayerProfileDetails& playerProfile,
                                                       const SocialClientApis::ClientSettings& clientSettings)
{
    HandleGetProfileInfoStart();
    auto* widgets = m_fields.PlayerProfileWidgets.Get();
    if (widgets != nullptr)
    {
        const auto apps = playerProfile.AppPlayerDetailsList();
        const auto achievementApps = widgets->GetAchievementApps(&apps, clientSettings);
        // The dismissal cleared the rows: the games of the dismissed invites are previews now.
        std::vector<std::string> rowKeys;
        // Read from the widget's remaining rows and not from the loaded invites, which still
        // include the dismissed ones. With no rows left the list is empty but present, so invites
        // still count as enabled.
        if (auto* invites = m_fields.GameInviteWidget.Get())
            for (auto* item : invites->GameInviteItems())
                rowKeys.push_back(item->AppKey());
        widgets->UpdateGamePreviewListWidget(GetGamePreviewApps(achievementApps, rowKeys, clientSettings));
    }
    ShowWhenLaidOut();
}

void MyCorvaneProfileGuiController::OpenSettings()
{
    // One settings screen at a time: a second call while the first is alive does nothing. The
    // reference is weak, so a settings screen destroyed elsewhere does not block the next opening.
    if (m_settingsController.Get() != nullptr || !m_registry || !m_settingsOpener)
        return;
    auto* modalParent = m_fields.Parts.ModalParentTransform();
    if (modalParent == nullptr)
        return;
    // The callbacks are wrapped because the settings screen is a separate object and may call
    // after this controller has gone. Closing hides the profile, so that it is not seen with old
    // contents before a redraw; a completed update loads everything again, while a failed one
    // falls back on the cached values.
    auto* settings = m_settingsOpener(
        m_registry->Locator(), *modalParent, m_callingAppKey,
        ProfileSettingsCallbacks{
            .OnClose = Internal::WhileAlive(*this, [](MyCorvaneProfileGuiController& live) { live.SetOpacity(0.0f); }),
            .OnCloseComplete =
                Internal::WhileAlive(*this, [](MyCorvaneProfileGuiController& live) { live.DestroyProfile(); }),
            .OnUpdateComplete =
                Internal::WhileAlive(*this, [](MyCorvaneProfileGuiController& live) { live.UpdateProfile(); }),
            .OnUpdateFailed = Internal::WhileAlive(*this, [](MyCorvaneProfileGuiController& live)
                                                   { live.UpdateWithCachedProfile(); }),
        });
    // Nothing has been stored yet, so a later call can try again.
    if (settings == nullptr)
        return;
    // Stored before Open, so that a callback raised during opening already finds the screen
    // through m_settingsController.
    m_settingsController = MakeWeakRef(settings);
    settings->Open();
}

// Loads all four parts again instead of patching the changed one. If that loading fails, the
// generic error is shown and the profile stays hidden.
void MyCorvaneProfileGuiController::UpdateProfile()
{
    GetProfileInfo([](MyCorvaneProfileGuiController& live, const ProfileInfo& info) { live.UpdateWidgets(info); });
}

// Redraws without sending the four loading requests. It bypasses GetProfileInfo, so it has to do
// the hiding and blocking itself before it draws.
void MyCorvaneProfileGuiController::UpdateWithCachedProfile()
{
    if (!m_registry)
        return;
    const auto& profile = m_playerProfileService->CachedPlayerProfile();
    const auto& account = m_accountSettingsService->CachedAccountSettings();
    const auto& client = m_clientSettingsService->CachedClientSettings();
    const auto& invites = m_gameInviteService->CachedGameInvites();
    // Every cache is there once a loading has succeeded (a later failure keeps them), so without one the profile has
    // never been drawn and stays hidden behind its error.
    if (!profile || !account || !client || !invites)
        return;
    HandleGetProfileInfoStart();
    // The cached values are copied, so the drawing works on a fixed set even though filtering the
    // invites calls back into the invite service.
    UpdateWidgets(ProfileInfo{
        .Profile = *profile,
        .AccountSettings = *account,
        .ClientSettings = *client,
        .Invites = *invites,
    });
}

// Destroys the settings screen, not the profile. The weak reference is cleared as well, so
// OpenSettings can make a new one.
void MyCorvaneProfileGuiController::DestroyProfile()
{
    if (auto* settings = m_settingsController.Get())
        GetRuntime().Destroy(settings->Owner());
    m_settingsController = {};
}

// Gathers what the widgets currently display. A widget that is missing leaves its value in Shown
// at the default, so a default alone does not tell an empty widget from an absent one.
MyCorvaneProfileGuiController::Shown MyCorvaneProfileGuiController::WhatIsShown() const
{
    Shown shown;
    if (auto* widgets = m_fields.PlayerProfileWidgets.Get())
    {
        if (auto* rows = widgets->Achievements())
            shown.Games = rows->Rows().size();
        if (auto* previews = widgets->Previews())
            shown.Previews = previews->Items().size();
        if (auto* stats = widgets->Stats())
        {
            if (auto* distance = stats->DistanceWidget())
                shown.Distance = distance->Shown();
            if (auto* since = stats->ActiveSinceWidget())
                shown.JoinedYear = since->Shown();
        }
    }
    // A hidden invite widget can still hold rows from an earlier drawing, so its items are counted
    // only while it is active.
    if (auto* invites = m_fields.GameInviteWidget.Get(); invites != nullptr && invites->Owner().ActiveSelf())
        shown.Invites = invites->GameInviteItems().size();
    return shown;
}

} // namespace Corvane::Platform::CrossGameSocial
