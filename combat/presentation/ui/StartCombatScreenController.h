#pragma once
// The start-combat part of the character-select screen ("combatcharacterselect"): it decides whether the player may
// start the fight. Each opening (EvtStartCombatCharacterSelect) runs three checks: both ally slots within their daily
// combat use limits, the encounter's cost affordable (a campaign or a source without a cost box is free), and the
// avatar's health left at least MinHealthPctToBeginCombat percent of its total. Go is interactable exactly when all
// three hold, and "start_combat_disabled_rect" shows exactly when it is not; a failed health check opens the
// consumables popup for "PlayerAvatar", whose use (EvtConsumableUsed) re-runs that check. A hero placed in a slot
// (EvtUpdateLoadoutSlot of the character loadout) re-runs the ally check over both slots. Go hands the line-up to
// the combat visuals manager and runs the opening's callback; back ends the map interaction, leaves character
// select and pops the screen. Once the screen's scene has loaded (EvtCombatCharacterSelectSceneLoaded) the loading
// screen that covered the load is hidden. After go or back, both are ignored until the next opening (the navigation
// latch). The system back key counts only while this screen is current and no player experience runs. After each check
// the road's hook hears the result (LoadoutRoad). The opening also hands the fly-in (the tween element
// "char_select_fly_in") the number of panels of the line-up, the avatar and each filled ally slot, and the loaded
// scene plays it (reset, set up for that count, started).
//
// Element ids, all under "Start_Combat_Screen_Controller": texts "cost_override_text" ("Free"), "cost_title_text"
// ("Cost: "); images "img_cost_plate", "img_go_plate"; rects "start_combat_rect", "start_combat_disabled_rect";
// buttons "start_combat", "back_button"; the cost view "combat"; the tween "char_select_fly_in".
//
// Made once by the UI manager from the app's controller table (kStartCombatScreenControllerRow). Main thread only.

#include "combat/presentation/ui/CharacterSlotHelper.h"
#include "combat/presentation/ui/ICombatCostView.h"
#include "core/ChList.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::Core
{
class LogGroup;
}
namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class RectElement;
class TextElement;
class TweenElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Combat::Presentation
{

struct EvtStartCombatCharacterSelect;
struct EvtUpdateLoadoutSlot;

class StartCombatScreenController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* _controllerId = "Start_Combat_Screen_Controller";
    static constexpr const char* kScreenId = "combatcharacterselect";
    static constexpr const char* kFlyInElement = "char_select_fly_in";
    static constexpr const char* kPlayerAvatar = "PlayerAvatar";
    static constexpr const char* kFreeText = "Free";
    static constexpr const char* kCostTitle = "Cost: ";

    StartCombatScreenController();
    ~StartCombatScreenController() override;
    StartCombatScreenController(const StartCombatScreenController&) = delete;
    StartCombatScreenController& operator=(const StartCombatScreenController&) = delete;

    // "ui.start_combat_screen_controller", from Error.
    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    void CheckAllStartCombatPrerequisites(const EvtStartCombatCharacterSelect& evt);
    [[nodiscard]] bool CheckAlliesFromLoadout() const;
    [[nodiscard]] static bool CheckCharacterUseLimit(const std::string& characterId);
    [[nodiscard]] bool CheckCombatCost();
    [[nodiscard]] static bool CheckPlayerHealth();
    void SetGoButtonStatus();
    void CheckEnterCombatFromLoadoutChange(const EvtUpdateLoadoutSlot& evt);
    void CheckEnterCombatFromConsumable();
    void OnStartCombatClicked();
    void OnBackButton();
    void OnSystemBackPressed();
    void MakeCombatFree();

    [[nodiscard]] bool AffordCost() const { return _affordCost; }
    [[nodiscard]] bool PlayerHasEnoughHealth() const { return _playerHasEnoughHealth; }
    [[nodiscard]] bool AllyUseLimits() const { return _allyUseLimits; }
    [[nodiscard]] bool NavigationSelected() const { return _navigationSelected; }
    [[nodiscard]] bool GoEnabled() const { return _allyUseLimits && _affordCost && _playerHasEnoughHealth; }

    [[nodiscard]] UI::Framework::TextElement& CostOverrideText() const { return *_costOverrideText; }
    [[nodiscard]] UI::Framework::TextElement& CostTitleText() const { return *_costTitleText; }
    [[nodiscard]] UI::Framework::ButtonElement& GoButton() const { return *_goButton; }
    [[nodiscard]] UI::Framework::RectElement& GoButtonDisabledRect() const { return *_goButtonDisabledRect; }
    [[nodiscard]] UI::Framework::ButtonElement& BackButton() const { return *_backButton; }
    [[nodiscard]] UI::Framework::TweenElement& FlyIn() const { return *m_flyIn; }

private:
    // The fly-in of the line-up's panels, once the screen's scene has loaded.
    void PlayFlyIn();
    void ReportChecks() const;

    std::shared_ptr<UI::Framework::TextElement> _costOverrideText;
    std::shared_ptr<UI::Framework::TextElement> _costTitleText;
    std::shared_ptr<UI::Framework::ImageElement> _costPlate;
    const UI::Framework::ColorConfig* _colorConfig = nullptr; // the UI manager's, which outlives the controller
    std::unique_ptr<ICombatCostView> _costSubController;
    std::shared_ptr<UI::Framework::RectElement> _goRect;
    std::shared_ptr<UI::Framework::ButtonElement> _goButton;
    std::shared_ptr<UI::Framework::RectElement> _goButtonRect;
    std::shared_ptr<UI::Framework::RectElement> _goButtonDisabledRect;
    std::shared_ptr<UI::Framework::ImageElement> _goButtonPlate;
    std::shared_ptr<UI::Framework::ButtonElement> _backButton;
    std::shared_ptr<UI::Framework::TweenElement> m_flyIn;
    CharacterSlotHelper _characterSlotHelper;
    std::function<void()> _onCharactersSelected;
    std::vector<std::string> m_costItems; // the shown box's items for the road, empty when free
    bool _affordCost = true;
    bool _playerHasEnoughHealth = true;
    bool _allyUseLimits = true;
    bool _navigationSelected = false;
    Ruvadi::Core::ChList _chList;
};

inline constexpr UI::Framework::ControllerRegistrar kStartCombatScreenControllerRow =
    UI::Framework::ControllerRegistrar::Of<StartCombatScreenController>(
        "Ruvadi.Combat.Presentation.StartCombatScreenController");

} // namespace Ruvadi::Combat::Presentation
