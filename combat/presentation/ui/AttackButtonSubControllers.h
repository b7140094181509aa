#pragma once
// The melee and ranged buttons of the combat interface, "melee_button" and "ranged_button" under
// "CombatVisuals_Controller". On the player's turn, unless a tutorial step locks it, a press of the melee button
// sends TapTriggeredEvt and one of the ranged button EvtSecondaryAttack, which the combat input manager turns into
// commands. EvtUpdateBasicAttackButtons makes both portrait buttons interactable or not; SetHighlight marks the
// attack that suits the targeted enemy (animator bool "HasBonus"). A default-interaction tutorial step on a button
// resets the fight's combo when the fight disables combos. They show no energy fill. Elements of the base and
// "<id>.button_animator"; the ranged button also binds "<id>.img_ability1_portrait" for its template. Built once by
// the combat scene controller; main thread only.
//
//     MeleeButtonSubController melee("melee_button", "CombatVisuals_Controller");
//     melee.SetHighlight(true);

#include "combat/presentation/ui/InCombatButtonSubController.h"

#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class AnimatorElement;
}

namespace Ruvadi::Combat::Presentation
{

// What the two basic attack buttons share; each names the event its press sends.
class AttackButtonSubController : public InCombatButtonSubController
{
public:
    static constexpr const char* BONUS_PARAM = "HasBonus";

    ~AttackButtonSubController() override;

    void OnPressAction() final;
    void OnTutorialReady(const Progression::EvtTutorialReady& e) final;
    void OnFingerUp() final {}
    void OnFingerDown() final {}
    void OnUpdateBasicButton(const EvtUpdateBasicAttackButtons& e) final;
    void UpdateFill(float /*value*/) final {}
    void Dispose() final {}
    void SetHighlight(bool active);

    [[nodiscard]] UI::Framework::AnimatorElement& ButtonAnimator() const { return *_animator; }

protected:
    AttackButtonSubController(std::string id, std::string parentControllerId);

    // The press's event, sent once the press is taken.
    virtual void SendPress() const = 0;

private:
    std::shared_ptr<UI::Framework::AnimatorElement> _animator;
    int bonusParamHash = 0;
};

class MeleeButtonSubController final : public AttackButtonSubController
{
public:
    MeleeButtonSubController(std::string id, std::string parentControllerId);

private:
    void SendPress() const override;
};

class RangedButtonSubcontroller final : public AttackButtonSubController
{
public:
    RangedButtonSubcontroller(std::string id, std::string parentControllerId);

    [[nodiscard]] UI::Framework::ImageElement& EquipablePortrait() const { return *_equipablePortrait; }

private:
    void SendPress() const override;

    std::shared_ptr<UI::Framework::ImageElement> _equipablePortrait;
};

} // namespace Ruvadi::Combat::Presentation
