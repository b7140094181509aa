#pragma once
// The combat screen's template ("combatvisuals", the scene "CombatVisuals"): its document
// ui/scenes/CombatVisuals.layout under the scene's canvas, with the view controls of "CombatVisuals_Controller" and
// its sub-controllers bound to its nodes. Under "Hud", in drawing order:
//   "btn_fastforward_press", the turn banner "turn_parent_rect" / "turn_txt" and the wave banner
//   "waveinfo_rect_parent" / "waveinfo_wave_count" at the top;
//   "combat_ui", what "combat_ui_animator" shows and hides (its CanvasGroup, 0.25 s each way, then the animator's
//   "show_combat_ui_complete" or "hide_combat_ui_complete"): the position switch "rect_swap_parent" with both
//   buttons, portraits, fills and arrows, the proc icons "proc_list" (rows ui/combat/HudProcIcon.layout), the
//   action points "meter_ap" (rows ui/combat/HudApBar.layout, each bar's "apMeterAnimator" dimming it on
//   "Deactivate" and "ImmediateInactive"), "img_ap_fill", "text_ap_value", the friendly bars "friendly_health_rect"
//   (health in hudHealth over its red trail, shield, their texts) and the six buttons, per hero its two ability
//   buttons with the basic attacks in the middle ("ab01_button_0", "ab02_button_0", "melee_button",
//   "ranged_button", "ab01_button_1", "ab02_button_1"; each ui/combat/HudButton.layout; the two attacks'
//   "button_animator" shows their bonus mark "boosted_rect" while "HasBonus" is set, each its attack's picture
//   "img_attack_melee" or "img_attack_ranged" in place of the abilities' icon "img_char_portrait", and only the
//   ranged one its weapon "img_attack_weapon" in the corner of the abilities' "img_ability1_portrait", which
//   nothing drives on an attack button and no view shows); the combo popup "combo_parent_rect" with its tween
//   "tween_combo_popup"; "pause_menu_parent" with the pause button and the panel that "pause_animator" opens (continue,
//   quit, the wave count and the speed).
// The floating bars' control "enemy_controller" sits on the document's root and copies the enemy and player
// floating templates over each combatant; each copy is told to the road's HUD hook. Main thread only.

#include "engine/Vector3.h"

#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class CombatVisualsView
{
public:
    static constexpr const char* kDocument = "ui/scenes/CombatVisuals.layout";
    static constexpr const char* kButtonDocument = "ui/combat/HudButton.layout";
    static constexpr const char* kApBarDocument = "ui/combat/HudApBar.layout";
    static constexpr const char* kProcIconDocument = "ui/combat/HudProcIcon.layout";
    static constexpr const char* kSceneName = "CombatVisuals";
    // How long the interface takes to show or hide, and the pause panel to open or close, in game seconds.
    static constexpr float kTransitionSeconds = 0.25f;
    // The floating bars over a combatant, in the board's metres: just above the head of the avatar (about 1.8 m
    // tall) and of the taller enemy figures, the template's 420 x 160 units drawn 1.26 m wide.
    static constexpr Engine::Vector3 kEnemyBarsOffset{0.0f, 2.35f, 0.0f};
    static constexpr Engine::Vector3 kPlayerBarsOffset{0.0f, 2.1f, 0.0f};
    static constexpr Engine::Vector3 kBarsScale{0.003f, 0.003f, 0.003f};
    // The name of the interface animator's parameter whose id (the name's hash) is 22.
    static constexpr const char* kParameter22 = "SYagE2";
    // The alpha of an action-point bar that is spent.
    static constexpr float kSpentBarAlpha = 0.25f;

    // The stand-in scene's decorating builder: binds the document that the scene has built; returns it.
    static Engine::GameObject* Build(Engine::Runtime& runtime, Engine::GameObject& document);
};

} // namespace Ruvadi::App
