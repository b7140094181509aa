/*
 * Turns combat input events into time-stamped commands in a buffer that the fight's runner draws
 * from. Start subscribes to the channels, and each handler ends in Queue or QueueSwipe, which
 * check the guards and append a copy of a template. The templates come from OnNewCharacterSelect,
 * so until a hero is chosen the events have no effect. Enabling and disabling input governs only
 * the pruning in Update, not whether commands are accepted.
 */
#include "combat/presentation/ui/CombatInputManager.h"

#include "animation/effects/TouchAndDragVFX.h"
#include "combat/presentation/api/ICombatVisualsManager.h"
#include "combat/presentation/board/ActorVisuals.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/runner/CombatFriendlyPlayer.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Runtime.h"

namespace Ruvadi::Combat::Presentation
{

namespace
{

using Task = Protos::Gmt::Combat::CCOTaskType;

// Shares the hero's command as read-only without copying it; a null command stays null, which
// later makes Queue ignore that input.
[[nodiscard]] std::shared_ptr<const Command> Template(const std::shared_ptr<Command>& command)
{
    return command;
}

} // namespace

void CombatInputManager::Start()
{
    // The touch trail starts switched off and stays so until EnableVisuals is called.
    DisableVisuals();
    using Ruvadi::Core::StaticCh;
    m_subscriptions.Move(
        StaticCh<PositionSwitchEvt>::Subscribe([this](const PositionSwitchEvt& e) { SwitchPosition(e); }));
    m_subscriptions.Move(StaticCh<ObClickEvt>::Subscribe([this](const ObClickEvt& e) { TriggerOathkinAbility(e); }));
    m_subscriptions.Move(StaticCh<TapTriggeredEvt>::Subscribe([this](const TapTriggeredEvt&) { TriggerTapAbility(); }));
    m_subscriptions.Move(StaticCh<EvtTriggerCharacterAbility>::Subscribe([this](const EvtTriggerCharacterAbility& e)
                                                                         { TriggerCharacterAbility(e); }));
    m_subscriptions.Move(
        StaticCh<EvtSecondaryAttack>::Subscribe([this](const EvtSecondaryAttack&) { TriggerSecondaryAttack(); }));
}

void CombatInputManager::OnDestroy()
{
    // The handlers hold a pointer to this component, so they must be gone before it is.
    m_subscriptions.Dispose();
}

void CombatInputManager::OnNewCharacterSelect(CombatCharacter& newCharacter)
{
    // The cast gives null both for a character without an owner and for one owned by another kind
    // of actor; the current templates then stay in force.
    auto* friendly = dynamic_cast<CombatFriendlyPlayer*>(newCharacter.OwnerActor);
    if (friendly == nullptr)
        return;
    // These are overwritten even with null, so a hero who lacks a secondary attack does not fire
    // the previous hero's.
    _tapCommand = Template(newCharacter.TapCommand);
    _swipeCommand = Template(newCharacter.SwipeCommand);
    _characterCommand = Template(newCharacter.CharacterCommand);
    _oathkinCommand = Template(friendly->OBAbility);
    _secondaryAttackCommand = Template(newCharacter.SecondaryAttackCommand);
    _charCount = static_cast<int>(friendly->CombatCharacters().size());
    _switchLeftCommand = std::make_shared<const Command>(kSwitchLeftName, Task::CCO_TASK_SWITCH_TARGET_LEFT, false, 0);
    _switchRightCommand =
        std::make_shared<const Command>(kSwitchRightName, Task::CCO_TASK_SWITCH_TARGET_RIGHT, false, 0);
    if (_charCount > 1)
        _swapCharacterCommand = Template(newCharacter.SwapCharacterCommand);
}

float CombatInputManager::Now() const
{
    // Game time, so slow motion slows the combo window as well.
    return static_cast<float>(GetRuntime().GameTime());
}

// With no visuals manager or no runner there is no position change to wait for, so input is
// accepted.
bool CombatInputManager::InputIgnored() const
{
    if (_debugPanelOpen)
        return true;
    const auto* visuals = Ruvadi::Core::Singleton<ICombatVisualsManager>::Get(); // none: a board without a fight
    const ICombatRunner* runner = visuals != nullptr ? visuals->Runner() : nullptr;
    return runner != nullptr && runner->IsPositionChangeOccuring();
}

void CombatInputManager::Queue(const std::shared_ptr<const Command>& commandTemplate, std::optional<std::int32_t> index)
{
    if (commandTemplate == nullptr || InputIgnored())
        return;
    // The template stays untouched: the buffered copy carries the moment of the input, which
    // pruning later measures against, and the character index if there is one.
    m_bufferedInputs.Append(Command(*commandTemplate, Now(), index));
}

void CombatInputManager::QueueSwipe(const std::shared_ptr<const Command>& switchTemplate)
{
    if (_swipeCommand == nullptr || switchTemplate == nullptr || InputIgnored())
        return;
    // The buffered command is the swipe attack, not the switch; the switch template travels inside
    // it in the place where Queue passes an index.
    m_bufferedInputs.Append(Command(*_swipeCommand, Now(), switchTemplate));
}

void CombatInputManager::TriggerTapAbility()
{
    Queue(_tapCommand, std::nullopt);
}

void CombatInputManager::TriggerSecondaryAttack()
{
    Queue(_secondaryAttackCommand, std::nullopt);
}

void CombatInputManager::TriggerCharacterAbility(const EvtTriggerCharacterAbility& e)
{
    // Both branches pass on the same character index; only the template that gets queued differs.
    if (e.Type == Task::CCO_TASK_ABILITY_01)
        TriggerCharacterAbility(e.CharacterIndex);
    else
        TriggerOathkinAbility(e.CharacterIndex);
}

void CombatInputManager::TriggerCharacterAbility(std::int32_t index)
{
    Queue(_characterCommand, index);
}

void CombatInputManager::TriggerOathkinAbility(std::int32_t index)
{
    Queue(_oathkinCommand, index);
}

void CombatInputManager::TriggerOathkinAbility(const ObClickEvt& e)
{
    TriggerOathkinAbility(e.CharacterIndex);
}

void CombatInputManager::TriggerSwipeLeftAbility()
{
    QueueSwipe(_switchLeftCommand);
}

void CombatInputManager::TriggerSwipeRightAbility()
{
    QueueSwipe(_switchRightCommand);
}

void CombatInputManager::TriggerLeftSwitch()
{
    Queue(_switchLeftCommand, std::nullopt);
}

void CombatInputManager::TriggerRightSwitch()
{
    Queue(_switchRightCommand, std::nullopt);
}

void CombatInputManager::SwitchPosition(const PositionSwitchEvt& e)
{
    // Right with PerformSwipe queues the swipe attack carrying the right switch, while Right
    // without it queues the right switch alone.
    switch (e.SwitchRequest)
    {
    case PositionSwitch::Right:
        e.PerformSwipe ? TriggerSwipeRightAbility() : TriggerRightSwitch();
        break;
    case PositionSwitch::Left:
        e.PerformSwipe ? TriggerSwipeLeftAbility() : TriggerLeftSwitch();
        break;
    default:
        break; // an unknown request does nothing
    }
}

void CombatInputManager::SwapCharacter(std::int32_t index)
{
    // Empty until a hero from a side of two or more has been selected, and then the call does
    // nothing.
    if (_swapCharacterCommand != nullptr)
        m_bufferedInputs.Append(Command(*_swapCharacterCommand, Now(), index));
}

std::optional<Command> CombatInputManager::GetNextCommand()
{
    return m_bufferedInputs.TakeNewest();
}

void CombatInputManager::EnableInput(bool clearInputHistory)
{
    // Passing false keeps what was queued while input was disabled, so those commands can still be
    // taken.
    if (clearInputHistory)
        m_bufferedInputs.Clear();
    _inputEnabled = true;
}

void CombatInputManager::DisableInput()
{
    _inputEnabled = false;
}

void CombatInputManager::Update()
{
    // With the default window of 1 second, a combo command queued at game time 12.0 is gone by
    // 13.5. While input is disabled the buffer does not age.
    if (_inputEnabled && !m_bufferedInputs.Empty())
        m_bufferedInputs.PruneStaleCombos(Now(), ComboTimeWindow);
}

void CombatInputManager::EnableVisuals()
{
    SetVisualStatus(true, false);
}

void CombatInputManager::DisableVisuals()
{
    SetVisualStatus(false, false);
}

void CombatInputManager::SetVisualStatus(bool status, bool /*bypassChecks*/)
{
    if (TouchAndDrag != nullptr)
        TouchAndDrag->SetEnabled(status);
}

std::shared_ptr<Engine::Component> CombatInputManager::Clone() const
{
    // The settings and the touch trail are references into the scene, which a copy's scene sets again.
    auto copy = std::make_shared<CombatInputManager>();
    // Only the window is carried over. Templates, buffered commands and subscriptions belong to
    // this instance, and the copy makes its own subscriptions in Start.
    copy->ComboTimeWindow = ComboTimeWindow;
    return copy;
}

} // namespace Ruvadi::Combat::Presentation
