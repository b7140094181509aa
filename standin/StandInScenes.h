#pragma once
// The game's scenes and popup templates that no subsystem builds yet, so that the UI manager has something to show.
// The scenes "Map", "Store" (its whole screen, Economy::Store::StoreScreenView), "Vault" (its whole screen,
// Economy::Vault::VaultScreenView), "Roster", the two screens
// without content yet, "MissionStatus" and "StoryArchive" (PlaceholderScreensView), and the plain canvases of a fight's
// screens until they are drawn, "CombatCharacterSelect" and "CombatVisuals", and the rift rescue's heads-up display
// "RiftRescueHud" (Activities::RiftRescue::UI::RiftRescueView, the screen "heroics"), the inbox's "Inbox"
// (Social::Inbox::InboxScreenView), the friends screens' "FriendsList" and "AddFriend"
// (Social::Friends::FriendsScreensView), and in development builds the developer sandbox's "Sandbox"
// (UI::Screens::Sandbox::SandboxView, with the pictures it names): each a root object with a default scene root
// (authored inactive, as the built-in scenes are) holding its layout document ("ui/scenes/NAME.layout": the screen's
// own colour and name; the roster's is its whole screen, UI::Screens::RosterScreenView), and addressable as
// "scene_NAME" for the scene manager's loads. The map also shows its screens (Map::Screens::MapScreensView: the top bar
// and its panels and the hub over the map, the key panel (KeyPanelView) over them, the villain spawn overview and the
// loading spinner on top), whose view controls its UI scene root registers. What the game's libraries add to one of
// these scenes through Boot::BuiltInScenes::AddContent is built under its root first (the map adds its scene objects to
// "Map" so). A run without a content folder builds the roots and that content alone; a document that is missing or
// damaged leaves its scene without it, with one error naming the file. The shared screens' popup templates are
// registered here too: the reward overview's "prefab_reward" (UI::Screens::RewardOverviewView) and "prefab_popup",
// "prefab_prompt" (UI::Screens::PopupTemplates), and the settings screen's scene "Settings"
// (UI::Screens::SettingsView). Registered by a boot method before the engine loads its first scene. Main thread only.

#include "activities/riftrescue/ui/RiftRescueView.h"
#include "avatar/ui/CharacterInfoView.h"
#include "economy/store/StoreScreenView.h"
#include "economy/vault/VaultScreenView.h"
#include "social/friends/FriendsScreensView.h"
#include "social/inbox/InboxScreenView.h"
#include "social/profile/PlayerProfileView.h"
#include "standin/CombatCharacterSelectView.h"
#include "standin/CombatVisualsView.h"
#include "standin/KeyPanelView.h"
#include "standin/MissionsView.h"
#include "standin/PlaceholderScreensView.h"
#include "standin/TrainingView.h"
#include "ui/screens/templates/RosterScreenView.h"

