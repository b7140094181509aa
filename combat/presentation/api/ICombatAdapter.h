#pragma once
// The one bridge between the presentation and the combat simulation: it makes the fight's session (always from seed
// 25), forwards the player's, the bot's and the developer's requests to it, and pumps the simulation's events to the
// presentation one at a time: EvtProcessCombatCoreEvent hands an event out, and the next one follows only once
// EvtFinishedProcessingCombatEvent says it has been shown (in the same frame when that happens during the send). An
// interruption on a combat trigger holds the pump. Installed under Core::Singleton<ICombatAdapter> by the combat
// presentation's boot; main thread only. Every request without a session does nothing.
//
//     Core::StaticCh<EvtProcessCombatCoreEvent>::Subscribe(onEvent).Move(subscriptions); // before the start
//     adapter->StartCombat(data, constants);
//     ...
//     adapter->CleanupCombat();

#include "protocol/combat/Combatcore.msg.h"
#include "protocol/combat/CombatcoreEnumandstats.msg.h"

#include <memory>

namespace Ruvadi::Combat::Core
{
class Event;
class IConsumableInstance;
class IEntity;
class Result;
} // namespace Ruvadi::Combat::Core

namespace Ruvadi::Protos::Gmt::Combat
{
class CombatConstantsProto;
}

namespace Ruvadi::Combat::Presentation
{

// The adapter hands the presentation its next simulation event.
struct EvtProcessCombatCoreEvent
{
    std::shared_ptr<const Core::Event> CombatCoreEvent;
};

// The event handed out last has been shown.
struct EvtFinishedProcessingCombatEvent
{
};

class ICombatAdapter
{
public:
    virtual ~ICombatAdapter() = default;

    // Starts the fight's simulation on data (its seed set to 25) and starts pumping from the next frame.
    virtual void StartCombat(Protos::Gmt::Combat::CombatCoreDataProto data,
                             const Protos::Gmt::Combat::CombatConstantsProto& constants) = 0;
    // Stops the pump and ends the simulation.
    virtual void CleanupCombat() = 0;
    // The player's team gives up: the simulation queues its resolution with team B the winner.
    virtual void QuitCombat() = 0;
    [[nodiscard]] virtual bool IsCombatStarted() const = 0;
    [[nodiscard]] virtual bool IsInterrupted() const = 0;
    // The last request for an event found none.
    [[nodiscard]] virtual bool IsEventQueueEmpty() const = 0;
    virtual void ApplyConsumable(std::shared_ptr<Core::IConsumableInstance> consumableInstance, int charIndex) = 0;
    // -1 without a simulation.
    [[nodiscard]] virtual int GetResultCount() const = 0;
    // Null without a simulation.
    [[nodiscard]] virtual std::shared_ptr<Core::Result> ParseResult(int index) const = 0;
    virtual void Advance() = 0;
    virtual void BotNextMove(const Core::IEntity* entity) = 0;
    virtual void UpdateEnemyFormation() = 0;
    virtual void PerformActionRequest(Protos::Gmt::Combat::CCOTaskType commandType, int comboCount) = 0;
    virtual void SwapCharacter(int charIndex, Protos::Gmt::Combat::CCOTaskType taskType) = 0;
    virtual void SwipeAttack(Protos::Gmt::Combat::CCOTaskType commandType, int comboCount) = 0;

    // Developer switches (development builds only call them).
    virtual void ToggleNoDamageMode(bool enable) = 0;
    virtual void KillAllEnemyMinions() = 0;
    virtual void ToggleMaxEnergyMode(bool enable) = 0;
    virtual void TogglePlayerOneShotKill(bool enable) = 0;
    virtual void TogglePlayerNoDamage(bool enable) = 0;
    virtual void ToggleAlwaysBlock(bool enable) = 0;
    virtual void ToggleAlwaysDodge(bool enable) = 0;
    virtual void DefeatCurrentEnemyWave() = 0;
};

} // namespace Ruvadi::Combat::Presentation
