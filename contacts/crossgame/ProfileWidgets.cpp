/*
 * Fills the widgets of a player's profile: the names, the statistics, one row per game and the
 * game previews. PlayerProfileWidgets passes data down to the others, and its Initialize comes
 * first because it stores the service locator and the app list that later calls rely on. The
 * Update methods then push new data into widgets that are already set up. Game rows are destroyed
 * and rebuilt on a refresh, and a click on one runs from the row through the list widget to the
 * AppLinkManager. Child widgets are held by weak references, and a missing one is skipped.
 */
#include "contacts/crossgame/ProfileWidgets.h"

#include "contacts/common/CultureInfoUtil.h"
#include "contacts/common/TimeUtil.h"
#include "contacts/crossgame/AppLinkManager.h"
#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/GuiController.h"
#include "contacts/crossgame/ILocaleService.h"
#include "contacts/crossgame/ILocalizationManager.h"
#include "contacts/crossgame/LocalizedText.h"
#include "contacts/crossgame/ProfileAppLists.h"
#include "contacts/crossgame/TimeFormatUtil.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Text.h"
#include "login/gui/DynamicHeightController.h"

#include <cmath>
#include <limits>
#include <utility>

namespace Corvane::Platform::CrossGameSocial::Internal
{

using Ruvadi::Engine::MakeWeakRef;

// Name

void NameDisplay::SetTexts(Ruvadi::Engine::Text* playerUsername, Ruvadi::Engine::Text* playerNickname)
{
    m_playerUsername = MakeWeakRef(playerUsername);
    m_playerNickname = MakeWeakRef(playerNickname);
}

void NameDisplay::Initialize(const std::string& username, const std::string& nickname)
{
    if (auto* name = m_playerUsername.Get())
        name->SetText(username);
    // Shares the nickname rule with callers that change the nickname alone and leave the username
    // as it is.
    InitializeNickname(nickname);
}

void NameDisplay::InitializeNickname(const std::string& nickname)
{
    auto* text = m_playerNickname.Get();
    if (text == nullptr)
        return;
    // An empty nickname hides the whole text object, so no bare pair of quotes remains; a later
    // non-empty one shows it again. Sam is displayed as "Sam", quotes included.
    text->Owner().SetActive(!nickname.empty());
    if (!nickname.empty())
        text->SetText(Ruvadi::Core::Format("\"{0}\"", nickname));
}

// Stats

void SingleStatWidget::SetFields(Ruvadi::Engine::Text* statValue, LocalizedText* statLabel)
{
    m_statValue = MakeWeakRef(statValue);
    m_statLabel = MakeWeakRef(statLabel);
}

void SingleStatWidget::Initialize(const ServiceLocator& serviceLocator)
{
    // Sets up the caption alone. The number beside it arrives separately through UpdateText and
    // can change without touching the caption.
    if (auto* label = m_statLabel.Get())
        label->Initialize(serviceLocator);
}

void SingleStatWidget::UpdateText(const std::string& textValue)
{
    if (auto* value = m_statValue.Get())
        value->SetText(textValue);
}

std::string SingleStatWidget::Shown() const
{
    auto* value = m_statValue.Get();
    // An empty result can mean a missing text component as well as an empty value.
    return value != nullptr ? value->GetText() : std::string();
}

void PlayerStatsWidget::SetFields(SingleStatWidget* distanceWidget, SingleStatWidget* activeSinceWidget)
{
    m_distanceWidget = MakeWeakRef(distanceWidget);
    m_activeSinceWidget = MakeWeakRef(activeSinceWidget);
}

void PlayerStatsWidget::Initialize(const ServiceLocator& serviceLocator, double distanceWalked,
                                   std::int64_t yearJoinedMs)
{
    // Has to be set before the UpdateWidget call at the end, because Culture() reads it to choose
    // the number and date format.
    m_localizationManager = serviceLocator.TryGet<ILocalizationManager>();
    if (auto* distance = m_distanceWidget.Get())
        distance->Initialize(serviceLocator);
    if (auto* since = m_activeSinceWidget.Get())
        since->Initialize(serviceLocator);
    UpdateWidget(distanceWalked, yearJoinedMs);
}

// No localization manager and a manager without a locale service both lead to the current UI
// culture. The culture is asked for again on every update and not stored, so a changed locale
// takes effect with the next UpdateWidget.
CultureInfo PlayerStatsWidget::Culture() const
{
    const ILocaleService* locale = m_localizationManager != nullptr ? m_localizationManager->LocaleService() : nullptr;
    return locale != nullptr ? locale->CurrentCultureInfo() : CultureInfo::CurrentUICulture();
}

void PlayerStatsWidget::UpdateWidget(double distanceWalked, std::int64_t yearJoinedMs)
{
    const CultureInfo culture = Culture();
    if (auto* distance = m_distanceWidget.Get())
        distance->UpdateText(DistanceText(culture, distanceWalked));
    if (auto* since = m_activeSinceWidget.Get())
        since->UpdateText(FormatYearMs(culture, yearJoinedMs));
}

std::string PlayerStatsWidget::DistanceText(const CultureInfo& culture, double distanceWalked)
{
    // A cast of a value beyond the range of whole numbers is undefined: the edge is shown instead.
    constexpr double kEdge = 9.2e18;
    // The edge lies below the 64-bit maximum of about 9.223e18, so casting it and negating the
    // result both fit.
    std::int64_t whole = 0;
    // NaN has to be tested first: both range comparisons are false for it, so it would otherwise
    // reach the cast. Infinities are caught by the edges. 12.9 becomes 12, -3.7 becomes -3 and
    // 1e19 becomes 9200000000000000000.
    if (std::isnan(distanceWalked))
        whole = 0;
    else if (distanceWalked >= kEdge)
        whole = static_cast<std::int64_t>(kEdge);
    else if (distanceWalked <= -kEdge)
        whole = -static_cast<std::int64_t>(kEdge);
    else
        whole = static_cast<std::int64_t>(std::trunc(distanceWalked));
    return Ruvadi::Core::Format(kDistanceFormat, FormatStat(culture, whole));
}

std::string PlayerStatsWidget::FormatStat(const CultureInfo& culture, std::int64_t stat)
{
    return CultureInfoUtil::FormatBigLong(culture, stat);
}

std::string PlayerStatsWidget::FormatYearMs(const CultureInfo& culture, std::int64_t yearMs)
{
    return TimeUtil::MsToCulturalString(yearMs, kYearFormat, culture);
}

// Game rows

void GameAchievementWidget::Initialize(const ServiceLocator& serviceLocator, const std::string& appKey,
                                       const std::string& appImage, const std::string& appTitleKey,
                                       const std::string& username, std::int32_t level, std::int64_t lastPlayedMs,
                                       bool showLastPlayed, bool isOnline, bool showCodename, bool appLinkDisabled,
                                       AppKeyCallback onClick)
{
    // Kept for OnClick, so one callback can serve many rows and learn from the key which one was
    // clicked.
    m_appKey = appKey;
    if (auto* levelText = m_fields.LevelText.Get())
        levelText->Initialize(serviceLocator, {std::to_string(level)});
    GamePicture::Show(m_fields.GameImage.Get(), appImage);
    if (auto* online = m_fields.OnlineStatusIndicator.Get())
        online->SetActive(isOnline);
    if (auto* name = m_fields.UsernameText.Get())
    {
        // The row is named by the player's codename or, when that is not to be shown, by the
        // game's translated title. Without a localization manager the untranslated title key
        // appears.
        const auto* localization = serviceLocator.TryGet<ILocalizationManager>();
        name->SetText(showCodename ? username
                                   : (localization != nullptr ? localization->Localize(appTitleKey) : appTitleKey));
    }
    if (auto* lastPlayed = m_fields.LastPlayedText.Get())
    {
        // The object is switched off, not just blanked. The text key depends on the number of days
        // since the last play, so it is worked out here on each call and not fixed in the layout.
        lastPlayed->Owner().SetActive(showLastPlayed);
        if (showLastPlayed)
            lastPlayed->InitializeWithKey(serviceLocator,
                                          TimeFormatUtil::KeyForDaysAgo(TimeFormatUtil::DaysAgo(lastPlayedMs)));
    }
    // A disabled link sets the flag and also drops the callback, so one left from an earlier
    // Initialize cannot stay behind.
    m_appLinkDisabled = appLinkDisabled;
    m_fields.Link.Set(appLinkDisabled);
    m_onClick = appLinkDisabled ? AppKeyCallback() : std::move(onClick);
}

void GameAchievementWidget::OnClick()
{
    // The second test covers an enabled row that was given an empty callback.
    if (!m_appLinkDisabled && m_onClick)
        m_onClick(m_appKey);
}

void CorvaneAchievementsWidget::Initialize(const ServiceLocator& serviceLocator,
                                           const std::vector<AppPlayerDetails>& achievementAppDetails,
                                           const std::optional<FriendStatusDetails>& friendStatusDetails,
                                           bool showLastPlayed, bool showCodeName, bool showOnlineStatus)
{
    // The address is kept for later refreshes, so the locator has to outlive the last
    // RefreshAchievementsList call. The flags below are stored before the refresh too, since it
    // reads them for each row.
    m_serviceLocator = &serviceLocator;
    m_appLinkManager = serviceLocator.TryGet<AppLinkManager>();
    m_appInfoList = serviceLocator.TryGet<const AppInfoList>();
    m_showLastPlayed = showLastPlayed;
    m_showCodeName = showCodeName;
    m_showOnlineStatus = showOnlineStatus;
    if (auto* title = m_fields.Title.Get())
        title->Initialize(serviceLocator);
    RefreshAchievementsList(achievementAppDetails, friendStatusDetails);
}

void CorvaneAchievementsWidget::RefreshAchievementsList(const std::vector<AppPlayerDetails>& achievementAppDetails,
                                                        const std::optional<FriendStatusDetails>& friendStatusDetails)
{
    // Old rows go before the empty check, so an empty list clears the section and leaves no stale
    // rows behind.
    CleanAchievementsList();
    auto* content = m_fields.ContentParent.Get();
    if (achievementAppDetails.empty() || m_serviceLocator == nullptr)
    {
        if (content != nullptr)
            content->SetActive(false);
        return;
    }
    if (content != nullptr)
        content->SetActive(true);
    // The online mark goes to the game the friend played last, not to every row. With rows "a" and
    // "b", an online friend and LastAppPlayed "b", row "b" alone is marked; without friend
    // details, or with the online status switched off, no row is.
    const std::string onlineApp = friendStatusDetails ? friendStatusDetails->LastAppPlayed : std::string();
    const bool online = friendStatusDetails && m_showOnlineStatus && friendStatusDetails->IsOnline;
    for (const auto& app : achievementAppDetails)
    {
        // A game missing from the app list still gets its row, with an empty picture and title
        // key.
        const AppInfo* info = m_appInfoList != nullptr ? m_appInfoList->GetInfoForApp(app.AppKey) : nullptr;
        auto* row = MakeFrom<GameAchievementWidget>(GetRuntime(), m_fields.RowTemplate.get(), m_fields.Parent);
        // A row that could not be made is left out and the remaining games are still shown.
        if (row == nullptr)
            continue;
        // Without a link manager the link of every row counts as disabled.
        const bool disabled = m_appLinkManager == nullptr || !m_appLinkManager->AppLinkEnabled(app.AppKey);
        // The click callback is bound to this list widget through WhileAlive and reads the link
        // manager from the member at click time, so it holds no separate pointer to it.
        row->Initialize(*m_serviceLocator, app.AppKey, info != nullptr ? info->GameImage : std::string(),
                        info != nullptr ? info->GameTitleKey : std::string(), app.Codename, app.Level, app.LastPlayed,
                        m_showLastPlayed, online && app.AppKey == onlineApp, m_showCodeName, disabled,
                        WhileAlive(*this,
                                   [](CorvaneAchievementsWidget& live, const std::string& key)
                                   {
                                       if (live.m_appLinkManager != nullptr)
                                           live.m_appLinkManager->OnClickAppLink(key);
                                   }));
        m_gameAchievementList.push_back(MakeWeakRef(row));
    }
    // Rebuilt once after the loop, when the rows are in place, and not once per row.
    if (auto* height = HeightController())
        height->Rebuild();
}

void CorvaneAchievementsWidget::CleanAchievementsList()
{
    // Destroys the row's whole object, not just the component. Rows that are already gone yield
    // null and are passed over; clearing the list afterwards keeps Rows() from visiting dead
    // references.
    for (auto& ref : m_gameAchievementList)
        if (auto* row = ref.Get())
            GetRuntime().Destroy(row->Owner());
    m_gameAchievementList.clear();
}

std::vector<GameAchievementWidget*> CorvaneAchievementsWidget::Rows() const
{
    // The result follows the order in which the rows were made. Its raw pointers last until the
    // next refresh, which destroys these rows, so they should not be stored.
    std::vector<GameAchievementWidget*> rows;
    for (const auto& ref : m_gameAchievementList)
        if (auto* row = ref.Get())
            rows.push_back(row);
    return rows;
}

// The widgets together

void PlayerProfileWidgets::SetFields(PlayerStatsWidget* playerStatsWidget,
                                     CorvaneAchievementsWidget* achievementsWidget,
                                     GamePreviewListWidget* gamePreviewListWidget)
{
    m_playerStatsWidget = MakeWeakRef(playerStatsWidget);
    m_achievementsWidget = MakeWeakRef(achievementsWidget);
    m_gamePreviewListWidget = MakeWeakRef(gamePreviewListWidget);
}

void PlayerProfileWidgets::Initialize(const ServiceLocator& serviceLocator,
                                      DynamicHeightController* dynamicHeightController)
{
    // Stored before the early return below, so the statistics, achievements and previews can be
    // filled even when there is no height controller.
    m_serviceLocator = &serviceLocator;
    m_dynamicHeightController = MakeWeakRef(dynamicHeightController);
    m_appInfoList = serviceLocator.TryGet<const AppInfoList>();
    if (dynamicHeightController == nullptr)
        return;
    // Lets the profile's height controller follow the two lists, whose length varies with the
    // data. The statistics widget is not connected here.
    if (auto* achievements = Achievements(); achievements != nullptr && achievements->HeightController() != nullptr)
        dynamicHeightController->ListenToChild(*achievements->HeightController());
    if (auto* previews = Previews(); previews != nullptr && previews->HeightController() != nullptr)
        dynamicHeightController->ListenToChild(*previews->HeightController());
}

void PlayerProfileWidgets::InitializePlayerStats(const PlayerProfileDetails& playerProfile)
{
    // First-time setup needs the locator for the captions, so this does nothing while none is
    // stored. UpdatePlayerStatsWidget below changes the values alone and needs no locator here.
    if (auto* stats = Stats(); stats != nullptr && m_serviceLocator != nullptr)
        stats->Initialize(*m_serviceLocator, playerProfile.DistanceWalked(),
                          GetYearJoinedMs(playerProfile.YearJoinedMs()));
}

void PlayerProfileWidgets::UpdatePlayerStatsWidget(const PlayerProfileDetails& playerProfile)
{
    if (auto* stats = Stats())
        stats->UpdateWidget(playerProfile.DistanceWalked(), GetYearJoinedMs(playerProfile.YearJoinedMs()));
}

void PlayerProfileWidgets::InitializeGameAchievementsWidget(
    const std::vector<AppPlayerDetails>& achievementAppDetails, bool showLastPlayed, bool showCodeName,
    bool showOnlineStatus, const std::optional<FriendStatusDetails>& friendStatusDetails)
{
    if (auto* achievements = Achievements(); achievements != nullptr && m_serviceLocator != nullptr)
        achievements->Initialize(*m_serviceLocator, achievementAppDetails, friendStatusDetails, showLastPlayed,
                                 showCodeName, showOnlineStatus);
}

void PlayerProfileWidgets::UpdateGameAchievementsWidget(const std::vector<AppPlayerDetails>& achievementAppDetails,
                                                        bool showLastPlayed, bool showCodeName, bool showOnlineStatus,
                                                        const std::optional<FriendStatusDetails>& friendStatusDetails)
{
    auto* achievements = Achievements();
    if (achievements == nullptr)
        return;
    // The refresh reads the three flags while it builds rows, so they are handed over first; set
    // afterwards, they would not show until the next refresh.
    achievements->ShowLastPlayed(showLastPlayed);
    achievements->ShowCodeName(showCodeName);
    achievements->ShowOnlineStatus(showOnlineStatus);
    achievements->RefreshAchievementsList(achievementAppDetails, friendStatusDetails);
}

void PlayerProfileWidgets::InitializeGamePreviewWidget(const std::vector<AppInfo>& gamePreviewApps)
{
    if (auto* previews = Previews(); previews != nullptr && m_serviceLocator != nullptr)
        previews->Initialize(*m_serviceLocator, gamePreviewApps);
}

void PlayerProfileWidgets::UpdateGamePreviewListWidget(const std::vector<AppInfo>& gamePreviewApps)
{
    // Expects InitializeGamePreviewWidget to have run, since no locator is passed on here.
    if (auto* previews = Previews())
        previews->RefreshGamePreviewList(gamePreviewApps);
}

std::vector<AppPlayerDetails>
PlayerProfileWidgets::GetAchievementApps(const std::vector<AppPlayerDetails>* appPlayerDetailsList,
                                         const SocialClientApis::ClientSettings& clientSettings) const
{
    // Without the app list the result is empty whatever was passed in. The details pointer is
    // handed on unchecked, null included.
    if (m_appInfoList == nullptr)
        return {};
    return ProfileAppLists::AchievementApps(appPlayerDetailsList, clientSettings, *m_appInfoList);
}

std::int64_t PlayerProfileWidgets::GetYearJoinedMs(std::int64_t yearJoinedMs)
{
    // The current time is read here and passed along with the profile's value. Both the first
    // setup and later updates come through this method, so they show the joining year by the same
    // rule.
    return ProfileAppLists::YearJoinedMs(yearJoinedMs, TimeUtil::GetMsSinceEpoch());
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
