/*
 * Builds a portrait button with its fills and ready marker, and updates them from energy values
 * and tutorial events. Presses travel from the button element through lambdas to virtual
 * operations that derived buttons override, while events arrive through the subscriptions held in
 * _chList. The tutorial handlers share _disableInteraction, which this class only stores and
 * exposes, so honouring the lock is up to the overrides.
 */
#include "combat/presentation/ui/InCombatButtonSubController.h"

#include "combat/presentation/api/ICombatVisualsManager.h"
#include "combat/presentation/runner/CombatRunner.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/ui/CombatHudEvents.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "progression/api/TutorialEvents.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"

#include <cmath>
#include <utility>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;
using Protos::Gmt::SpecificUIInteraction_InteractionType;
using Protos::Gmt::Tutorial2Proto;

// A fill as the images take it: not a number reads as empty.
float FillOf(float value)
{
    // NaN compares false with 1.0f, so without this step it would pass the ready test as "not
    // ready" and reach the images.
    return std::isnan(value) ? 0.0f : value;
}

} // namespace

InCombatButtonSubController::InCombatButtonSubController(std::string id, std::string parentControllerId, float fillAmt)
    : BaseSubController(std::move(id)), _parentControllerId(std::move(parentControllerId))
{
    // Same rule as UpdateFill: 0.4 starts at 0.4, while 1.0 starts empty. The ready marker is
    // created hidden and appears only through UpdateFill.
    const float fill = FillOf(fillAmt) >= 1.0f ? 0.0f : FillOf(fillAmt);
    _rectParent = F::MakeElement<F::RectElement>(ElementId("rect_swap_parent"), _parentControllerId, true);
    _abilityBarParent =
        F::MakeElement<F::RectElement>(ElementId("rect_ability_fill_parent"), _parentControllerId, true);
    _abilityIconParent = F::MakeElement<F::RectElement>(ElementId("rect_ability_parent"), _parentControllerId, false);
    _portraitBgFill =
        F::MakeElement<F::ImageElement>(ElementId("img_portrait_bg_fill"), _parentControllerId, std::string(), fill);
    _abilityBarFill =
        F::MakeElement<F::ImageElement>(ElementId("img_ability_fill"), _parentControllerId, std::string(), fill);
    // The lambdas make their virtual calls at press time, when the derived button is complete, so
    // its overrides run even though they are bound in the base constructor.
    _ability1Button = F::MakeElement<F::ButtonElement>(
        ElementId("btn_ability1_portrait"), _parentControllerId, std::string(), std::string(),
        [this] { OnPressAction(); }, F::TextReferenceList{});
    _ability1Button->SetButtonEventOnFingerDown([this] { OnFingerDown(); });
    _ability1Button->SetButtonEventOnFingerUp([this] { OnFingerUp(); });
    _ability1Button->EnableTutorialInteractionTrigger(true);
    // Virtual dispatch cannot reach a derived override during construction; the qualified name
    // makes it plain that this class's version runs.
    InCombatButtonSubController::Subscribe();
}

InCombatButtonSubController::~InCombatButtonSubController()
{
    // The element may outlive this button in its controller's table: its actions must not reach it.
    _ability1Button->SetButtonEventOnClick(nullptr);
    _ability1Button->SetButtonEventOnFingerDown(nullptr);
    _ability1Button->SetButtonEventOnFingerUp(nullptr);
}

void InCombatButtonSubController::Subscribe()
{
    // Without this check a second call would replace the live subscriptions instead of keeping
    // them.
    if (!_chList.IsEmpty())
        return;
    _chList = Ruvadi::Core::StaticCh<EvtUpdateBasicAttackButtons>::Subscribe(
        [this](const EvtUpdateBasicAttackButtons& e) { OnUpdateBasicButton(e); });
    _chList.Move(Ruvadi::Core::StaticCh<Progression::EvtTutorialReady>::Subscribe(
        [this](const Progression::EvtTutorialReady& e) { OnTutorialReady(e); }));
    _chList.Move(Ruvadi::Core::StaticCh<Progression::EvtDefaultInteractionTutorialResolve>::Subscribe(
        [this](const Progression::EvtDefaultInteractionTutorialResolve& e) { OnDefaultInteractionResolved(e); }));
    _chList.Move(Ruvadi::Core::StaticCh<Progression::EvtTutorialResolved>::Subscribe(
        [this](const Progression::EvtTutorialResolved& e) { OnTutorialComplete(e); }));
}

void InCombatButtonSubController::OnTutorialReady(const Progression::EvtTutorialReady& e)
{
    // The interaction is one case of a oneof, so the case is checked before it is read.
    if (e.Proto.ResolutionCondCase() != Tutorial2Proto::ResolutionCondOneofCase::SpecificUiInteraction)
        return;
    const auto& interaction = e.Proto.SpecificUiInteraction();
    // A step id of "<id>.btn_ability1_portrait" contains this button's id and leaves it unlocked.
    // The flag is assigned, not just set, so a step aimed here also lifts an earlier lock.
    _disableInteraction = !(interaction.InteractionType == SpecificUIInteraction_InteractionType::DEFAULT_INTERACTION &&
                            interaction.Id.find(Id()) != std::string::npos);
}

void InCombatButtonSubController::UpdateFill(float value)
{
    const float fill = FillOf(value);
    const bool ready = fill >= 1.0f;
    // 0.5 gives both fills 0.5 with the marker hidden; 1.2 gives both 0 with the marker shown.
    _portraitBgFill->SetFillAmount(ready ? 0.0f : fill);
    _abilityBarFill->SetFillAmount(ready ? 0.0f : fill);
    _abilityIconParent->SetActive(ready, false);
}

void InCombatButtonSubController::OnTutorialComplete(const Progression::EvtTutorialResolved& /*e*/)
{
    // The event is not inspected: the resolution of whichever step unlocks the button.
    _disableInteraction = false;
}

void InCombatButtonSubController::OnDefaultInteractionResolved(
    const Progression::EvtDefaultInteractionTutorialResolve& e)
{
    if (e.Element_Id.find(Id()) != std::string::npos)
        _disableInteraction = false;
}

void InCombatButtonSubController::Dispose()
{
    _chList.Dispose();
}

CombatRunner* InCombatButtonSubController::RunningFight()
{
    // The cast gives null both for no runner and for another runner type, so callers must check
    // the result.
    return dynamic_cast<CombatRunner*>(Ruvadi::Core::Singleton<ICombatVisualsManager>::Require().Runner());
}

bool InCombatButtonSubController::IsPlayerTurn()
{
    const CombatRunner* fight = RunningFight();
    return fight != nullptr && fight->IsPlayerTurn();
}

void InCombatButtonSubController::AnnouncePressed() const
{
    // The click lambda does not send this; a derived press operation calls it once it has accepted
    // the press.
    Ruvadi::Core::StaticCh<EvtHudButtonPressed>::Send(EvtHudButtonPressed{.Button = Id()});
}

} // namespace Ruvadi::Combat::Presentation
