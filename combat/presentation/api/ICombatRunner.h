#pragma once
// The fight as it runs on screen: made by the combat visuals manager when a fight starts, through the factory it is
// given at boot; it opens the combat screen and scene, starts the simulation through the combat adapter once the
// scene is up, shows every pumped event, and calls ICombatVisualsManager::FinishCombat when the result has been
// shown. Main thread only.
//
//     auto runner = factory->MakeRunner(data, constants, log);
//     runner->SetGameMode(gameMode);
//     runner->Start(isPlayerExperienceQueue);

#include "protocol/combat/Combatcore.msg.h"
#include "protocol/combat/CombatcoreConstants.msg.h"
#include "protocol/gamerpc/ConsumableRpc.msg.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Combat::Core
{
class IConsumableInstance;
}

namespace Ruvadi::Combat::Presentation
{

class IVisualsGameMode;

class ICombatRunner
{
public:
    using ConsumableList = std::vector<std::shared_ptr<Core::IConsumableInstance>>;

    virtual ~ICombatRunner() = default;

    // The fight's variant; null for an ordinary fight. Set before Start. The runner calls its OnCombatRunnerStart
    // once the simulation has placed the player's actor, whose id only the simulation knows.
    virtual void SetGameMode(std::shared_ptr<IVisualsGameMode> gameMode) = 0;
    virtual void Start(bool isPlayerExperienceQueue) = 0;
    // The consumables spent in the fight, one entry per use in the order of use, for the outcome report.
    [[nodiscard]] virtual std::vector<Protos::Rpc::ConsumableToSpend> PrepConsumablesForConsumption() = 0;
    // Health and shield damage the player's side took over the fight.
    [[nodiscard]] virtual std::int32_t PlayerHealthDamage() const = 0;
    [[nodiscard]] virtual std::int32_t PlayerShieldDamage() const = 0;
    // The consumable instances still available in the fight.
    [[nodiscard]] virtual const ConsumableList& ConsumablesAvailable() const = 0;
    virtual void SetSlowMo(bool enableSlowMo) = 0;
    // A board position change is being played; the combat input ignores taps, switches and ability presses
    // meanwhile. A runner that plays no board moves never is in one.
    [[nodiscard]] virtual bool IsPositionChangeOccuring() const { return false; }
    // Writes the speed into every character of both sides.
    virtual void SetCharacterAnimationSpeed(float speed) = 0;
    // Ends the fight's presence: the adapter is cleaned up, subscriptions end; a game mode of an unresolved fight
    // hears a loss.
    virtual void Dispose() = 0;
};

class ICombatRunnerFactory
{
public:
    virtual ~ICombatRunnerFactory() = default;

    // data: the fight's assembled record, shared with the visuals manager for the fight's life.
    [[nodiscard]] virtual std::unique_ptr<ICombatRunner>
    MakeRunner(std::shared_ptr<Protos::Gmt::Combat::CombatCoreDataProto> data,
               const Protos::Gmt::Combat::CombatConstantsProto& constants, const Ruvadi::Core::LogGroup& log) = 0;
};

} // namespace Ruvadi::Combat::Presentation