#include <array>
#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class StandInScenes
{
public:
    struct SceneRow
    {
        std::string_view Name;     // the scene, as a screen template names it
        std::string_view Document; // its layout document's key in the content folder
        // What the scene shows besides its document, built under the document's root; the scene's root then
        // registers the view controls of the scene (a UI scene root). None: the document alone.
        Engine::GameObject* (*Decorate)(Engine::Runtime&, Engine::GameObject& document);
    };
    // The map's screens and the key panel under the map's document, in drawing order; null when the key panel
    // does not build (each document that builds stays).
    static Engine::GameObject* BuildMapScreens(Engine::Runtime& runtime, Engine::GameObject& document);

    static constexpr std::array<SceneRow, 16> kScenes = {{
        {"Map", "ui/scenes/Map.layout", &BuildMapScreens},
        {"Store", Economy::Store::StoreScreenView::kDocument, &Economy::Store::StoreScreenView::Build},
        {"Vault", "ui/scenes/Vault.layout", &Economy::Vault::VaultScreenView::Build},
        {"Roster", "ui/scenes/Roster.layout", &UI::Screens::RosterScreenView::Build},
        {"MissionStatus", "ui/scenes/MissionStatus.layout", &PlaceholderScreensView::BuildMissionStatus},
        {"StoryArchive", "ui/scenes/StoryArchive.layout", &PlaceholderScreensView::BuildStoryArchive},
        {"CombatCharacterSelect", CombatCharacterSelectView::kDocument, &CombatCharacterSelectView::Build},
        {"CombatVisuals", CombatVisualsView::kDocument, &CombatVisualsView::Build},
        {"CharacterInfo", "ui/scenes/CharacterInfo.layout", &Avatar::UI::CharacterInfoView::Build},
        {MissionsView::kSceneName, "ui/scenes/Missions.layout", &MissionsView::Build},
        {Activities::RiftRescue::UI::RiftRescueView::kSceneName, Activities::RiftRescue::UI::RiftRescueView::kDocument,
         &Activities::RiftRescue::UI::RiftRescueView::Build},
        {"Training", TrainingView::kDocument, &TrainingView::Build},
        {Social::Profile::PlayerProfileView::kScene, Social::Profile::PlayerProfileView::kDocument,
         &Social::Profile::PlayerProfileView::Build},
        {"Inbox", Social::Inbox::InboxScreenView::kDocument, &Social::Inbox::InboxScreenView::Build},
        {Social::Friends::FriendsScreensView::kListScene, Social::Friends::FriendsScreensView::kListDocument,
         &Social::Friends::FriendsScreensView::BuildFriendsList},
        {Social::Friends::FriendsScreensView::kAddScene, Social::Friends::FriendsScreensView::kAddDocument,
         &Social::Friends::FriendsScreensView::BuildAddFriend},
    }};

    // The pictures of the fake store's catalogue ("image_id" of its SKUs), each the PNG file of its name in the
    // content folder, which the store's artwork map names by the same id.
    static constexpr std::array<std::string_view, 4> kStorePictures = {"store_sku_small", "store_sku_starter",
                                                                       "store_sku_free", "store_sku_blocked"};

    // Pictures the screens name by key (the warnings' alert icon, the placeholder screens' back button and backdrop,
    // a locked control's icon for the player message, the fixture factions' icons and the portraits of the fixture
    // fights' enemies, the profile's pencil icon of its edit buttons, the plain white picture that filled bars are cut
    // from, the icon of each hero skill the incident overview shows, the incident hero carousel's card art: its
    // frame, its picture mask and the gradient under its texts, and the vault icons of credits and gems the heroic
    // choice's cost boxes show), each a sprite of the PNG file of its name in the content folder.
    static constexpr std::array<std::string_view, 29> kSprites = {"ui_alert_icon_header",
                                                                  "vs_ui_backbutton",
                                                                  "ui_icon_locked",
                                                                  "ui_placeholder_backdrop",
                                                                  "UI_Icon_Wardens_Faction",
                                                                  "UI_Icon_Umbra_Faction",
                                                                  "UI_Portrait_Thug",
                                                                  "UI_Portrait_Bruiser",
                                                                  "UI_Portrait_Vexa",
                                                                  "UI_Portrait_Torrin",
                                                                  "ui_fill_white",
                                                                  "vs_ui_icon_CST_AGILITY",
                                                                  "vs_ui_icon_CST_BIOCHEM",
                                                                  "vs_ui_icon_CST_DURABILITY",
                                                                  "vs_ui_icon_CST_ESPIONAGE",
                                                                  "vs_ui_icon_CST_HEALING",
                                                                  "vs_ui_icon_CST_INVESTIGATION",
                                                                  "vs_ui_icon_CST_MIGHT",
                                                                  "vs_ui_icon_CST_MYSTIC",
                                                                  "vs_ui_icon_CST_PRECISION",
                                                                  "vs_ui_icon_CST_PSIONICS",
                                                                  "vs_ui_icon_CST_STEALTH",
                                                                  "vs_ui_icon_CST_TECH",
                                                                  "ui_prfl_pencil_icon",
                                                                  "ui_inci_selected_card",
                                                                  "ui_inci_selected_card_char_mask",
                                                                  "ui_inci_selected_card_gradient",
                                                                  "UI_Icon_VaultItem_Credits",
                                                                  "UI_Icon_VaultItem_Gems"};

    // The boot method: registers into the locator's runtime (none in a boot without an engine).
    static void RegisterOnBoot();
    static void Register(Engine::Runtime& runtime);
};

} // namespace Ruvadi::App
