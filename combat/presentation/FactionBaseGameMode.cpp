/*
 * Draws a room's enemies into the combat data before the fight, then turns the fight's events into
 * messages for the room's POI. OnCcodInjection comes first and records whether the draw failed;
 * Reporting() consults that record, so a failed draw silences the later handlers.
 * OnCombatRunnerStart supplies the friendly actor id that OnResult needs to tell the sides apart,
 * and clears the flag by which OnCombatResolution reports an end once.
 */
#include "combat/presentation/FactionBaseGameMode.h"

#include "combat/core/CoreEvents.h"
#include "combat/core/Result.h"
#include "combat/presentation/FactionBasePOIMessages.h"
#include "core/Format.h"
#include "core/LogGroup.h"
#include "protocol/world/Encounter.msg.h"
#include "protocol/world/EncounterCombat.msg.h"
#include "state/api/IGmtManager.h"
#include "state/rules/CharacterPoolHelper.h"
#include "state/rules/PoolRandomizer.h"

#include <exception>
#include <utility>

namespace Ruvadi::Combat::Presentation
{

namespace
{

// The combat encounter of that name; failing that, the one the encounter of that name refers to (a room names
// the encounter it starts, which names its combat template).
const Protos::Gmt::EncounterCombatProto* CombatEncounterOf(const State::IGmtManager& gmt, const std::string& id)
{
    // A direct match on the id wins, so the indirect lookup runs only when no combat encounter has
    // that name.
    if (const auto* combat = gmt.TryGet<Protos::Gmt::EncounterCombatProto>(id))
        return combat;
    const auto* encounter = gmt.TryGet<Protos::Gmt::EncounterProto>(id);
    // The case is checked before RefEncoCombat() is read; an encounter of another type counts as
    // not found.
    if (encounter == nullptr || encounter->TypeCase() != Protos::Gmt::EncounterProto::TypeOneofCase::RefEncoCombat)
        return nullptr;
    return gmt.TryGet<Protos::Gmt::EncounterCombatProto>(encounter->RefEncoCombat());
}

} // namespace

const Ruvadi::Core::LogGroup& FactionBaseGameMode::Log()
{
    return FactionBasePOIMessages::Log();
}

FactionBaseGameMode::FactionBaseGameMode(std::shared_ptr<const State::IGmtManager> gmtManager, std::string encounterId,
                                         std::int32_t randomSeedHash, int playerLevel,
                                         std::shared_ptr<const State::Rules::IValueCurveManager> valueCurveManager,
                                         std::optional<FactionBasePOIData> poiData,
                                         Protos::FactionBaseRoom factionBaseRoom, bool isAttacking)
    : IsAttacking(isAttacking), _encounterId(std::move(encounterId)), _randomSeedHash(randomSeedHash),
      _valueCurveManager(std::move(valueCurveManager)), _poiData(std::move(poiData)), _room(std::move(factionBaseRoom)),
      _playerLevel(playerLevel), _gmtManager(std::move(gmtManager))
{
}

void FactionBaseGameMode::OnCcodInjection(Protos::Gmt::Combat::CombatCoreDataProto& combatCoreDataProto)
{
    // Overwritten on each injection, so a successful draw clears the failure of an earlier one and
    // reporting resumes.
    m_injectionFailure = UpdateCharIdsFromPools(combatCoreDataProto);
    if (m_injectionFailure)
        Log().Error("[Faction Base] {0}", *m_injectionFailure);
}

std::optional<std::string>
FactionBaseGameMode::UpdateCharIdsFromPools(Protos::Gmt::Combat::CombatCoreDataProto& combatCoreDataProto) const
{
    // Both are needed by the draw below and either may be null by the constructor's contract, so
    // this check must stay ahead of the dereferences.
    if (_gmtManager == nullptr || _valueCurveManager == nullptr)
        return Ruvadi::Core::Format("No template store or value curves: the enemies of {0} cannot be drawn, the room "
                                    "is not fought",
                                    _encounterId);
    const auto* encounter = CombatEncounterOf(*_gmtManager, _encounterId);
    if (encounter == nullptr)
        return Ruvadi::Core::Format(
            "No combat encounter {0}: the room's enemies cannot be drawn, the room is not fought", _encounterId);
    // Drawn into a copy: pools the server's templates leave broken must not leave the fight half drawn.
    auto drawn = combatCoreDataProto;
    try
    {
        // A new randomizer is made from the seed for each call, so a repeated draw does not
        // continue the sequence of the one before it.
        State::Rules::PoolRandomizer randomizer(_randomSeedHash);
        State::Rules::CharacterPoolHelper::PopulateDetailsFromEncounterPool(drawn, *encounter, randomizer, *_gmtManager,
                                                                            _playerLevel, *_valueCurveManager);
    }
    catch (const std::exception& e)
    {
        // The exception stops here and becomes a returned reason. The partly filled copy is
        // dropped and the caller's data stays untouched.
        return Ruvadi::Core::Format("The pools of {0} cannot be drawn from, the room is not fought: {1}", _encounterId,
                                    e.what());
    }
    // Reached only when the whole draw succeeded, which makes the replacement all or nothing.
    combatCoreDataProto = std::move(drawn);
    return std::nullopt;
}

void FactionBaseGameMode::OnCombatRunnerStart(std::int32_t friendlyActorId)
{
    // The id is stored even when nothing is reported; only the join message depends on
    // Reporting().
    m_friendlyActorId = friendlyActorId;
    m_resolved = false;
    if (Reporting())
        FactionBasePOIMessages::SendBeginAttackRoom(*_poiData, IsAttacking);
}

void FactionBaseGameMode::OnCharacterSelect(const Protos::Gmt::Combat::CombatCoreDataProto&) {}

void FactionBaseGameMode::OnVisualEnemyInit(std::int32_t enemyID)
{
    // Zero health and shield damage announce the enemy without counting anything off it.
    if (Reporting())
        FactionBasePOIMessages::SendAttackResultUpdate(*_poiData, enemyID, 0, 0, IsAttacking);
}

void FactionBaseGameMode::OnResult(const Core::Result& result)
{
    if (!Reporting())
        return;
    // Tests whether an id is present, not its value, so an actor id of 0 still counts as started.
    if (!m_friendlyActorId)
    {
        // Without the runner's sides a hit on the player could be reported as one on an enemy.
        Log().Warning("[Faction Base] A result before the fight started is not reported");
        return;
    }
    // Hits on the player's own actor are dropped; a result for another target goes out as an
    // attack.
    if (result.TargetID() == *m_friendlyActorId)
        return;
    FactionBasePOIMessages::SendAttackResultUpdate(*_poiData, result.TargetID(), result.Damage(), result.ShieldDamage(),
                                                   IsAttacking);
}

// Waves count from 0. For enemy waves 0, 1 and 2 this sends two messages, at 1 and at 2. No new
// wave follows the last one, so its defeat is covered by OnCombatResolution.
void FactionBaseGameMode::OnNewWave(const Core::EventNewWave& eventNewWave)
{
    if (!Reporting())
        return;
    // A new enemy wave after the first means the one before it was defeated.
    if (eventNewWave.WhichTeam == Protos::Gmt::Combat::CombatTeam::CCO_T_ENEMIES_OR_TEAMB &&
        eventNewWave.WaveNumber != 0)
        FactionBasePOIMessages::SendWaveDefeated(*_poiData, IsAttacking);
}

void FactionBaseGameMode::OnCombatResolution(bool didWin)
{
    if (!Reporting())
        return;
    if (m_resolved)
    {
        // One fight ends once: a second end would report a room both defeated and lost.
        Log().Warning("[Faction Base] The fight in room {0} has already ended; this end is not reported",
                      _poiData->RoomID);
        return;
    }
    // Set for a win and a loss alike, so whichever end arrives first is the one reported until the
    // runner starts again.
    m_resolved = true;
    if (didWin)
        FactionBasePOIMessages::SendRoomDefeated(*_poiData, _room.Value, IsAttacking);
    else
        FactionBasePOIMessages::DisconnectOnLoss(*_poiData, IsAttacking);
}

} // namespace Ruvadi::Combat::Presentation
