#pragma once
// The character-select screen on the road: the app's observer of the pre-combat screens (LoadoutRoad), printing
//     character select: recommended [{A}, {B}]          (or "character select: loadout [{A}, {B}]")
//     enemy overview: {w} waves, {n} enemies
//     enemy preview: {name} level {level}, {b} faction bonuses     (and "enemy preview closed")
//     difficulty: {GRADE}
//     loadout slot {i} -> {hero}: {status}
//     start combat screen: cost {Free|items}, allies {ok|over limit}, health {ok|low}, go {enabled|disabled}
//     anim kit: {STYLE}
//     combat {ccod}: avatar fighting style {STYLE}
// and the screen script that plays the screen as a player would. Each opening (EvtStartCombatCharacterSelect), once
// the scene has loaded and the start-combat checks have run: with --enemy-preview N it taps the enemy overview's card N
// (the cards in the order shown: top to bottom, left to right), prints the information popup's line once it shows
// (a popup opened otherwise prints it at once) and closes it with its back button; with --loadout A,B it turns the
// recommendation switch off and, for ally slots 0 and 1, presses the slot, the picker's row of the hero (the row whose
// name text is the hero's) and the picker's confirm, waiting for each slot's answer (a hero that sits in the other
// slot, which the picker does not offer, is freed first by putting a spare hero there); with --anim-kit STYLE it
// presses the kit button and then the kit's entry on the popup; then it presses go at the centre of the shown go button
// (printing "start combat screen: go at screen ({X}, {Y})" in screen pixels, origin bottom left, the frame before the
// touch); when the checks leave go disabled it presses back instead ("start combat screen: back at screen ({X}, {Y})").
// Every press is a scripted touch (engine/ui/InputScript.h). A selection under way is a road step (kStep) that keeps
// the run going; a press it cannot make within kGiveUpAfterFrames fails the step and leaves the screen. A component on
// a persistent object, the observer while it lives. Main thread only.
//
//     CharacterSelectRoad::Attach(runtime, options);

