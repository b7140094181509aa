#pragma once
// The element ids of the combat screen "combatvisuals": what the scene controller "CombatVisuals_Controller"
// registers, what its sub-controllers register under it, and what the screen's template binds its controls to.
// One table, so the controller, the sub-controllers, the template and the tests spell every id once. Constants only.
//
//     const std::string full = CombatSceneIds::Full(CombatSceneIds::kFriendlyHealthFill);
//     // "CombatVisuals_Controller.friendly_health_fill"

#include <cstdint>
#include <string>
#include <string_view>

namespace Ruvadi::Combat::Presentation
{

struct CombatSceneIds
{

    static constexpr std::string_view kController = "CombatVisuals_Controller";
    static constexpr std::string_view kScreen = "combatvisuals";

    // World-space anchor of the floating bars; every actor's health sub-controller is "enemy_controller." + actor id,
    // its elements that id plus the health bar's suffixes (".img_health_fill", ".img_shield_fill", ...).
    static constexpr std::string_view kEnemyController = "enemy_controller";
    static constexpr std::string_view kActorPrefix = "enemy_controller.";

    // Position switch
    static constexpr std::string_view kSwapButtonList = "swap_button_list";
    static constexpr std::string_view kRectSwapParent = "rect_swap_parent";
    static constexpr std::string_view kBtnPosSwitchLeft = "btn_pos_switch_left";
    static constexpr std::string_view kBtnPosSwitchRight = "btn_pos_switch_right";
    static constexpr std::string_view kImgSwitchPortraitLeft = "img_character_switch_portrait_left";
    static constexpr std::string_view kImgSwitchPortraitRight = "img_character_switch_portrait_right";
    static constexpr std::string_view kLeftShieldFill = "left_enemy_shield_fill";
    static constexpr std::string_view kLeftHealthFill = "left_enemy_health_fill";
    static constexpr std::string_view kRightShieldFill = "right_enemy_shield_fill";
    static constexpr std::string_view kRightHealthFill = "right_enemy_health_fill";
    static constexpr std::string_view kLeftArrow = "left_rect_left_arrow";
    static constexpr std::string_view kRightArrow = "right_rect_right_arrow";

    // Friendly HUD bars
    static constexpr std::string_view kFriendlyHealthRect = "friendly_health_rect";
    static constexpr std::string_view kFriendlyHealthFill = "friendly_health_fill";
    static constexpr std::string_view kFriendlyShieldFill = "friendly_shield_fill";
    static constexpr std::string_view kFriendlyHealthRedFill = "friendly_health_red_fill";
    static constexpr std::string_view kFriendlyShieldRedFill = "friendly_shield_red_fill";
    static constexpr std::string_view kTxtHealthValue = "txt_health_value";
    static constexpr std::string_view kTxtShieldValue = "txt_shield_value";

    // Action points: bars are sub-controllers "meter_ap.bar_" + bar number (from 0)
    static constexpr std::string_view kMeterAp = "meter_ap";
    static constexpr std::string_view kMeterApBarPrefix = "meter_ap.bar_";
    static constexpr std::string_view kImgApFill = "img_ap_fill";
    static constexpr std::string_view kTextApValue = "text_ap_value";

    // Combo, turn and wave banners
    static constexpr std::string_view kComboParentRect = "combo_parent_rect";
    static constexpr std::string_view kComboCountTxt = "combo_count_txt";
    static constexpr std::string_view kComboDamagePercent = "combo_damage_percent";
    static constexpr std::string_view kTweenComboPopup = "tween_combo_popup";
    static constexpr std::string_view kTurnParentRect = "turn_parent_rect";
    static constexpr std::string_view kTurnTxt = "turn_txt";
    static constexpr std::string_view kWaveInfoRectParent = "waveinfo_rect_parent";
    static constexpr std::string_view kWaveInfoWaveCount = "waveinfo_wave_count";

    // Pause panel, fast forward, the interface's show and hide
    static constexpr std::string_view kPauseMenuWaveCount = "pause_menu_wave_count";
    static constexpr std::string_view kPauseMenuFfScale = "pause_menu_ff_scale";
    static constexpr std::string_view kCombatUiAnimator = "combat_ui_animator";
    static constexpr std::string_view kBtnPausePress = "btn_pause_press";
    static constexpr std::string_view kPauseMenuParent = "pause_menu_parent";
    static constexpr std::string_view kPauseAnimator = "pause_animator";
    static constexpr std::string_view kBtnPausePanelContinue = "btn_pause_panel_continue";
    static constexpr std::string_view kBtnPausePanelQuit = "btn_pause_panel_quit";
    static constexpr std::string_view kBtnFastForwardPress = "btn_fastforward_press";
    static constexpr std::string_view kBtnDebugWin = "btn_debug_win";

    // Animator parameter and notifications of "combat_ui_animator" and "pause_animator"
    static constexpr std::string_view kShowParameter = "Show";
    static constexpr std::string_view kHideCombatUiComplete = "hide_combat_ui_complete";
    static constexpr std::string_view kShowCombatUiComplete = "show_combat_ui_complete";
    // The boolean parameter id the controller clears at construction.
    static constexpr int kAnimatorParameter22 = 22;

    // Procs of the friendly player: pooled icons "proc_list.proc_" + 0 to 4
    static constexpr std::string_view kProcList = "proc_list";
    static constexpr std::string_view kProcIconPrefix = "proc_list.proc_";
    static constexpr std::string_view kRectProcParent = "rect_proc_parent";
    static constexpr std::string_view kImgProcIcon = "img_proc_icon";

    // Buttons (sub-controllers): the basic attacks and two ability buttons of each kind, slots 0 and 1
    static constexpr std::string_view kMeleeButton = "melee_button";
    static constexpr std::string_view kRangedButton = "ranged_button";
    static constexpr std::string_view kAbility01ButtonPrefix = "ab01_button_";
    static constexpr std::string_view kAbility02ButtonPrefix = "ab02_button_";

    // Registered with their defaults only
    static constexpr std::string_view kRectPlayerParent = "rect_player_parent";
    static constexpr std::string_view kPlayerDamageOutput1 = "player_damage_text_damage_output_1";
    static constexpr std::string_view kPlayerDamageOutput2 = "player_damage_text_damage_output_2";
    static constexpr std::string_view kPlayerDamageTweenPopup = "playerdamage_tween_popup";
    static constexpr std::string_view kLeftCharacterHealthBars = "CombatVisuals_Controller.left_character_health_bars";
    static constexpr std::string_view kRightCharacterHealthBars =
        "CombatVisuals_Controller.right_character_health_bars";

    // The controller's full id of one of its elements ("CombatVisuals_Controller." + element).
    [[nodiscard]] static std::string Full(std::string_view element)
    {
        std::string id(kController);
        id += '.';
        id += element;
        return id;
    }

    // The id of an actor's health sub-controller: "enemy_controller." + actor id in decimal.
    [[nodiscard]] static std::string ActorControllerId(std::int32_t actorId)
    {
        std::string id(kActorPrefix);
        id += std::to_string(actorId);
        return id;
    }

    // An ability button's sub-controller id: "ab01_button_" or "ab02_button_" + slot (0 or 1).
    [[nodiscard]] static std::string AbilityButtonId(std::string_view prefix, int slot)
    {
        std::string id(prefix);
        id += std::to_string(slot);
        return id;
    }
};

} // namespace Ruvadi::Combat::Presentation
