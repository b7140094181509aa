/*
 * Runs the screen that shows a friend's profile. InitializeWithAccountId builds the screen's own
 * registry and services and starts the first load. Each load makes the screen transparent, blocks
 * input, starts four requests together and hands their results to DrawWidgets, which either
 * initialises or updates the widgets. The screen reappears and input returns once the layout has
 * settled; a failed load lowers the block and shows an error toast instead. The settings screen
 * opened from here calls back to reload the profile, to have itself destroyed, or to close the
 * profile after the friend was removed.
 */
#include "contacts/crossgame/FriendCorvaneProfileGuiController.h"

#include "contacts/crossgame/AppLinkManager.h"
#include "contacts/crossgame/CorvaneFriendService.h"
#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/CrossGameServiceRegistry.h"
#include "contacts/crossgame/CrossGameSocialConstants.h"
#include "contacts/crossgame/CrossGameSocialLog.h"
#include "contacts/crossgame/ErrorControllerManager.h"
#include "contacts/crossgame/ErrorToastController.h"
#include "contacts/crossgame/FriendProfileSettingGuiController.h"
#include "contacts/crossgame/GameLinkWidgets.h"
#include "contacts/crossgame/ILocaleService.h"
#include "contacts/crossgame/LocalizationManager.h"
#include "contacts/crossgame/LocalizedText.h"
#include "contacts/crossgame/ProfileAppLists.h"
#include "contacts/crossgame/ProfileServices.h"
#include "contacts/crossgame/ProfileWidgets.h"
#include "contacts/crossgame/SocialException.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/debugging/Log.h"
#include "platform/promises/PromiseUtil.h"
#include "social/api/ICrossGameSocialService.h"
#include "social/client/ClientSettingsService.h"
#include "social/client/IClientSettingsService.h"

#include <algorithm>
#include <utility>

