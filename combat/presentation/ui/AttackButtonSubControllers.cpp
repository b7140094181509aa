/*
 * Implements the two basic attack buttons on one shared base. The base decides whether a press
 * counts, announces it and then calls the virtual SendPress, where the melee and the ranged button
 * each send their own event. Highlighting and tutorial handling are shared as well.
 */
#include "combat/presentation/ui/AttackButtonSubControllers.h"

#include "combat/presentation/runner/CombatRunner.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "core/StaticCh.h"
#include "engine/tween/Animator.h"
#include "progression/api/TutorialEvents.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"

#include <utility>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;
using Protos::Gmt::SpecificUIInteraction_InteractionType;
using Protos::Gmt::Tutorial2Proto;

} // namespace

AttackButtonSubController::AttackButtonSubController(std::string id, std::string parentControllerId)
    : InCombatButtonSubController(std::move(id), std::move(parentControllerId), 0.0f),
      bonusParamHash(Engine::Animator::StringToHash(BONUS_PARAM))
{
    // Uses the base's _parentControllerId, since the parameter of that name was moved from in the
    // initializer list.
    _animator = F::MakeElement<F::AnimatorElement>(ElementId("button_animator"), _parentControllerId);
    _animator->SetBool(bonusParamHash, false);
}

AttackButtonSubController::~AttackButtonSubController() = default;

void AttackButtonSubController::OnPressAction()
{
    // A refused press is dropped entirely: it is neither announced nor queued for the next turn.
    if (!IsPlayerTurn() || _disableInteraction)
        return;
    AnnouncePressed();
    SendPress();
}

void AttackButtonSubController::OnTutorialReady(const Progression::EvtTutorialReady& e)
{
    // The base handles every tutorial event first; the filters below only narrow the combo reset.
    InCombatButtonSubController::OnTutorialReady(e);
    if (e.Proto.ResolutionCondCase() != Tutorial2Proto::ResolutionCondOneofCase::SpecificUiInteraction)
        return;
    const auto& interaction = e.Proto.SpecificUiInteraction();
    // The id is matched as a substring, so a step for "CombatVisuals_Controller.melee_button"
    // concerns the button "melee_button". Renaming a button so that its id is contained in
    // another's would make both react.
    if (interaction.InteractionType != SpecificUIInteraction_InteractionType::DEFAULT_INTERACTION ||
        interaction.Id.find(Id()) == std::string::npos)
        return;
    // There may be no running fight when the step arrives, hence the null test.
    if (CombatRunner* fight = RunningFight(); fight != nullptr && fight->DisableCombo())
        fight->ResetCombo();
}

void AttackButtonSubController::OnUpdateBasicButton(const EvtUpdateBasicAttackButtons& e)
{
    _ability1Button->SetInteractable(e.Enabled);
}

void AttackButtonSubController::SetHighlight(bool active)
{
    _animator->SetBool(bonusParamHash, active);
}

MeleeButtonSubController::MeleeButtonSubController(std::string id, std::string parentControllerId)
    : AttackButtonSubController(std::move(id), std::move(parentControllerId))
{
}

void MeleeButtonSubController::SendPress() const
{
    Ruvadi::Core::StaticCh<TapTriggeredEvt>::Send({});
}

RangedButtonSubcontroller::RangedButtonSubcontroller(std::string id, std::string parentControllerId)
    : AttackButtonSubController(std::move(id), std::move(parentControllerId))
{
    _equipablePortrait =
        F::MakeElement<F::ImageElement>(ElementId("img_ability1_portrait"), _parentControllerId, std::string(), 1.0f);
}

void RangedButtonSubcontroller::SendPress() const
{
    Ruvadi::Core::StaticCh<EvtSecondaryAttack>::Send({});
}

} // namespace Ruvadi::Combat::Presentation
