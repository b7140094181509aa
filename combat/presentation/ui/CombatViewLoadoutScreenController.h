#pragma once
// The loadout overview of the character-select screen: two ally slots ("ally1", "ally2"), each with the hero the
// player's character loadout holds and that hero's two ability slots ("player_ability{k}" for ability slot 0,
// "ally{k}_ability" for ability slot 1). Tapping an ally slot opens the slot picker for heroes
// (EvtConfigureCombatLoadoutSlotScreen) without the heroes already placed and, in recommended mode, without the two
// recommended ones. It redraws from the helpers' slot events, the recommendation toggle and the recommendations'
// slot updates (EvtUpdateSlot, EvtUpdateSlotToUnassigned), keeps the line-up of the fight current
// (CharacterDataHelper) and announces each change (EvtCharacterDataUpdated). It serves the deep link
// "action" = "OPEN_COMBAT_LOADOUT" with "id": an encounter of kind combat (RefEncoCombat) whose id is at most
// kMaxDeepLinkIdLength characters opens its character-select screen through the encounter manager; another kind is
// refused with a warning, as is a longer id (an id without a template is the encounter manager's refusal). The
// resolution pushes "map" for a spawn's encounter and "homescreen" otherwise; a resolution of kind none is logged as
// an error and pushes "map". Closing "combatcharacterselect" flushes the player preferences.
//
// Element ids, all under "Combat_View_Loadout_Controller": the six loadout items above, "btn_combat_stats_press"
// (hidden), "loadout_back", "header_txt", "rect_parent" (hidden), "start_combat_rect".
//
// Made once by the UI manager from the app's controller table (kCombatViewLoadoutScreenControllerRow). Main thread
// only.

#include "combat/presentation/ui/AbilitySlotHelper.h"
#include "combat/presentation/ui/CharacterSlotHelper.h"
#include "combat/presentation/ui/LoadoutItemSubController.h"
#include "combat/presentation/ui/UISlotType.h"
#include "core/ChList.h"
#include "core/FilterControl.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Core
{
class LogGroup;
}
namespace Ruvadi::UI::Framework
{
class ButtonElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Combat::Presentation
{

struct EvtEncounterResolved;
struct EvtRecommendationToggled;
struct EvtUpdateLoadoutSlot;

class CombatViewLoadoutScreenController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* CONTROLLER_ID = "Combat_View_Loadout_Controller";
    static constexpr int ALLY_COUNT = 2;
    static constexpr const char* kDeepLinkAction = "OPEN_COMBAT_LOADOUT";
    static constexpr std::size_t kMaxDeepLinkIdLength = 256;
    static constexpr const char* kScreenId = "combatcharacterselect";
    static constexpr const char* kCombatStatsHeader = "Combat Stats";

    // The two ability widgets of one ally slot, by ability slot (0: PlayerAbilitySubController, 1: the other).
    struct AbilitySubControllers
    {
        std::shared_ptr<LoadoutItemSubController> PlayerAbilitySubController;
        std::shared_ptr<LoadoutItemSubController> AllyAbilitySubController;
        [[nodiscard]] LoadoutItemSubController* operator[](std::int32_t abilitySlot) const;
    };

    CombatViewLoadoutScreenController();
    ~CombatViewLoadoutScreenController() override;
    CombatViewLoadoutScreenController(const CombatViewLoadoutScreenController&) = delete;
    CombatViewLoadoutScreenController& operator=(const CombatViewLoadoutScreenController&) = delete;

    // "ui.combat_view_loadout_screen_controller", from Error.
    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    void Refresh();
    void OnLoadoutSlotChanged(const EvtUpdateLoadoutSlot& evt);
    void DrawAllySlotFromLoadout(std::int32_t slot);
    void DrawHeroSlot(LoadoutSlotData data);
    void DrawEmptyAllySlot(std::int32_t slot);
    void OnRecommendationToggled(const EvtRecommendationToggled& evt);
    void RedrawWholeLoadout();
    void EditAllySlot(std::int32_t slot);
    void ShowCombatStats();
    void OnNavigation(const std::map<std::string, std::string>& parameters);
    void OnEncounterResolved(const EvtEncounterResolved& resolved);

    [[nodiscard]] LoadoutItemSubController& Ally(std::int32_t slot) const;
    [[nodiscard]] const AbilitySubControllers& AllyAbilities(std::int32_t slot) const;
    [[nodiscard]] const std::optional<std::string>& AllyAbilityOwner(std::int32_t slot) const;
    [[nodiscard]] bool UseRecommended() const { return _useRecommended; }
    [[nodiscard]] const Ruvadi::Core::FilterControl& CharacterFilter() const { return *_filterCharacters; }
    [[nodiscard]] UI::Framework::RectElement& FullLoadoutParent() const { return *_fullLoadoutParent; }
    [[nodiscard]] UI::Framework::TextElement& HeaderText() const { return *_headerTxt; }
    [[nodiscard]] UI::Framework::ButtonElement& CombatStatsButton() const { return *_goToCombatStatsBtn; }
    [[nodiscard]] UI::Framework::ButtonElement& FullLoadoutBackButton() const { return *_fullLoadoutBtn; }

private:
    void SetCurrentCharacter() const;

    std::array<std::shared_ptr<LoadoutItemSubController>, ALLY_COUNT> _allySubControllers;
    std::array<AbilitySubControllers, ALLY_COUNT> _allyAbilitySubControllers;
    std::array<std::optional<std::string>, ALLY_COUNT> _allyAbilityOwners;
    std::shared_ptr<UI::Framework::ButtonElement> _goToCombatStatsBtn;
    std::shared_ptr<UI::Framework::ButtonElement> _fullLoadoutBtn;
    std::shared_ptr<UI::Framework::TextElement> _headerTxt;
    std::shared_ptr<UI::Framework::RectElement> _fullLoadoutParent;
    std::shared_ptr<UI::Framework::RectElement> _goButtonRect;
    std::shared_ptr<Ruvadi::Core::FilterControl> _filterCharacters = std::make_shared<Ruvadi::Core::FilterControl>();
    std::shared_ptr<Ruvadi::Core::FilterControl> _filterAbility = std::make_shared<Ruvadi::Core::FilterControl>();
    std::shared_ptr<Ruvadi::Core::FilterControl> _filterEquipment = std::make_shared<Ruvadi::Core::FilterControl>();
    AbilitySlotHelper _abilitySlotHelper;
    std::shared_ptr<CharacterSlotHelper> _charSlotHelper = std::make_shared<CharacterSlotHelper>();
    bool _useRecommended = false;
    Ruvadi::Core::ChList _chList;
};

inline constexpr UI::Framework::ControllerRegistrar kCombatViewLoadoutScreenControllerRow =
    UI::Framework::ControllerRegistrar::Of<CombatViewLoadoutScreenController>(
        "Ruvadi.Combat.Presentation.CombatViewLoadoutScreenController");

} // namespace Ruvadi::Combat::Presentation
