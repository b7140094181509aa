#pragma once
// One friend's cross-game profile, an entry screen for a host game: the friend's shown name with the nickname the
// player gave them, the friend's walked distance and joined year, a row per game of the maker the friend plays (the
// game the friend plays now marked online), the player's games the player may invite the friend to, and previews of
// the maker's games neither plays. Its settings screen sets the nickname and removes the friend.
//
// Initialize wires the screen's own registry and services and starts loading (four requests at once: the friend's
// profile, the player's own, the feature flags and the friend's status); the host then calls Open. While loading the
// screen is invisible and the input blocked; a failed request (or the profile switched off) unblocks it, leaves it
// invisible with a toast that stays until dismissed, and hands the failure to onError. Closing the settings reloads
// the profile, unless the profile itself is closing (after a removal). Every continuation runs only while the screen
// lives, and every block of the input is lowered when its request ends or the screen goes. Main thread only.
//
//     auto screenTemplate = FriendProfileTemplates::FriendProfile();
//     auto* profile = MakeFrom<FriendCorvaneProfileGuiController>(runtime, screenTemplate.get(), &parent);
//     profile->Initialize(friendAccountId, rpcManager, deviceManager, "ruvadi", onOpen, onOpenComplete, onClose,
//                         onCloseComplete, onRemoveFriend, onError);
//     profile->Open();

#include "contacts/crossgame/AppInfoList.h"
#include "contacts/crossgame/CrossGameScreenTemplates.h"
#include "contacts/crossgame/GameInvite.h"
#include "contacts/crossgame/GuiController.h"
#include "contacts/crossgame/GuiFramework.h"
#include "contacts/crossgame/PlayerProfileDetails.h"
#include "engine/ObjectRef.h"
#include "engine/WeakRef.h"
#include "platform/promises/Exceptions.h"
#include "social/client/ClientSettings.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class CanvasGroup;
class ObjectTemplate;
} // namespace Ruvadi::Engine
namespace Corvane::Platform::Mirrin
{
class IDeviceManager;
}
namespace Corvane::Platform::Mirrin::Rpc
{
class IRpcManager;
}
namespace Corvane::Platform::SocialClientApis
{
class ClientSettingsService;
}

namespace Corvane::Platform::CrossGameSocial
{

class CorvaneFriendService;
class CrossGameServiceRegistry;
class FriendProfileService;
class PlayerProfileService;

namespace Internal
{
class AppLinkManager;
class FriendProfileSettingGuiController;
class LocalizedText;
class NameDisplay;
class PlayerProfileWidgets;
class SendGameInviteWidget;
} // namespace Internal

class FriendCorvaneProfileGuiController final : public Internal::GuiController
{
public:
    using Callback = std::function<void()>;
    using ErrorCallback = std::function<void(const Promises::ExceptionPtr&)>;
    using ClientSettings = SocialClientApis::ClientSettings;

    // Set on the template.
    struct Fields
    {
        Internal::EntryScreenParts Parts; // input events and blocker, localization, error toasts, modal container
        Ruvadi::Engine::WeakRef<Internal::AppLinkManager> AppLinkManager;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::CanvasGroup> CanvasGroup;
        Ruvadi::Engine::WeakRef<Internal::PlayerProfileWidgets> PlayerProfileWidgets;
        Ruvadi::Engine::WeakRef<Internal::NameDisplay> FriendNameWidget;
        Ruvadi::Engine::WeakRef<Internal::SendGameInviteWidget> SendGameInviteWidget;
        Ruvadi::Engine::WeakRef<Internal::DynamicHeightController> DynamicHeightController;
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> SettingsTemplate;
        // The fixed texts (title, controls), shown once the registry exists.
        std::vector<Ruvadi::Engine::WeakRef<Internal::LocalizedText>> Labels;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }
    // The catalogue (none: Initialize reads the content's).
    void SetAppInfoList(std::shared_ptr<const AppInfoList> appInfoList) { _appInfoList = std::move(appInfoList); }

    FriendCorvaneProfileGuiController();
    ~FriendCorvaneProfileGuiController() override;

    // The host's entry: the friend is named by their platform account id (InitializeWithAccountId).
    void Initialize(const std::string& playerId, Mirrin::Rpc::IRpcManager* rpcManager,
                    Mirrin::IDeviceManager* deviceManager, std::string callingAppKey, Callback onOpen,
                    Callback onOpenComplete, Callback onClose, Callback onCloseComplete, Callback onRemoveFriend,
                    ErrorCallback onError);
    void InitializeWithAccountId(const std::string& cvxAccountId, Mirrin::Rpc::IRpcManager* rpcManager,
                                 Mirrin::IDeviceManager* deviceManager, std::string callingAppKey, Callback onOpen,
                                 Callback onOpenComplete, Callback onClose, Callback onCloseComplete,
                                 Callback onRemoveFriend, ErrorCallback onError);

