#pragma once
// The "recommended" switch of the character-select screen ("Combat_Loadout_Optimization_Controller"). While it is
// on, the loadout overview shows the two unlocked heroes of the highest levels (ties in roster order) and the fight
// uses them, whatever the saved loadout holds; switched off, the overview returns to the saved loadout, and an empty
// saved loadout gets the recommended heroes written into it on the server. The state is kept in the player
// preference "Recommended" (1 or 0; on for a player who never chose). A hero changed by hand, while the switch is
// on, switches it off. Made once by the UI manager; main thread only.
//
// The saved loadout the switch falls back to follows every accepted change of the character loadout, not only
// what it held when the scene loaded; and every answer to the switch's own requests, refusals and transport
// failures included, releases the switch.

#include "combat/presentation/ui/AllyAbilitySlotHelper.h"
#include "combat/presentation/ui/CharacterSlotHelper.h"
#include "combat/presentation/ui/PlayerAbilitySlotHelper.h"
#include "core/ChList.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
class AnimatorElement;
class ButtonElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Combat::Presentation
{

struct EvtUpdateLoadoutSlot;

class CombatLoadoutRecommendationsScreenController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* kId = "Combat_Loadout_Optimization_Controller";
    static constexpr int ALLY_COUNT = 2;
    static constexpr const char* RECOMMENDED_KEY = "Recommended";
    static constexpr const char* recommendedOnParam = "On";

    CombatLoadoutRecommendationsScreenController();
    ~CombatLoadoutRecommendationsScreenController() override;
    CombatLoadoutRecommendationsScreenController(const CombatLoadoutRecommendationsScreenController&) = delete;
    CombatLoadoutRecommendationsScreenController&
    operator=(const CombatLoadoutRecommendationsScreenController&) = delete;

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    [[nodiscard]] bool UseRecommended() const { return _useRecommended; }
    // Stores the state, animates the switch and, when on, shows the recommendation.
    void SetUseRecommended(bool value);
    // The switch button: refused while the switch's own requests wait for answers.
    void Toggle();
    // Reads the saved loadout and the recommendation and sets the switch from the preference.
    void Configure();

    // The unlocked heroes, highest level first, ties in roster order.
    [[nodiscard]] static std::vector<std::string> GetSortedCharactersByLevel();

    [[nodiscard]] const std::vector<std::string>& RecommendedCharacters() const { return _recommendedCharacters; }
    [[nodiscard]] const std::array<std::string, ALLY_COUNT>& CurrentCharacters() const { return _currentCharacters; }
    [[nodiscard]] int LoadoutChangeCalls() const { return _loadoutChangeCalls; }
    [[nodiscard]] UI::Framework::ButtonElement& RecommendedButton() const { return *_recommendedButton; }
    [[nodiscard]] UI::Framework::AnimatorElement& RecommendedAnimator() const { return *recommendedAnimator; }

private:
    void ShowRecommendation() const;
    // Writes the recommendation into the saved loadout; true when a request went out.
    bool RunOptimiser();
    void OnLoadoutSlotUpdated(const EvtUpdateLoadoutSlot& update);
    // Tells the road what the overview shows now.
    void ReportLineUp() const;

    std::shared_ptr<UI::Framework::ButtonElement> _recommendedButton;
    std::shared_ptr<UI::Framework::AnimatorElement> recommendedAnimator;
    int recommendedOnHash = 0;
    bool _useRecommended = false;
    std::vector<std::string> _recommendedCharacters;
    PlayerAbilitySlotHelper _playerAbilitySlotHelper;
    AllyAbilitySlotHelper _allyAbilitySlotHelper;
    CharacterSlotHelper _charSlotHelper;
    std::array<std::string, ALLY_COUNT> _currentCharacters; // empty: no hero in the slot
    int _loadoutChangeCalls = 0;
    std::shared_ptr<CombatLoadoutRecommendationsScreenController*> m_self; // the answers' weak way back
    Ruvadi::Core::ChList _subscriptions;
};

inline constexpr UI::Framework::ControllerRegistrar kCombatLoadoutRecommendationsScreenControllerRow =
    UI::Framework::ControllerRegistrar::Of<CombatLoadoutRecommendationsScreenController>(
        "Ruvadi.Combat.Presentation.CombatLoadoutRecommendationsScreenController");

} // namespace Ruvadi::Combat::Presentation
