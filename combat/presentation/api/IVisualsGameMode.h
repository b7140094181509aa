#pragma once
// A fight variant that may change a fight's data before it starts and follows the fight as it runs: the combat
// visuals manager and the runner call its hooks. The faction-base room fight is the one variant
// (ICombatPresentationParts::MakeFactionBaseGameMode). Main thread only.
//
//     auto copy = coreData;
//     gameMode->OnCcodInjection(copy);   // the room's own enemies in the copy
//     if (const auto why = gameMode->InjectionFailure())
//         return;                        // this fight cannot be played: nothing is prepared or sent
//     gameMode->OnCombatRunnerStart(friendlyActorId);
//     gameMode->OnVisualEnemyInit(enemyId);   // each enemy as its visuals appear
//     gameMode->OnResult(result);             // each simulation result
//     gameMode->OnNewWave(wave);
//     gameMode->OnCombatResolution(won);

#include "protocol/combat/Combatcore.msg.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Ruvadi::State
{
class IGmtManager;
}

namespace Ruvadi::Combat::Core
{
class EventNewWave;
class Result;
} // namespace Ruvadi::Combat::Core

namespace Ruvadi::Combat::Presentation
{

class IVisualsGameMode
{
public:
    virtual ~IVisualsGameMode() = default;

    // The player's level the variant was made for.
    [[nodiscard]] virtual int PlayerLevel() const = 0;
    // The template store the variant reads; null when it reads none.
    [[nodiscard]] virtual const State::IGmtManager* GmtManager() const { return nullptr; }
    // Adjusts a copy of the fight's set-up for this variant before the fight is built from it.
    virtual void OnCcodInjection(Protos::Gmt::Combat::CombatCoreDataProto& combatCoreDataProto) = 0;
    // Why the last OnCcodInjection could not make the fight this variant needs (the copy is then left as it was);
    // none when it could. A fight it could not make must not be prepared, started or reported.
    [[nodiscard]] virtual std::optional<std::string> InjectionFailure() const { return std::nullopt; }
    // The runner has started the fight; friendlyActorId is the actor of the player's side, whose results are not
    // the enemies'.
    virtual void OnCombatRunnerStart(std::int32_t friendlyActorId) { (void)friendlyActorId; }
    // The player has chosen the line-up of the fight's set-up.
    virtual void OnCharacterSelect(const Protos::Gmt::Combat::CombatCoreDataProto& combatCoreDataProto)
    {
        (void)combatCoreDataProto;
    }
    // One result of the simulation, on either side.
    virtual void OnResult(const Core::Result& result) { (void)result; }
    // The fight ended: won, or lost (also when it is left before it was resolved).
    virtual void OnCombatResolution(bool didWin) = 0;
    // A wave of either side comes in.
    virtual void OnNewWave(const Core::EventNewWave& eventNewWave) { (void)eventNewWave; }
    // The visuals of the enemy with that id are set up.
    virtual void OnVisualEnemyInit(std::int32_t enemyID) { (void)enemyID; }
};

} // namespace Ruvadi::Combat::Presentation