#include "app/common/AppOptions.h"
#include "combat/presentation/ui/ILoadoutRoadObserver.h"
#include "core/ChList.h"
#include "engine/Component.h"
#include "engine/Vector2.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
class CombatLoadoutRecommendationsScreenController;
} // namespace Ruvadi::Combat::Presentation

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class CharacterSelectRoad final : public Engine::Component, public Combat::Presentation::ILoadoutRoadObserver
{
public:
    static constexpr std::string_view kStep = "character select";
    static constexpr std::string_view kScreenRoot = "CombatCharacterSelectCanvas";
    static constexpr std::string_view kGoButton = "start_combat";
    static constexpr std::string_view kBackButton = "back_button";
    static constexpr std::string_view kKitButton = "btn_current_animkit";
    static constexpr std::string_view kKitList = "animkit_selection";
    static constexpr std::string_view kRecommendedButton = "recommended_btn";
    static constexpr std::string_view kRecommendationRoot = "RecommendationPanel";
    static constexpr std::string_view kPickerRoot = "SlotPickerPanel";
    static constexpr std::string_view kPickerList = "loadout_selection";
    static constexpr std::string_view kItemButton = "btn_loadout_press";
    static constexpr std::string_view kItemName = "txt_loadout_name";
    static constexpr std::string_view kConfirmButton = "confirm_slot";
    static constexpr std::string_view kEnemyOverviewRoot = "EnemyOverviewPanel";
    static constexpr std::string_view kEnemyPopup = "rect_character_info";
    static constexpr std::string_view kEnemyPopupBack = "btn_back";
    // The id an enemy card's press area ends with.
    static constexpr std::string_view kEnemyCardPress = ".btn_clickarea";
    static constexpr std::int64_t kGiveUpAfterFrames = 600;
    // Frames a press is given to take effect before the script looks again.
    static constexpr std::int64_t kSettleFrames = 5;
    // Frames the slot picker is given to close after a slot's answer.
    static constexpr std::int64_t kPickerClosingFrames = 30;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    // Where the lines go: the app's log by default; a test takes them.
    void SetPrint(std::function<void(const std::string&)> print) { m_print = std::move(print); }

    void OnLoadoutShown(const std::vector<std::string>& heroes, bool recommended) override;
    void OnEnemyOverview(std::int32_t waves, std::int32_t enemies) override;
    void OnEnemyPreview(bool shown, std::string_view name, std::string_view level, std::int32_t bonuses) override;
    void OnDifficulty(std::string_view grade) override;
    void OnLoadoutSlotConfirmed(std::int32_t slot, std::string_view hero, std::string_view status) override;
    void OnStartCombatChecks(const StartCombatChecks& checks) override;
    void OnAnimKitPicked(std::string_view style) override;
    void OnAvatarFightingStyle(std::string_view combatProtoId, std::string_view style) override;

    // The line of a check's result.
    [[nodiscard]] static std::string ChecksLine(const StartCombatChecks& checks);

    void Start() override;
    void LateUpdate() override;

protected:
    void OnDestroy() override;

private:
    enum class Wait
    {
        Idle,          // no selection under way
        ForScene,      // the selection opened: its scene loads
        ForChecks,     // the scene is up: the checks run
        EnemyCard,     // --enemy-preview: the enemy's card is to be pressed
        EnemyPopup,    // the card is pressed: its popup is to show
        EnemyBack,     // the popup shows: its back button is to be pressed
        EnemyClosed,   // the back button is pressed: the popup is to close
        Recommended,   // --loadout: the recommendation switch is to be turned off
        AllySlot,      // --loadout: the next ally slot is to be pressed
        PickerRow,     // the picker is open: the hero's row is to be pressed
        PickerConfirm, // the row is chosen: confirm
        ForConfirmed,  // the slot's answer is awaited
        KitButton,     // the kit popup is to be opened
        KitEntry,      // the popup is open: the kit's entry is to be pressed
        Leave,         // go (or back) is to be pressed
    };

    // What the script waits to do, for the failure's reason.
    [[nodiscard]] static std::string_view WaitName(Wait wait);
    void Print(const std::string& line) const;
    void Advance(Wait next);
    // The point of the kit list's entry of that index, while the popup shows it.
    [[nodiscard]] std::optional<Engine::Vector2> KitEntryPoint(std::size_t index) const;
    // The point of the enemy overview's card of that number (top to bottom, left to right), while it is shown.
    [[nodiscard]] std::optional<Engine::Vector2> EnemyCardPoint(std::size_t index) const;
    // Whether the enemy information popup shows.
    [[nodiscard]] bool EnemyPopupShown() const;
    // The step after the checks (and the enemy preview): the loadout, the kit, or go.
    void AfterChecks();
    // The point of the picker's row that names the hero, while the picker shows it.
    [[nodiscard]] std::optional<Engine::Vector2> PickerRowPoint(const std::string& hero) const;
    // The slot to press and the hero to pick next: the next --loadout slot's hero, or, while that hero sits in the
    // other slot (where the picker does not offer it), a spare unlocked hero for the other slot first.
    void PlanNextEdit();
    // Whether the slot about to be edited holds its wanted hero already in the saved loadout.
    [[nodiscard]] bool AlreadyPlaced() const;
    // Whether the recommendations' switch still waits for answers to the loadout it wrote (it ignores presses then).
    [[nodiscard]] static bool RecommendationsPending();
    [[nodiscard]] static const Combat::Presentation::CombatLoadoutRecommendationsScreenController* Recommendations();
    // The step after the switch or a confirmed slot: the next slot, the kit, or go.
    void NextAfterLoadout();
    void Tap(Engine::Vector2 point);

    std::function<void(const std::string&)> m_print;
    std::optional<std::size_t> m_animKit;      // the --anim-kit style's index in the kit list
    std::vector<std::string> m_loadout;        // --loadout's heroes, by slot
    std::optional<std::size_t> m_enemyPreview; // --enemy-preview's card
    std::optional<std::string> m_previewLine;  // the popup's line, once it has opened; printed once it shows
    bool m_previewClosed = false;              // the popup reported its closing
    std::size_t m_nextSlot = 0;                // the slot the script edits next
    bool m_slotConfirmed = false;              // the edited slot's answer came
    std::int32_t m_editSlot = 0;               // the slot being edited
    std::string m_editHero;                    // the hero being put there
    Wait m_wait = Wait::Idle;
    std::int64_t m_waitFrom = 0;
    std::int64_t m_settlesAt = 0;
    std::optional<StartCombatChecks> m_checks; // the latest since the last go or back (the opening's come first)
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
