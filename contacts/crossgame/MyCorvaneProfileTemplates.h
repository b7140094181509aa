#pragma once
// The own profile's screen template and the item templates of the game lists, each from its layout document under
// "ui/crossgame/" (the app's content folder): the screen (name, stats, game rows, incoming invites, previews, the
// close and settings controls), a game row, a preview, an incoming invite and a game to invite a friend to (the
// friend profile uses the last). Main thread only.
//
//     auto* screen = MakeFrom<MyCorvaneProfileGuiController>(runtime, MyCorvaneProfileTemplates::Screen().get(),
//     &parent);

#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/CrossGameScreenTemplates.h"
#include "contacts/crossgame/LocalizedText.h"
#include "engine/WeakRef.h"
#include "engine/ui/Text.h" // for LocalizedText's weak reference to its text

#include <memory>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class ObjectTemplate;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::GuiFrameworkCommon
{
class DynamicHeightController;
}

namespace Corvane::Platform::CrossGameSocial::Internal
{

class AppLinkManager;
class NameDisplay;
class PlayerProfileWidgets;

struct MyCorvaneProfileTemplates
{
    MyCorvaneProfileTemplates() = delete;

    static constexpr std::string_view kScreenLayout = "ui/crossgame/CvxMyProfile.layout";
    static constexpr std::string_view kAchievementRowLayout = "ui/crossgame/CvxGameAchievementRow.layout";
    static constexpr std::string_view kPreviewItemLayout = "ui/crossgame/CvxGamePreviewItem.layout";
    static constexpr std::string_view kInviteItemLayout = "ui/crossgame/CvxGameInviteItem.layout";
    // The own profile's body, which scrolls under its header.
    static constexpr std::string_view kBodyPath = "Profile/Scroll/Body";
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

    // The widgets both profiles show, bound under the body node of a profile's document: the name display
    // ("Name/Username", "Name/Nickname"), the stats ("Stats/Distance", "Stats/ActiveSince", each "Value" and
    // "Label"), the game rows ("Games/Title", "Games/Rows") and the previews ("Previews/Title", "Previews/Items"),
    // gathered by PlayerProfileWidgets on the body, and the body's height controller; the game rows' title shows
    // gamesTitleKey. All null when a node is missing (the nodes' binding has failed then).
    struct ProfileWidgetsBinding
    {
        NameDisplay* Name = nullptr;
        PlayerProfileWidgets* Widgets = nullptr;
        GuiFrameworkCommon::DynamicHeightController* Height = nullptr;
    };
    [[nodiscard]] static ProfileWidgetsBinding BindProfileWidgets(ScreenNodes& node, std::string_view bodyPath,
                                                                  std::string_view gamesTitleKey = kGamesTitleKey);
    // What both profiles' roots carry and their headers show, bound the same way: the entry screen's parts, the
    // app-link manager with its switch-app confirmation (AddAppLinks), and the labels of the header's title
    // ("Profile/Header/Title") and of its close and settings controls, bound to the screen's Close and OpenSettings.
    struct ProfileFrame
    {
        EntryScreenParts Parts;
        AppLinkManager* Links = nullptr;
        std::vector<Ruvadi::Engine::WeakRef<LocalizedText>> Labels;
    };
    template <typename S>
    [[nodiscard]] static ProfileFrame BindProfileFrame(ScreenNodes& node, S& screen, Ruvadi::Engine::GameObject& root,
                                                       std::string_view titleKey, std::string_view closeKey,
                                                       std::string_view settingsKey)
    {
        ProfileFrame frame{.Parts = EntryScreenParts::AddTo(root), .Links = AddAppLinks(root), .Labels = {}};
        frame.Labels.push_back(Ruvadi::Engine::MakeWeakRef(node.Text("Profile/Header/Title", titleKey)));
        frame.Labels.push_back(
            Ruvadi::Engine::MakeWeakRef(node.Button<S>("Profile/Header/Close", closeKey, screen, &S::Close)));
        frame.Labels.push_back(Ruvadi::Engine::MakeWeakRef(
            node.Button<S>("Profile/Header/Settings", settingsKey, screen, &S::OpenSettings)));
        return frame;
    }
    // The app-link manager of a profile's root, with the switch-app confirmation it opens.
    [[nodiscard]] static AppLinkManager* AddAppLinks(Ruvadi::Engine::GameObject& root);
    // A height controller on the object, sizing its rect to its own layout group; none without an object.
    [[nodiscard]] static GuiFrameworkCommon::DynamicHeightController* HeightOf(Ruvadi::Engine::GameObject* object);
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
