#pragma once
// The profile widgets that the own and the friend profile share: the name display (name and nickname), the stats
// (walked distance "1,234 KM" and the joined year, in the locale service's culture), the game rows (one per game of
// the maker the player plays: code name or title, level, last played, online marker, link to the game), and the
// previews list, gathered by PlayerProfileWidgets. Components of the screen's objects, their fields set by the
// screen's template, initialised with the screen's registry. Main thread only.
//
//     widgets.Initialize(locator, &screenHeight);
//     widgets.InitializePlayerStats(profile);
//     widgets.InitializeGameAchievementsWidget(rows, true, false, false, std::nullopt);

#include "contacts/common/CultureInfo.h"
#include "contacts/common/ServiceLocator.h"
#include "contacts/crossgame/AppInfoList.h"
#include "contacts/crossgame/GameInvite.h"
#include "contacts/crossgame/GameLinkWidgets.h"
#include "contacts/crossgame/PlayerProfileDetails.h"
#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/WeakRef.h"
#include "social/client/ClientSettings.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class Image;
class ObjectTemplate;
class Text;
class Transform;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::CrossGameSocial::Internal
{

class AppLinkManager;
class ILocalizationManager;
class LocalizedText;

class NameDisplay final : public Ruvadi::Engine::Component
{
public:
    // The nickname control may be absent.
    void SetTexts(Ruvadi::Engine::Text* playerUsername, Ruvadi::Engine::Text* playerNickname);

    void Initialize(const std::string& username, const std::string& nickname);
    // No nickname control: nothing; an empty nickname hides it; otherwise it shows the nickname in straight quotes.
    void InitializeNickname(const std::string& nickname);

private:
    Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text> m_playerUsername;
    Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text> m_playerNickname;
};

class SingleStatWidget final : public Ruvadi::Engine::Component
{
public:
    void SetFields(Ruvadi::Engine::Text* statValue, LocalizedText* statLabel);
    void Initialize(const ServiceLocator& serviceLocator);
    void UpdateText(const std::string& textValue);
    [[nodiscard]] std::string Shown() const;

private:
    Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text> m_statValue;
    Ruvadi::Engine::WeakRef<LocalizedText> m_statLabel;
};

class PlayerStatsWidget final : public Ruvadi::Engine::Component
{
public:
    static constexpr const char* kDistanceFormat = "{0} KM";
    static constexpr const char* kYearFormat = "yyyy";

    void SetFields(SingleStatWidget* distanceWidget, SingleStatWidget* activeSinceWidget);

    void Initialize(const ServiceLocator& serviceLocator, double distanceWalked, std::int64_t yearJoinedMs);
    void UpdateWidget(double distanceWalked, std::int64_t yearJoinedMs);

    // The distance as shown: "{0} KM" with the whole kilometres (truncated toward zero; not a number is 0, beyond
    // the range of whole numbers the edge) grouped as the culture groups.
    [[nodiscard]] static std::string DistanceText(const CultureInfo& culture, double distanceWalked);
    [[nodiscard]] static std::string FormatStat(const CultureInfo& culture, std::int64_t stat);
    // The year of the instant in local time, "yyyy" in the culture.
    [[nodiscard]] static std::string FormatYearMs(const CultureInfo& culture, std::int64_t yearMs);

    [[nodiscard]] SingleStatWidget* DistanceWidget() const { return m_distanceWidget.Get(); }
    [[nodiscard]] SingleStatWidget* ActiveSinceWidget() const { return m_activeSinceWidget.Get(); }

private:
    [[nodiscard]] CultureInfo Culture() const;

    Ruvadi::Engine::WeakRef<SingleStatWidget> m_distanceWidget;
    Ruvadi::Engine::WeakRef<SingleStatWidget> m_activeSinceWidget;
    const ILocalizationManager* m_localizationManager = nullptr;
};

// One row per game the player plays.
class GameAchievementWidget final : public Ruvadi::Engine::Component
{
public:
    struct Fields
    {
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Image> GameImage;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text> UsernameText;
        Ruvadi::Engine::WeakRef<LocalizedText> LevelText; // one placeholder, the level
        Ruvadi::Engine::WeakRef<LocalizedText> LastPlayedText;
        AppLinkControls Link;
        Ruvadi::Engine::ObjectRef OnlineStatusIndicator;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }

    void Initialize(const ServiceLocator& serviceLocator, const std::string& appKey, const std::string& appImage,
                    const std::string& appTitleKey, const std::string& username, std::int32_t level,
                    std::int64_t lastPlayedMs, bool showLastPlayed, bool isOnline, bool showCodename,
                    bool appLinkDisabled, AppKeyCallback onClick);
    // Bound to the row's button.
    void OnClick();