    // Bound to the settings control: one settings screen at a time.
    void OpenSettings();
    // Reloads everything and redraws (the settings' close).
    void UpdateProfile();
    // The removal succeeded: the host's callback, then the profile closes.
    void OnRemoveFriend();
    // Destroys the settings screen, if any.
    void DestroyProfile();

    // The player's games, in their order, that the friend may be invited to: not played by the friend, not sent nor
    // dismissed before, in the catalogue, neither excluded from invites nor unreleased. None without the player's list.
    [[nodiscard]] static std::vector<AppInfo>
    GetSendInviteApps(const std::vector<AppPlayerDetails>* friendAppDetailsList,
                      const std::vector<AppPlayerDetails>* userAppDetailsList,
                      std::span<const std::string> sentGameInviteKeys,
                      std::span<const std::string> dismissedSendGameInviteKeys, const ClientSettings& clientSettings,
                      const AppInfoList& appInfoList);
    // The catalogue's released games, in catalogue order, that the friend does not play and (given the player's
    // list) the player does not play either.
    [[nodiscard]] static std::vector<AppInfo>
    GetGamePreviewApps(const std::vector<AppPlayerDetails>* friendAppDetails,
                       const std::vector<AppPlayerDetails>* userAppDetailsList, const ClientSettings& clientSettings,
                       const AppInfoList& appInfoList);

    // What the last drawing showed (for the host's and the tests' reading).
    struct Shown
    {
        bool Online = false;
        std::size_t Games = 0;
        std::vector<std::string> InviteAppKeys;
        std::vector<std::string> PreviewAppKeys;
    };
    [[nodiscard]] const std::optional<Shown>& LastShown() const { return m_lastShown; }
    [[nodiscard]] Internal::FriendProfileSettingGuiController* SettingsScreen() const;
    [[nodiscard]] Internal::ServiceLocator* Locator() const;
    [[nodiscard]] int BlockerCount() const { return m_fields.Parts.BlockerCount(); }
    // How many times the profile was loaded (the first load and every reload).
    [[nodiscard]] int LoadsStarted() const { return m_loadsStarted; }

protected:
    void OnDestroy() override;

private:
    struct Loaded
    {
        PlayerProfileDetails FriendProfile;
        PlayerProfileDetails UserProfile;
        FriendStatusDetails FriendStatus;
        ClientSettings Settings;
    };
    using OnGetProfileInfo = void (FriendCorvaneProfileGuiController::*)(const Loaded&);

    void InitializeProfile();
    void GetProfile(OnGetProfileInfo onGetProfileInfo);
    void InitializeWidgets(const Loaded& loaded);
    void UpdateWidgets(const Loaded& loaded);
    // Both drawings: first (the Initialize forms) or later (the Update forms).
    void DrawWidgets(const Loaded& loaded, bool first);
    void UpdateNameDisplay(const PlayerProfileDetails& friendProfile, const ClientSettings& clientSettings);
    // The invite widget shown (its object active), or hidden and none when SEND_GAME_INVITE is off or it is missing.
    [[nodiscard]] Internal::SendGameInviteWidget* ShowSendGameInviteWidget(const ClientSettings& clientSettings);
    void InitializeSendGameInviteWidget(const ClientSettings& clientSettings, const PlayerProfileDetails& friendProfile,
                                        const std::vector<AppInfo>& sendInviteApps);
    void RefreshGameInviteWidget(const ClientSettings& clientSettings, const std::vector<AppInfo>& sendInviteApps);
    void HandleGetProfileInfoStart();
    void HandleGenericProfileError(const Promises::ExceptionPtr& error);
    void SetOpacity(float alpha);

    Fields m_fields;
    std::unique_ptr<CrossGameServiceRegistry> _serviceLocator;
    std::unique_ptr<SocialClientApis::ClientSettingsService> _clientSettingsService;
    std::unique_ptr<FriendProfileService> _friendPlayerProfileService;
    std::unique_ptr<PlayerProfileService> _userPlayerProfileService;
    std::unique_ptr<CorvaneFriendService> _corvaneFriendService;
    Ruvadi::Engine::WeakRef<Internal::FriendProfileSettingGuiController> _friendProfileSettingController;
    std::string _callingAppKey;
    std::string _friendCvxAccountId;
    ErrorCallback _onError;
    Callback _onRemoveFriend;
    // The load's input block; none while no load runs.
    std::shared_ptr<Internal::InputBlock> m_loadBlock;
    std::shared_ptr<const AppInfoList> _appInfoList;
    std::optional<Shown> m_lastShown;
    int m_loadsStarted = 0;
};

} // namespace Corvane::Platform::CrossGameSocial