namespace Corvane::Platform::CrossGameSocial
{
namespace
{

using Promises::PromiseUtil;
using SocialClientApis::FeatureType;

bool IsDisabled(const SocialClientApis::ClientSettings& settings, FeatureType feature)
{
    return Internal::ProfileAppLists::IsDisabled(settings, feature);
}

bool Holds(std::span<const std::string> keys, const std::string& key)
{
    return std::ranges::find(keys, key) != keys.end();
}

// A null list counts as playing nothing, so a missing friend list excludes no game.
bool Plays(const std::vector<AppPlayerDetails>* list, const std::string& appKey)
{
    return list != nullptr &&
           std::ranges::any_of(*list, [&](const AppPlayerDetails& app) { return app.AppKey == appKey; });
}

} // namespace

// Both are defaulted here, where the included headers make the service types complete, as
// destroying them through unique_ptr requires.
FriendCorvaneProfileGuiController::FriendCorvaneProfileGuiController() = default;
FriendCorvaneProfileGuiController::~FriendCorvaneProfileGuiController() = default;

// Null until initialisation has built the registry, so code that can run earlier must check the
// result.
Internal::ServiceLocator* FriendCorvaneProfileGuiController::Locator() const
{
    return _serviceLocator != nullptr ? &_serviceLocator->Locator() : nullptr;
}

// Uses the player id unchanged as the account id, so both entry points share the run-once check
// and the setup order of InitializeWithAccountId.
void FriendCorvaneProfileGuiController::Initialize(const std::string& playerId, Mirrin::Rpc::IRpcManager* rpcManager,
                                                   Mirrin::IDeviceManager* deviceManager, std::string callingAppKey,
                                                   Callback onOpen, Callback onOpenComplete, Callback onClose,
                                                   Callback onCloseComplete, Callback onRemoveFriend,
                                                   ErrorCallback onError)
{
    InitializeWithAccountId(playerId, rpcManager, deviceManager, std::move(callingAppKey), std::move(onOpen),
                            std::move(onOpenComplete), std::move(onClose), std::move(onCloseComplete),
                            std::move(onRemoveFriend), std::move(onError));
}

void FriendCorvaneProfileGuiController::InitializeWithAccountId(
    const std::string& cvxAccountId, Mirrin::Rpc::IRpcManager* rpcManager, Mirrin::IDeviceManager* deviceManager,
    std::string callingAppKey, Callback onOpen, Callback onOpenComplete, Callback onClose, Callback onCloseComplete,
    Callback onRemoveFriend, ErrorCallback onError)
{
    // The registry's presence marks the screen as initialised. A second run would subscribe the
    // host's callbacks again and replace services already in use, so its arguments are dropped
    // with a warning.
    if (_serviceLocator != nullptr)
    {
        Debugging::Log::WarnToChannel(Internal::kCrossGameSocialLogChannel, "{0}",
                                      "The friend profile is initialised already");
        return;
    }
    // 1. The screen base and the host's callbacks; an open error toast closes with the profile.
    GuiController::Initialize(m_fields.Parts.InputEvents.Get());
    if (onClose)
        OnClose().AddListener(std::move(onClose));
    OnClose().AddListener(WhileAlive(*this,
                                     [](FriendCorvaneProfileGuiController& profile)
                                     {
                                         if (auto* errors = profile.m_fields.Parts.Errors.Get())
                                             errors->ForceClose();
                                     }));
    if (onOpen)
        OnOpen().AddListener(std::move(onOpen));
    if (onCloseComplete)
        OnCloseComplete().AddListener(std::move(onCloseComplete));
    if (onOpenComplete)
        OnOpenComplete().AddListener(std::move(onOpenComplete));
    _onError = std::move(onError);
    _onRemoveFriend = std::move(onRemoveFriend);
    _callingAppKey = std::move(callingAppKey);
    _friendCvxAccountId = cvxAccountId;
    // A catalogue that is already present is kept. After a failed read the pointer must still be
    // set, because DrawWidgets dereferences it without a check.
    if (_appInfoList == nullptr)
    {
        std::string error;
        _appInfoList = AppInfoList::Read(GetRuntime(), &error);
        if (_appInfoList == nullptr)
        {
            Debugging::Log::ErrorToChannel(Internal::kCrossGameSocialLogChannel, "{0}", error);
            _appInfoList = std::make_shared<AppInfoList>(); // an empty catalogue shows no game
        }
    }

    // 2. and 3. The screen's own registry and services, registered with the framework's parts.
    _serviceLocator =
        std::make_unique<CrossGameServiceRegistry>(CrossGameHostServices{.RpcManager = rpcManager,
                                                                         .DeviceManager = deviceManager,
                                                                         .AuthService = nullptr,
                                                                         .TokenProviderService = nullptr});
    // The services are only constructed here and are initialised in step 5, once the registry is
    // filled, so that each can look up what it needs. The player's own profile service is not
    // registered; this screen calls it directly.
    _clientSettingsService = std::make_unique<SocialClientApis::ClientSettingsService>();
    _friendPlayerProfileService = std::make_unique<FriendProfileService>();
    _userPlayerProfileService = std::make_unique<PlayerProfileService>();
    _corvaneFriendService = std::make_unique<CorvaneFriendService>();
    auto& locator = _serviceLocator->Locator();
    m_fields.Parts.Register(locator);
    // The registry is given raw pointers from here on. Ownership stays with this screen's members,
    // which must live as long as anything looks these entries up.
    locator.AddInstance<const AppInfoList>(_appInfoList.get());
    locator.AddInstance<Internal::AppLinkManager>(m_fields.AppLinkManager.Get());
    locator.AddInstance<SocialClientApis::IClientSettingsService>(_clientSettingsService.get());
    locator.AddInstance<FriendProfileService>(_friendPlayerProfileService.get());
    // One object is registered under two keys, so a lookup by class and a lookup by interface
    // reach the same service and the same state.
    locator.AddInstance<CorvaneFriendService>(_corvaneFriendService.get());
    locator.AddInstance<ICorvaneFriendService>(_corvaneFriendService.get()); // the invite widget's key

    // 4. Localization, error toasts, and this screen as the blocker's parent.
    m_fields.Parts.Initialize(locator, Owner().GetTransform());
    for (const auto& label : m_fields.Labels)
        if (auto* text = label.Get())
            text->Initialize(locator);

    // 5. The services and widgets with the registry.
    _friendPlayerProfileService->Initialize(locator, _friendCvxAccountId);
    _userPlayerProfileService->Initialize(locator);
    if (auto* links = m_fields.AppLinkManager.Get())
        links->Initialize(locator, m_fields.Parts.ModalParentTransform(), _callingAppKey);
    if (auto* widgets = m_fields.PlayerProfileWidgets.Get())
        widgets->Initialize(locator, m_fields.DynamicHeightController.Get());
    _corvaneFriendService->Initialize(locator);
    // The settings service is initialised only when the registry holds the cross-game service. The
    // country code passed along falls back to an empty string when there is no localization
    // manager or it has no locale service.
    if (auto* crossGame = locator.Has<SocialClientApis::ICrossGameSocialService>()
                              ? locator.TryGet<SocialClientApis::ICrossGameSocialService>()
                              : nullptr)
    {
        const auto* localization = m_fields.Parts.Localization.Get();
        const auto* locale = localization != nullptr ? localization->LocaleService() : nullptr;
        _clientSettingsService->Initialize(*crossGame, locale != nullptr ? locale->CountryCode() : std::string());
    }

    // 6. The first load.
    InitializeProfile();
}

void FriendCorvaneProfileGuiController::OnDestroy()
{
    // The settings screen was created under ModalParentTransform(), which need not be this object,
    // so it is destroyed explicitly instead of being left to go with the profile.
    if (auto* settings = _friendProfileSettingController.Get())
        GetRuntime().Destroy(settings->Owner());
    GuiController::OnDestroy();
}

// The member pointer tells GetProfile what to run on success: here the drawing that initialises
// the widgets for the first time.
void FriendCorvaneProfileGuiController::InitializeProfile()
{
    GetProfile(&FriendCorvaneProfileGuiController::InitializeWidgets);
}

// The settings screen asks for this reload. It makes the same requests as the first load but ends
// in the update path, so the widgets are refreshed in place.
void FriendCorvaneProfileGuiController::UpdateProfile()
{
    GetProfile(&FriendCorvaneProfileGuiController::UpdateWidgets);
}

// Changes only the alpha. Input is held back separately by m_loadBlock, so hiding the screen takes
// both steps.
void FriendCorvaneProfileGuiController::SetOpacity(float alpha)
{
    if (auto* group = m_fields.CanvasGroup.Get())
        group->SetAlpha(alpha);
}

void FriendCorvaneProfileGuiController::HandleGetProfileInfoStart()
{
    SetOpacity(0);
    // A reload that starts while another is still running keeps the block already held, so a
    // single Lower is enough to free the input.
    if (m_loadBlock == nullptr)
        m_loadBlock = BlockInput();
}

// Starts the four requests and, only when all of them succeed, passes the results to the given
// member function. One failure is enough to send the whole load to HandleGenericProfileError, so a
// partly loaded profile is never drawn.
void FriendCorvaneProfileGuiController::GetProfile(OnGetProfileInfo onGetProfileInfo)
{
    // A closing profile loads nothing, nor one that has closed already (a template without close animations has
    // closed before the settings that removed the friend start their own close).
    const auto state = CurrentState();
    if (state == Internal::TransitionState::Closing || state == Internal::TransitionState::CloseComplete ||
        _serviceLocator == nullptr)
        return;
    HandleGetProfileInfoStart();
    // Counts the loads that got past the check above, whether they succeed or fail later.
    ++m_loadsStarted;

    // Each call below sets its wrapper pointer, and the success step captures copies of the
    // pointers, so the results outlive this function. The capture sees the set pointers because
    // the calls that build the combined future are evaluated before the arguments of OnSucceeded.
    std::shared_ptr<PromiseUtil::ReferenceWrapper<PlayerProfileDetails>> friendProfile;
    std::shared_ptr<PromiseUtil::ReferenceWrapper<PlayerProfileDetails>> userProfile;
    std::shared_ptr<PromiseUtil::ReferenceWrapper<ClientSettings>> settings;
    std::shared_ptr<PromiseUtil::ReferenceWrapper<FriendStatusDetails>> status;
    PromiseUtil::WhenAllThenDisposeParams(
        {PromiseUtil::AsUntypedFutureThenDisposeParams(_friendPlayerProfileService->GetFriendProfile(), friendProfile),
         PromiseUtil::AsUntypedFutureThenDisposeParams(_userPlayerProfileService->GetPlayerProfile(), userProfile),
         PromiseUtil::AsUntypedFutureThenDisposeParams(_clientSettingsService->GetClientSettings(), settings),
         PromiseUtil::AsUntypedFutureThenDisposeParams(_corvaneFriendService->GetFriendStatus(_friendCvxAccountId),
                                                       status)})
        .OnSucceeded(Internal::WhileAlive(
            *this,
            [onGetProfileInfo, friendProfile, userProfile, settings, status](FriendCorvaneProfileGuiController& screen)
            {
                // The switch is known only once the settings have arrived with the other results,
                // so a disabled profile is discovered after a successful load. It then takes the
                // same path as a failure: toast, host callback, nothing drawn.
                if (IsDisabled(settings->Value, FeatureType::CORVANE_PROFILE))
                {
                    screen.HandleGenericProfileError(Promises::MakeException<SocialException>("Profile not supported"));
                    return;
                }
                (screen.*onGetProfileInfo)(Loaded{.FriendProfile = friendProfile->Value,
                                                  .UserProfile = userProfile->Value,
                                                  .FriendStatus = status->Value,
                                                  .Settings = settings->Value});
            }))
        .OnFailed(Internal::WhileAlive(
            *this, [](FriendCorvaneProfileGuiController& screen, const Promises::ExceptionPtr& error)
            { screen.HandleGenericProfileError(error); }))
        .Dispose();
}

// Ends a load that cannot be drawn. The opacity set to 0 at the start of the load is left as it
// is; only the input block is lifted. The toast is shown without auto-dismiss, so it stays until
// it is closed, and the host's error callback runs last.
void FriendCorvaneProfileGuiController::HandleGenericProfileError(const Promises::ExceptionPtr& error)
{
    // The exchange empties the member before Lower runs, so the block is lowered once and the next
    // load takes a fresh one.
    if (auto block = std::exchange(m_loadBlock, nullptr))
        block->Lower();
    if (auto* errors = m_fields.Parts.Errors.Get())
        errors->Show(CrossGameSocialConstants::GetProfileGenericErrorKey, false);
    if (_onError)
        _onError(error);
}

void FriendCorvaneProfileGuiController::InitializeWidgets(const Loaded& loaded)
{
    DrawWidgets(loaded, true);
}

void FriendCorvaneProfileGuiController::UpdateWidgets(const Loaded& loaded)
{
    DrawWidgets(loaded, false);
}

// Draws one load. The lists and switches are worked out the same way both times, and the flag only
// chooses between initialising and updating each widget. A widget missing from the template is
// skipped, while the invite and preview keys are still recorded in m_lastShown.
void FriendCorvaneProfileGuiController::DrawWidgets(const Loaded& loaded, bool first)
{
    const auto& settings = loaded.Settings;
    if (auto* links = m_fields.AppLinkManager.Get())
        links->SetAppLinkType(settings.AppLink);
    UpdateNameDisplay(loaded.FriendProfile, settings);

    // Kept in locals because the calls below take pointers to these lists, which must stay valid
    // until the drawing is done.
    const std::vector<AppPlayerDetails> friendApps = loaded.FriendProfile.AppPlayerDetailsList();
    const std::vector<AppPlayerDetails> userApps = loaded.UserProfile.AppPlayerDetailsList();
    const bool showLastPlayed = !loaded.FriendProfile.IsLastPlayedDisabled();
    const bool showCodeName = !loaded.FriendProfile.IsShowCodeNamesDisabled();
    const bool showOnlineStatus = !IsDisabled(settings, FeatureType::ONLINE_STATUS);
    const AppInfoList& apps = *_appInfoList;

    Shown shown;
    // With ONLINE_STATUS disabled this is false even for a friend who is online, matching what the
    // widgets are told to show.
    shown.Online = showOnlineStatus && loaded.FriendStatus.IsOnline;
    if (auto* widgets = m_fields.PlayerProfileWidgets.Get())
    {
        const auto achievementApps = widgets->GetAchievementApps(&friendApps, settings);
        shown.Games = achievementApps.size();
        if (first)
        {
            widgets->InitializePlayerStats(loaded.FriendProfile);
            widgets->InitializeGameAchievementsWidget(achievementApps, showLastPlayed, showCodeName, showOnlineStatus,
                                                      loaded.FriendStatus);
        }
        else
        {
            widgets->UpdatePlayerStatsWidget(loaded.FriendProfile);
            widgets->UpdateGameAchievementsWidget(achievementApps, showLastPlayed, showCodeName, showOnlineStatus,
                                                  loaded.FriendStatus);
        }
    }

    const auto sendInviteApps = GetSendInviteApps(&friendApps, &userApps, loaded.FriendStatus.SentInvites,
                                                  loaded.FriendStatus.DismissedSendInvites, settings, apps);
    if (first)
        InitializeSendGameInviteWidget(settings, loaded.FriendProfile, sendInviteApps);
    else
        RefreshGameInviteWidget(settings, sendInviteApps);
    // The invite list is computed even when the feature is off and its widget is hidden. Without
    // this check m_lastShown would report games that are not on screen.
    if (!IsDisabled(settings, FeatureType::SEND_GAME_INVITE))
        for (const auto& app : sendInviteApps)
            shown.InviteAppKeys.push_back(app.AppKey);

    const auto previewApps = GetGamePreviewApps(&friendApps, &userApps, settings, apps);
    for (const auto& app : previewApps)
        shown.PreviewAppKeys.push_back(app.AppKey);
    if (auto* widgets = m_fields.PlayerProfileWidgets.Get())
    {
        if (first)
            widgets->InitializeGamePreviewWidget(previewApps);
        else
            widgets->UpdateGamePreviewListWidget(previewApps);
    }
    // Stored before the reveal, which may run at once, so m_lastShown already describes this load
    // when the screen appears.
    m_lastShown = std::move(shown);

    // Shown, and the input free, once the heights have settled.
    auto reveal = Internal::WhileAlive(*this,
                                       [](FriendCorvaneProfileGuiController& screen)
                                       {
                                           screen.SetOpacity(1);
                                           if (auto block = std::exchange(screen.m_loadBlock, nullptr))
                                               block->Lower();
                                       });
    // Without a height controller there is no rebuild to wait for, so the reveal runs directly.
    // Skipping it would leave the screen transparent and the input blocked.
    if (auto* height = m_fields.DynamicHeightController.Get())
        height->OnLastRebuild(reveal);
    else
        reveal();
}

void FriendCorvaneProfileGuiController::UpdateNameDisplay(const PlayerProfileDetails& friendProfile,
                                                          const ClientSettings& clientSettings)
{
    // With NICKNAME disabled an empty nickname is passed rather than the widget being skipped, so
    // the friend's name is still drawn.
    if (auto* name = m_fields.FriendNameWidget.Get())
        name->Initialize(friendProfile.Name(),
                         IsDisabled(clientSettings, FeatureType::NICKNAME) ? std::string() : friendProfile.Nickname());
}

// Lists the player's games that the friend can be invited to, in the player's order. If the player
// has A, B, C and D, the friend plays A, an invite for B was sent and C is unreleased, only D is
// left, and it is returned if the catalogue has an entry for it. A null player list gives an empty
// result, and a key that occurs twice in the player's list is returned twice.
std::vector<AppInfo> FriendCorvaneProfileGuiController::GetSendInviteApps(
    const std::vector<AppPlayerDetails>* friendAppDetailsList, const std::vector<AppPlayerDetails>* userAppDetailsList,
    std::span<const std::string> sentGameInviteKeys, std::span<const std::string> dismissedSendGameInviteKeys,
    const ClientSettings& clientSettings, const AppInfoList& appInfoList)
{
    std::vector<AppInfo> result;
    if (userAppDetailsList == nullptr)
        return result;
    for (const auto& app : *userAppDetailsList)
    {
        if (Plays(friendAppDetailsList, app.AppKey) || Holds(sentGameInviteKeys, app.AppKey) ||
            Holds(dismissedSendGameInviteKeys, app.AppKey) ||
            Holds(clientSettings.ExcludedOutgoingInviteAppKeys, app.AppKey) ||
            Holds(clientSettings.UnreleasedAppKeys, app.AppKey))
            continue;
        if (const auto* info = appInfoList.GetInfoForApp(app.AppKey))
            result.push_back(*info);
    }
    return result;
}

std::vector<AppInfo> FriendCorvaneProfileGuiController::GetGamePreviewApps(
    const std::vector<AppPlayerDetails>* friendAppDetails, const std::vector<AppPlayerDetails>* userAppDetailsList,
    const ClientSettings& clientSettings, const AppInfoList& appInfoList)
{
    // The own profile's previews with the friend's games in place of the rows and the player's in place of the
    // invites.
    std::optional<std::vector<std::string>> userAppKeys;
    // Left without a value when the player's list is null, so that a missing list can be told
    // apart from an empty one. The friend's list has no such distinction: null is passed on as
    // empty.
    if (userAppDetailsList != nullptr)
    {
        userAppKeys.emplace();
        for (const auto& app : *userAppDetailsList)
            userAppKeys->push_back(app.AppKey);
    }
    // The conditional mixes an existing list with a temporary, so the friend's list is copied; the
    // copy lives until the call has returned.
    return Internal::ProfileAppLists::GamePreviewApps(friendAppDetails != nullptr ? *friendAppDetails
                                                                                  : std::vector<AppPlayerDetails>(),
                                                      userAppKeys, clientSettings, appInfoList);
}

// Returns the widget only when it exists and SEND_GAME_INVITE is enabled, so callers need a single
// null check for both cases. The active state is set on each draw, so a reload with changed
// settings can hide the widget or bring it back.
Internal::SendGameInviteWidget*
FriendCorvaneProfileGuiController::ShowSendGameInviteWidget(const ClientSettings& clientSettings)
{
    auto* widget = m_fields.SendGameInviteWidget.Get();
    if (widget == nullptr)
        return nullptr;
    const bool shown = !IsDisabled(clientSettings, FeatureType::SEND_GAME_INVITE);
    widget->Owner().SetActive(shown);
    return shown ? widget : nullptr;
}

void FriendCorvaneProfileGuiController::InitializeSendGameInviteWidget(const ClientSettings& clientSettings,
                                                                       const PlayerProfileDetails& friendProfile,
                                                                       const std::vector<AppInfo>& sendInviteApps)
{
    auto* widget = ShowSendGameInviteWidget(clientSettings);
    if (widget == nullptr)
        return;
    // Done on the first draw only, so reloads do not register the child again. It comes before
    // Initialize so that height changes made while the widget is being filled are heard too.
    if (auto* height = m_fields.DynamicHeightController.Get();
        height != nullptr && widget->HeightController() != nullptr)
        height->ListenToChild(*widget->HeightController());
    // Locator() is dereferenced unchecked because drawing follows a load, and GetProfile starts
    // none without a registry.
    widget->Initialize(*Locator(), m_fields.Parts.ModalParentTransform(), sendInviteApps, friendProfile.Name(),
                       _friendCvxAccountId);
}

void FriendCorvaneProfileGuiController::RefreshGameInviteWidget(const ClientSettings& clientSettings,
                                                                const std::vector<AppInfo>& sendInviteApps)
{
    if (auto* widget = ShowSendGameInviteWidget(clientSettings))
        widget->RefreshSendItems(sendInviteApps);
}

void FriendCorvaneProfileGuiController::OpenSettings()
{
    // One settings screen at a time: while one is alive a further request does nothing, and none
    // opens before the profile is initialised.
    if (_friendProfileSettingController.IsAlive() || _serviceLocator == nullptr)
        return;
    auto* settings = Internal::MakeFrom<Internal::FriendProfileSettingGuiController>(
        GetRuntime(), m_fields.SettingsTemplate.get(), m_fields.Parts.ModalParentTransform());
    if (settings == nullptr)
        return;
    // Remembered before Initialize and Open, so that the callbacks handed over below can already
    // find the screen to destroy it.
    _friendProfileSettingController = Ruvadi::Engine::MakeWeakRef(settings);
    // The two switches come from the settings already loaded, without a new request. If nothing is
    // cached yet both flags are false, which treats both features as enabled.
    const auto& cached = _clientSettingsService->CachedClientSettings();
    const bool nicknameDisabled = cached && IsDisabled(*cached, FeatureType::NICKNAME);
    const bool sharedFriendGraphDisabled = cached && IsDisabled(*cached, FeatureType::SHARED_FRIEND_GRAPH);
    // The order of the callbacks matters: reload the profile, destroy the settings screen, handle
    // the removal of the friend. Each does nothing once the profile itself is gone.
    settings->Initialize(
        _serviceLocator->Locator(),
        Internal::WhileAlive(*this, [](FriendCorvaneProfileGuiController& profile) { profile.UpdateProfile(); }),
        Internal::WhileAlive(*this, [](FriendCorvaneProfileGuiController& profile) { profile.DestroyProfile(); }),
        Internal::WhileAlive(*this, [](FriendCorvaneProfileGuiController& profile) { profile.OnRemoveFriend(); }),
        nicknameDisabled, sharedFriendGraphDisabled, _friendCvxAccountId);
    settings->Open();
}

// The host is told before the profile starts to close, so its removal callback runs ahead of its
// close callbacks. Once the close has started, GetProfile refuses any reload the settings screen
// still asks for.
void FriendCorvaneProfileGuiController::OnRemoveFriend()
{
    if (_onRemoveFriend)
        _onRemoveFriend();
    Close();
}

// Destroys the settings screen, not the profile. Resetting the reference lets OpenSettings create
// a new one afterwards; calling this with no settings screen open is harmless.
void FriendCorvaneProfileGuiController::DestroyProfile()
{
    if (auto* settings = _friendProfileSettingController.Get())
        GetRuntime().Destroy(settings->Owner());
    _friendProfileSettingController.Reset();
}

// Null when no settings screen was opened or the last one has been destroyed.
Internal::FriendProfileSettingGuiController* FriendCorvaneProfileGuiController::SettingsScreen() const
{
    return _friendProfileSettingController.Get();
}

} // namespace Corvane::Platform::CrossGameSocial