    [[nodiscard]] const std::string& AppKey() const { return m_appKey; }
    [[nodiscard]] bool AppLinkDisabled() const { return m_appLinkDisabled; }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }
    [[nodiscard]] DynamicHeightController* HeightController() const { return nullptr; }

private:
    Fields m_fields;
    std::string m_appKey;
    AppKeyCallback m_onClick;
    bool m_appLinkDisabled = true;
};

class CorvaneAchievementsWidget final : public Ruvadi::Engine::Component
{
public:
    struct Fields
    {
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> RowTemplate;
        Ruvadi::Engine::ObjectRef ContentParent;
        Ruvadi::Engine::Transform* Parent = nullptr;
        Ruvadi::Engine::WeakRef<LocalizedText> Title;
        Ruvadi::Engine::WeakRef<DynamicHeightController> HeightController;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }

    void Initialize(const ServiceLocator& serviceLocator, const std::vector<AppPlayerDetails>& achievementAppDetails,
                    const std::optional<FriendStatusDetails>& friendStatusDetails, bool showLastPlayed,
                    bool showCodeName, bool showOnlineStatus);
    void RefreshAchievementsList(const std::vector<AppPlayerDetails>& achievementAppDetails,
                                 const std::optional<FriendStatusDetails>& friendStatusDetails);
    void CleanAchievementsList();

    void ShowLastPlayed(bool value) { m_showLastPlayed = value; }
    void ShowCodeName(bool value) { m_showCodeName = value; }
    void ShowOnlineStatus(bool value) { m_showOnlineStatus = value; }
    [[nodiscard]] DynamicHeightController* HeightController() const { return m_fields.HeightController.Get(); }
    [[nodiscard]] std::vector<GameAchievementWidget*> Rows() const;

private:
    Fields m_fields;
    std::vector<Ruvadi::Engine::WeakRef<GameAchievementWidget>> m_gameAchievementList;
    const ServiceLocator* m_serviceLocator = nullptr;
    bool m_showLastPlayed = true;
    bool m_showCodeName = true;
    bool m_showOnlineStatus = false;
    AppLinkManager* m_appLinkManager = nullptr;
    const AppInfoList* m_appInfoList = nullptr;
};

class PlayerProfileWidgets final : public Ruvadi::Engine::Component
{
public:
    void SetFields(PlayerStatsWidget* playerStatsWidget, CorvaneAchievementsWidget* achievementsWidget,
                   GamePreviewListWidget* gamePreviewListWidget);

    void Initialize(const ServiceLocator& serviceLocator, DynamicHeightController* dynamicHeightController);
    void InitializePlayerStats(const PlayerProfileDetails& playerProfile);
    void UpdatePlayerStatsWidget(const PlayerProfileDetails& playerProfile);
    void InitializeGameAchievementsWidget(const std::vector<AppPlayerDetails>& achievementAppDetails,
                                          bool showLastPlayed, bool showCodeName, bool showOnlineStatus,
                                          const std::optional<FriendStatusDetails>& friendStatusDetails);
    void UpdateGameAchievementsWidget(const std::vector<AppPlayerDetails>& achievementAppDetails, bool showLastPlayed,
                                      bool showCodeName, bool showOnlineStatus,
                                      const std::optional<FriendStatusDetails>& friendStatusDetails);
    void InitializeGamePreviewWidget(const std::vector<AppInfo>& gamePreviewApps);
    void UpdateGamePreviewListWidget(const std::vector<AppInfo>& gamePreviewApps);
    [[nodiscard]] std::vector<AppPlayerDetails>
    GetAchievementApps(const std::vector<AppPlayerDetails>* appPlayerDetailsList,
                       const SocialClientApis::ClientSettings& clientSettings) const;
    // A value below 1 is now (UTC milliseconds).
    [[nodiscard]] static std::int64_t GetYearJoinedMs(std::int64_t yearJoinedMs);

    [[nodiscard]] PlayerStatsWidget* Stats() const { return m_playerStatsWidget.Get(); }
    [[nodiscard]] CorvaneAchievementsWidget* Achievements() const { return m_achievementsWidget.Get(); }
    [[nodiscard]] GamePreviewListWidget* Previews() const { return m_gamePreviewListWidget.Get(); }

private:
    Ruvadi::Engine::WeakRef<PlayerStatsWidget> m_playerStatsWidget;
    Ruvadi::Engine::WeakRef<CorvaneAchievementsWidget> m_achievementsWidget;
    Ruvadi::Engine::WeakRef<GamePreviewListWidget> m_gamePreviewListWidget;
    const ServiceLocator* m_serviceLocator = nullptr;
    Ruvadi::Engine::WeakRef<DynamicHeightController> m_dynamicHeightController;
    const AppInfoList* m_appInfoList = nullptr;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
