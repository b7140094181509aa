#pragma once
// The player's own cross-game profile, an entry screen for a host game: the name friends see, the walked distance
// and joined year, a row per game of the maker the player plays, the incoming invites to games the player does not
// play yet, the maker's other games as previews, and the settings entry. The screen builds its own registry and
// services from the host's managers (CrossGameServiceRegistry), loads the profile, the client and account settings
// and the invites at once, and draws them; while it loads or redraws, the profile is invisible and input is blocked,
// and every path unblocks it (a failure shows the persistent error toast and goes to the host's onError). The host
// calls Open after Initialize; the screen closes through its close control or the back key. Main thread only.
//
//     auto* screen = MakeFrom<MyCorvaneProfileGuiController>(runtime, MyCorvaneProfileTemplates::Screen().get(),
//     &canvas); screen->Initialize(host, "ruvadi", onOpen, onOpenComplete, onClose, onCloseComplete, onError);
//     screen->Open();

#include "contacts/crossgame/AppInfoList.h"
#include "contacts/crossgame/CrossGameScreenTemplates.h"
#include "contacts/crossgame/CrossGameServiceRegistry.h"
#include "contacts/crossgame/GameInvite.h"
#include "contacts/crossgame/GuiController.h"
#include "contacts/crossgame/PlayerProfileDetails.h"
#include "engine/WeakRef.h"
#include "platform/promises/Exceptions.h"
#include "protocol/social/SocialV2.msg.h"
#include "social/client/ClientSettings.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class CanvasGroup;
class Transform;
} // namespace Ruvadi::Engine
namespace Corvane::Platform::GuiFrameworkCommon
{
class DynamicHeightController;
}
namespace Corvane::Platform::SocialClientApis
{
class IAccountSettingsService;
class IClientSettingsService;
class IOnboardingService;
} // namespace Corvane::Platform::SocialClientApis

namespace Corvane::Platform::CrossGameSocial
{
class GameInviteService;
class PlayerProfileService;

namespace Internal
{
class AppLinkManager;
class GameInviteWidget;
class LocalizedText;
class NameDisplay;
class PlayerProfileWidgets;
} // namespace Internal

// The four callbacks the own profile hands its settings screen, and how the template opens that screen (the settings
// screen's own share makes it): the opener makes the screen under the modal parent, initialises it with the registry,
// the calling app key and the callbacks, and gives it (not yet open), or none.
struct ProfileSettingsCallbacks
{
    std::function<void()> OnClose;
    std::function<void()> OnCloseComplete;
    std::function<void()> OnUpdateComplete;
    std::function<void()> OnUpdateFailed;
};
using ProfileSettingsOpener = std::function<Internal::GuiController*(
    Internal::ServiceLocator& serviceLocator, Ruvadi::Engine::Transform& modalParent, const std::string& callingAppKey,
    ProfileSettingsCallbacks callbacks)>;

class MyCorvaneProfileGuiController final : public Internal::GuiController
{
public:
    static constexpr const char* kProfileNotSupportedMessage = "Profile not supported on game server";

    MyCorvaneProfileGuiController();
    ~MyCorvaneProfileGuiController() override;

    struct Fields
    {
        Internal::EntryScreenParts Parts;
        Ruvadi::Engine::WeakRef<Internal::AppLinkManager> AppLinkManager;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::CanvasGroup> CanvasGroup; // the whole profile: 0 hides, 1 shows
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::DynamicHeightController> HeightController;
        Ruvadi::Engine::WeakRef<Internal::GameInviteWidget> GameInviteWidget;
        Ruvadi::Engine::WeakRef<Internal::PlayerProfileWidgets> PlayerProfileWidgets;
        Ruvadi::Engine::WeakRef<Internal::NameDisplay> MyNameDisplay;
        std::vector<Ruvadi::Engine::WeakRef<Internal::LocalizedText>> Labels; // the template's fixed texts
    };
    // Set on the template.
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }
    // The catalogue (read from the content when none is set before Initialize).
    void SetAppInfoList(std::shared_ptr<const AppInfoList> appInfoList) { m_appInfoList = std::move(appInfoList); }
    void SetSettingsOpener(ProfileSettingsOpener opener) { m_settingsOpener = std::move(opener); }

    // Wires the registry and the services and starts loading. The callbacks follow the screen's events; onError gets
    // every loading failure.
    void Initialize(const CrossGameHostServices& host, std::string callingAppKey, std::function<void()> onOpen,
                    std::function<void()> onOpenComplete, std::function<void()> onClose,
                    std::function<void()> onCloseComplete, std::function<void(const Promises::ExceptionPtr&)> onError);

