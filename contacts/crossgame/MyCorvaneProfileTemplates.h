#pragma once
// The own profile's screen template and the item templates of the game lists, each from its layout document under
// "ui/crossgame/" (the app's content folder): the screen (name, stats, game rows, incoming invites, previews, the
// close and settings controls), a game row, a preview, an incoming invite and a game to invite a friend to (the
// friend profile uses the last). Main thread only.
//
//     auto* screen = MakeFrom<MyCorvaneProfileGuiController>(runtime, MyCorvaneProfileTemplates::Screen().get(),
//     &parent);

#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class ObjectTemplate;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::CrossGameSocial::Internal
{

struct MyCorvaneProfileTemplates
{
    MyCorvaneProfileTemplates() = delete;

    static constexpr std::string_view kScreenLayout = "ui/crossgame/CvxMyProfile.layout";
    static constexpr std::string_view kAchievementRowLayout = "ui/crossgame/CvxGameAchievementRow.layout";
    static constexpr std::string_view kPreviewItemLayout = "ui/crossgame/CvxGamePreviewItem.layout";
    static constexpr std::string_view kInviteItemLayout = "ui/crossgame/CvxGameInviteItem.layout";
    static constexpr std::string_view kSendInviteItemLayout = "ui/crossgame/CvxSendGameInviteItem.layout";

    // The fixed texts of the screen.
    static constexpr std::string_view kTitleKey = "corvane_profile_title";
    static constexpr std::string_view kCloseKey = "corvane_profile_close";
    static constexpr std::string_view kSettingsKey = "corvane_profile_settings";
    static constexpr std::string_view kDistanceLabelKey = "corvane_profile_distance_walked";
    static constexpr std::string_view kActiveSinceLabelKey = "corvane_profile_active_since";
    static constexpr std::string_view kGamesTitleKey = "corvane_profile_games_title";
    static constexpr std::string_view kLevelKey = "corvane_profile_level";
    static constexpr std::string_view kInvitesTitleKey = "corvane_game_invites_title";
    static constexpr std::string_view kDismissInvitesKey = "corvane_game_invites_dismiss";
    static constexpr std::string_view kPreviewsTitleKey = "corvane_game_previews_title";
    static constexpr std::string_view kSendInviteDescriptionKey = "send_corvane_game_invite_description";
    static constexpr std::string_view kSendInviteTapPromptKey = "send_corvane_game_invite_tap_prompt";

    // Root: MyCorvaneProfileGuiController (with the entry screen's parts, the app-link manager and the switch-app
    // confirmation).
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> Screen();
    // Roots: GameAchievementWidget, GamePreviewWidget, GameInviteItem, SendGameInviteItem.
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> AchievementRow();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> PreviewItem();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> InviteItem();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> SendInviteItem();
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
