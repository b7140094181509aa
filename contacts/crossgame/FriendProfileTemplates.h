#pragma once
// The friend profile's templates, each built from its layout document under "ui/crossgame/" in the content (keys
// without ".json"), its fields bound by node path and its texts' keys set: the profile (an entry screen with its
// framework parts), its settings screen and the nickname modal. A document that cannot be read or bound makes an
// inactive stand-in without the controller (one error names the screen). Main thread only.
//
//     auto* settings = MakeFrom<FriendProfileSettingGuiController>(runtime, FriendProfileTemplates::Settings().get(),
//                                                                  modalParent);

#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class ObjectTemplate;
}

namespace Corvane::Platform::CrossGameSocial::Internal
{

struct FriendProfileTemplates
{
    FriendProfileTemplates() = delete;

    static constexpr std::string_view kFriendProfileLayout = "ui/crossgame/CvxFriendProfile.layout";
    // The profile's body, which scrolls under its header.
    static constexpr std::string_view kBodyPath = "Profile/Scroll/Body";
    static constexpr std::string_view kSettingsLayout = "ui/crossgame/CvxFriendProfileSettings.layout";

    // The fixed texts of the profile.
    static constexpr std::string_view kTitleKey = "friend_profile_title";
    static constexpr std::string_view kCloseKey = "friend_profile_close";
    static constexpr std::string_view kSettingsKey = "friend_profile_settings_button";
    static constexpr std::string_view kGamesTitleKey = "friend_profile_games_title";
    static constexpr std::string_view kSendInvitesTitleKey = "send_corvane_game_invites_title";
    static constexpr std::string_view kDismissSendInvitesKey = "corvane_game_invites_dismiss";
    static constexpr std::string_view kChangeNicknameModalLayout = "ui/crossgame/CvxChangeNicknameModal.layout";

    // Root: FriendCorvaneProfileGuiController (with the entry screen's parts, the app-link manager and the switch-app
    // confirmation); its widgets are the own profile's (MyCorvaneProfileTemplates::BindProfileWidgets) and the games
    // to invite the friend to.
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> FriendProfile();
    // Roots carry FriendProfileSettingGuiController and ChangeNicknameModalController.
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> Settings();
    [[nodiscard]] static std::shared_ptr<Ruvadi::Engine::ObjectTemplate> ChangeNicknameModal();
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