    // Bound to the settings control: one settings screen at a time.
    void OpenSettings();
    // Reloads everything and redraws.
    void UpdateProfile();
    // Redraws from the services' caches when all four are there; otherwise nothing.
    void UpdateWithCachedProfile();
    // Destroys the settings screen, if any, and forgets it.
    void DestroyProfile();

    // What the screen shows, for its host's road and tests.
    struct Shown
    {
        std::size_t Games = 0;
        std::size_t Invites = 0;
        std::size_t Previews = 0;
        std::string JoinedYear;
        std::string Distance;
    };
    [[nodiscard]] Shown WhatIsShown() const;
    // Raised after each drawing, once the profile is visible again; and after each loading failure.
    void SetOnDrawn(std::function<void()> onDrawn) { m_onDrawn = std::move(onDrawn); }
    [[nodiscard]] bool IsVisible() const;
    [[nodiscard]] int ScreenBlockerCount() const { return m_fields.Parts.BlockerCount(); }
    [[nodiscard]] Internal::ServiceLocator* Locator() const;
    [[nodiscard]] Internal::GuiController* SettingsScreen() const { return m_settingsController.Get(); }

    // The loaded records of one drawing.
    struct ProfileInfo
    {
        PlayerProfileDetails Profile;
        Platform::Internal::Protos::AccountSettingsProto AccountSettings;
        SocialClientApis::ClientSettings ClientSettings;
        std::vector<GameInvite> Invites;
    };

private:
    void InitializeProfile();
    void GetProfileInfo(std::function<void(MyCorvaneProfileGuiController&, const ProfileInfo&)> onGetProfileInfo);
    void InitializeWidgets(const ProfileInfo& info);
    void UpdateWidgets(const ProfileInfo& info);
    // The first drawing initialises the widgets, a later one updates them (the invite widget is not initialised again).
    enum class Drawing
    {
        First,
        Again,
    };
    void DrawWidgets(const ProfileInfo& info, Drawing drawing);
    void UpdateNameDisplay(const PlayerProfileDetails& playerProfile);
    [[nodiscard]] std::vector<GameInvite> FilterIncomingInviteApps(const PlayerProfileDetails& playerProfile,
                                                                   const std::vector<GameInvite>& gameInvites,
                                                                   const SocialClientApis::ClientSettings& settings);
    void InitializeGameInviteWidget(const SocialClientApis::ClientSettings& clientSettings,
                                    const std::vector<GameInvite>& validGameInvites,
                                    const PlayerProfileDetails& playerProfile);
    void RefreshGameInviteWidget(const SocialClientApis::ClientSettings& clientSettings,
                                 const std::vector<GameInvite>& gameInvites);
    [[nodiscard]] std::vector<AppInfo>
    GetGamePreviewApps(const std::vector<AppPlayerDetails>& achievementAppDetails,
                       const std::optional<std::vector<std::string>>& receiveInviteAppKeys,
                       const SocialClientApis::ClientSettings& clientSettings) const;
    void HandleGetProfileInfoStart();
    void HandleGenericProfileError(const Promises::ExceptionPtr& error);
    void OnInvitesDismissed(const PlayerProfileDetails& playerProfile,
                            const SocialClientApis::ClientSettings& clientSettings);
    // Opacity 1 and the loading's block lowered once the screen's heights have had their last rebuild.
    void ShowWhenLaidOut();
    void SetOpacity(float alpha);
    void LowerLoadingBlock();

    Fields m_fields;
    std::shared_ptr<const AppInfoList> m_appInfoList;
    ProfileSettingsOpener m_settingsOpener;
    std::unique_ptr<CrossGameServiceRegistry> m_registry;
    std::unique_ptr<PlayerProfileService> m_playerProfileService;
    std::unique_ptr<SocialClientApis::IAccountSettingsService> m_accountSettingsService;
    std::unique_ptr<GameInviteService> m_gameInviteService;
    std::unique_ptr<SocialClientApis::IClientSettingsService> m_clientSettingsService;
    std::unique_ptr<SocialClientApis::IOnboardingService> m_onboardingService;
    Ruvadi::Engine::WeakRef<Internal::GuiController> m_settingsController;
    std::string m_callingAppKey;
    std::function<void(const Promises::ExceptionPtr&)> m_onError;
    std::function<void()> m_onDrawn;
    std::shared_ptr<Internal::InputBlock> m_loadingBlock;
};

} // namespace Corvane::Platform::CrossGameSocial
