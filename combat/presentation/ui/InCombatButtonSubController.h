#pragma once
// The base of every button of the combat interface (the character ability buttons and the melee and ranged
// buttons): the whole button, the energy fill behind the portrait and the energy bar, the ready marker, and one
// portrait button whose click, finger-down and finger-up reach the virtual press operations. A tutorial step that
// targets another control locks the press (a press-and-hold step locks every button's press, the targeted one
// too); the step's resolution, or the default interaction on this button, unlocks it. Elements under the parent
// controller, ids "<id>.rect_swap_parent", "<id>.rect_ability_fill_parent", "<id>.rect_ability_parent",
// "<id>.img_portrait_bg_fill", "<id>.img_ability_fill" and "<id>.btn_ability1_portrait". Built once by the combat
// scene controller and reused by every fight; main thread only.
//
//     class MeleeButtonSubController final : public InCombatButtonSubController { ... };
//     button.UpdateFill(0.5f);   // half charged
//     button.UpdateFill(1.0f);   // ready: the fills empty and the ready marker shows

#include "core/ChList.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <memory>
#include <string>

namespace Ruvadi::Progression
{
struct EvtDefaultInteractionTutorialResolve;
struct EvtTutorialReady;
struct EvtTutorialResolved;
} // namespace Ruvadi::Progression

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class RectElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Combat::Presentation
{

class CombatRunner;
struct EvtUpdateBasicAttackButtons;

class InCombatButtonSubController : public UI::Framework::BaseSubController
{
public:
    ~InCombatButtonSubController() override;
    InCombatButtonSubController(const InCombatButtonSubController&) = delete;
    InCombatButtonSubController& operator=(const InCombatButtonSubController&) = delete;

    // The portrait button's click, finger-down and finger-up; the base does nothing.
    virtual void OnPressAction() {}
    virtual void OnFingerUp() {}
    virtual void OnFingerDown() {}
    // The basic attack buttons are enabled or disabled; the base does nothing.
    virtual void OnUpdateBasicButton(const EvtUpdateBasicAttackButtons& /*e*/) {}
    // A step with a specific interaction locks the press unless it is a default interaction whose id holds this
    // button's id. A step without one changes nothing.
    virtual void OnTutorialReady(const Progression::EvtTutorialReady& e);
    // Both fills take the value, or 0 when it is 1 or more; the ready marker shows exactly from 1 on. A value that
    // is not a number reads as 0.
    virtual void UpdateFill(float value);
    virtual void UpdateEnergy(float fillAmt) { UpdateFill(fillAmt); }

    void OnTutorialComplete(const Progression::EvtTutorialResolved& e);
    void OnDefaultInteractionResolved(const Progression::EvtDefaultInteractionTutorialResolve& e);
    // Ends the subscriptions; the button's callbacks stay until destruction.
    void Dispose() override;
    // Makes the subscriptions again after a Dispose (a button reused by a later fight); live ones are kept.
    virtual void Subscribe();

    [[nodiscard]] bool InteractionDisabled() const { return _disableInteraction; }
    [[nodiscard]] const std::string& ParentControllerId() const { return _parentControllerId; }

    [[nodiscard]] UI::Framework::RectElement& RectParent() const { return *_rectParent; }
    [[nodiscard]] UI::Framework::RectElement& AbilityBarParent() const { return *_abilityBarParent; }
    [[nodiscard]] UI::Framework::RectElement& AbilityIconParent() const { return *_abilityIconParent; }
    [[nodiscard]] UI::Framework::ImageElement& PortraitBgFill() const { return *_portraitBgFill; }
    [[nodiscard]] UI::Framework::ImageElement& AbilityBarFill() const { return *_abilityBarFill; }
    [[nodiscard]] UI::Framework::ButtonElement& AbilityButton() const { return *_ability1Button; }

    // The running fight of the combat visuals manager; null outside combat or for a runner of another kind.
    [[nodiscard]] static CombatRunner* RunningFight();
    // Whether the running fight is on the player's turn; false without one.
    [[nodiscard]] static bool IsPlayerTurn();

protected:
    InCombatButtonSubController(std::string id, std::string parentControllerId, float fillAmt);

    // Tells the HUD's followers that this button's press was taken (EvtHudButtonPressed).
    void AnnouncePressed() const;

    std::shared_ptr<UI::Framework::RectElement> _rectParent;
    std::shared_ptr<UI::Framework::RectElement> _abilityBarParent;
    std::shared_ptr<UI::Framework::RectElement> _abilityIconParent;
    std::shared_ptr<UI::Framework::ImageElement> _portraitBgFill;
    std::shared_ptr<UI::Framework::ImageElement> _abilityBarFill;
    std::shared_ptr<UI::Framework::ButtonElement> _ability1Button;
    bool _disableInteraction = false;
    Ruvadi::Core::ChList _chList;
    std::string _parentControllerId;
};

} // namespace Ruvadi::Combat::Presentation
