#pragma once
// The character-select screen's template ("combatcharacterselect", the scene "CombatCharacterSelect"): its document
// ui/scenes/CombatCharacterSelect.layout under the scene's canvas, with the view controls of the screen's
// controllers bound to its nodes. Under "Content", in drawing order:
//   "Header"             the back button "back_button" and "header_txt";
//   "EnemyOverviewPanel" placeholder of the enemy overview (a panel document of CombatLoadoutPanels());
//   "DifficultyPanel"    placeholder of the difficulty slider;
//   "AvatarPanel"        the avatar's model controls "playeravatar_loader" and "character_loader" and the kit
//                        button "btn_current_animkit" ("Player_Avatar_Screen_Controller");
//   "RecommendationPanel" placeholder of the recommendation switch;
//   "LoadoutOverview"    the ally slots "ally1", "ally2" with their ability slots "player_ability1",
//                        "ally1_ability", "player_ability2", "ally2_ability" ("Combat_View_Loadout_Controller"),
//                        each a loadout item (ui/combat/LoadoutItem.layout, BindLoadoutItem);
//   "StartCombatPanel"   the cost line ("img_cost_plate", "cost_title_text", "cost_override_text", the cost items
//                        "cost_items") and the go button "start_combat" in "start_combat_rect" with its disabled
//                        plate "start_combat_disabled_rect" ("Start_Combat_Screen_Controller");
//   "rect_parent"        the full loadout panel with its back button "loadout_back", hidden;
//   "SlotPickerPanel"    placeholder of the slot picker, over the screen;
//   "rect_parent_popup"  the kit popup with the kit list "animkit_selection" (rows ui/combat/AnimKitItem.layout)
//                        and "btn_popup_close", hidden.
// A placeholder receives its panel document and the panel's own binding from CombatLoadoutPanels(). A document
// without a node the view names goes on without that control, with one error naming the node. Main thread only.

#include <span>
#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

// A panel the screen's other controllers put into a placeholder of the template.
struct CharacterSelectPanel
{
    std::string_view Placeholder; // the node under "Content" it is built into
    std::string_view Document;    // its layout document's key ("ui/combat/NAME.layout")
    // Binds the panel's view controls once its document is built (none: the document alone).
    void (*Bind)(Engine::Runtime& runtime, Engine::GameObject& panel);
};

// The panels of the slot picker, the recommendations, the enemy overview and the difficulty slider, in building
// order (standin/CombatLoadoutPanels.cpp).
[[nodiscard]] std::span<const CharacterSelectPanel> CombatLoadoutPanels();

class CombatCharacterSelectView
{
public:
    static constexpr const char* kDocument = "ui/scenes/CombatCharacterSelect.layout";
    static constexpr const char* kItemDocument = "ui/combat/LoadoutItem.layout";
    static constexpr const char* kAnimKitItemDocument = "ui/combat/AnimKitItem.layout";
    static constexpr const char* kSceneName = "CombatCharacterSelect";
    // The object the screen's nodes stand under, the document's root's child.
    static constexpr const char* kContent = "Content";

    // The stand-in scene's decorating builder: binds the document that the scene has built and builds the panels
    // into their placeholders; returns the document.
    static Engine::GameObject* Build(Engine::Runtime& runtime, Engine::GameObject& document);

    // Builds a loadout item's document under the node and binds its view controls to the item's elements
    // ("<controllerId>.<itemId>.<suffix>"); returns the item's root, null (logged) when the document does not load.
    static Engine::GameObject* BindLoadoutItem(Engine::Runtime& runtime, Engine::GameObject& node,
                                               std::string_view controllerId, std::string_view itemId);
};

} // namespace Ruvadi::App
