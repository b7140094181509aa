#pragma once
// Turns the combat interface's button presses (and, through CombatGestureInput, the player's gestures) into combat
// commands: a queued copy of the selected hero's command template per accepted input, kept in a short buffer of
// which the runner takes only the newest (the rest are dropped with it), while combo commands older than the combo
// window fall out every frame that input is enabled. Also switches the combat scene's touch-trail effect. Decides
// nothing about whether a command is legal: the runner and the simulation do. A component of the combat scene,
// listening from its start to its end; main thread only.
//
//     input.OnNewCharacterSelect(hero);                 // the friendly side does this at each selection
//     Ruvadi::Core::StaticCh<TapTriggeredEvt>::Send({});  // the melee button
//     if (auto command = input.GetNextCommand()) runner.TriggerInput(*command);

#include "combat/presentation/runner/Command.h"
#include "combat/presentation/ui/CombatCommandBuffer.h"
#include "core/ChList.h"
#include "engine/Component.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Ruvadi::Animation::Effects
{
class TouchAndDragVFX;
}

namespace Ruvadi::Combat::Presentation
{

class CombatCharacter;
class CombatVisualsSettings;
struct EvtTriggerCharacterAbility;
struct ObClickEvt;
struct PositionSwitchEvt;

class CombatInputManager final : public Engine::Component
{
public:
    static constexpr float kDefaultComboTimeWindow = 1.0f;
    static constexpr const char* kSwitchLeftName = "SwitchLeft";
    static constexpr const char* kSwitchRightName = "SwitchRight";

    // Set in the scene; the manager does not read it.
    CombatVisualsSettings* CombatSettings = nullptr;
    // The touch-trail effect, set in the scene; none: nothing to switch.
    Animation::Effects::TouchAndDragVFX* TouchAndDrag = nullptr;
    // Game seconds a combo command stays in the buffer.
    float ComboTimeWindow = kDefaultComboTimeWindow;

    // Takes the command templates of a hero of the friendly side (a character of any other actor is ignored): its
    // tap, swipe, ability and secondary attack, the side's special ability, two fresh target switches, and its swap
    // when the side has more than one hero (otherwise the swap template stays as it was).
    void OnNewCharacterSelect(CombatCharacter& newCharacter);

    // Guarded inputs: ignored while the debug panel is open, while the runner plays a board position change, and
    // when the template is missing (before the first selection, a hero without a secondary attack). Each accepted
    // one appends exactly one command, whether input is enabled or not.
    void TriggerTapAbility();
    void TriggerSecondaryAttack();
    // CCO_TASK_ABILITY_01 is the hero's own ability; any other type the special ability.
    void TriggerCharacterAbility(const EvtTriggerCharacterAbility& e);
    void TriggerCharacterAbility(std::int32_t index);
    void TriggerOathkinAbility(std::int32_t index);
    void TriggerOathkinAbility(const ObClickEvt& e);
    // A swipe is one command, the swipe attack, carrying the target switch of its direction.
    void TriggerSwipeLeftAbility();
    void TriggerSwipeRightAbility();
    void TriggerLeftSwitch();
    void TriggerRightSwitch();
    void SwitchPosition(const PositionSwitchEvt& e);
    // Not guarded (nothing in the fight calls it).
    void SwapCharacter(std::int32_t index);

    [[nodiscard]] bool HasValidCommand() const { return !m_bufferedInputs.Empty(); }
    // The newest buffered command, and the buffer emptied: only the latest input counts. None when empty.
    [[nodiscard]] std::optional<Command> GetNextCommand();
    [[nodiscard]] const std::vector<Command>& BufferedInputs() const { return m_bufferedInputs.Commands(); }

    void EnableInput(bool clearInputHistory);
    // Stops the pruning; the buffer is kept.
    void DisableInput();
    // Drops every buffered command.
    void ClearInputs() { m_bufferedInputs.Clear(); }
    [[nodiscard]] bool InputEnabled() const { return _inputEnabled; }
    void EnableVisuals();
    void DisableVisuals();
    // bypassChecks is ignored.
    void SetVisualStatus(bool status, bool bypassChecks);

protected:
    void Start() override;
    // Stale-combo pruning.
    void Update() override;
    void OnDestroy() override;
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    // The guard's question of the fight: whether the runner plays a board position change.
    [[nodiscard]] bool InputIgnored() const;
    void Queue(const std::shared_ptr<const Command>& commandTemplate, std::optional<std::int32_t> index);
    void QueueSwipe(const std::shared_ptr<const Command>& switchTemplate);
    [[nodiscard]] float Now() const;

    std::shared_ptr<const Command> _tapCommand;
    std::shared_ptr<const Command> _swipeCommand;
    std::shared_ptr<const Command> _characterCommand;
    std::shared_ptr<const Command> _switchRightCommand;
    std::shared_ptr<const Command> _switchLeftCommand;
    std::shared_ptr<const Command> _swapCharacterCommand;
    std::shared_ptr<const Command> _oathkinCommand;
    std::shared_ptr<const Command> _secondaryAttackCommand;
    bool _inputEnabled = false;
    bool _debugPanelOpen = false; // no part of the game opens it
    int _charCount = 0;
    CombatCommandBuffer m_bufferedInputs;
    Ruvadi::Core::ChList m_subscriptions;
};

} // namespace Ruvadi::Combat::Presentation
