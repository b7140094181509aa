#pragma once
// One side's waves: the current wave's rows and lanes, the actors on the board, its bosses and its objective. The
// session asks it who acts next, who stands in front of whom, and closes the gaps the dead leave. Main thread only.

#include "combat/core/CombatTypes.h"
#include "combat/core/ObjectiveHelper.h"
#include "combat/core/SmallVector.h"
#include "protocol/combat/Combatcore.msg.h"
#include "protocol/combat/CombatcoreObjectives.msg.h"

#include <memory>
#include <vector>

namespace Ruvadi::Combat::Core
{

class Actor;
class Session;

class WaveHandler
{
public:
    // waves is borrowed: the side's waves in the session's record, which outlives the handler.
    WaveHandler(Session& session, Gmt::CombatTeam forTeam,
                const std::vector<Gmt::CombatCoreDataProto::Types::CombatWaves>& waves, int currentWave);
    // Makes this handler what the constructor would make of these waves (same session and side), keeping its
    // storage, for a session's reset.
    void Reset(const std::vector<Gmt::CombatCoreDataProto::Types::CombatWaves>& waves, int currentWave);

    // Lays out the current wave: creates, spawns and announces its actors.
    void StartNextWave();
    void WaveEnded();
    [[nodiscard]] bool IsLastWave() const { return m_currentWave + 1 == static_cast<int>(m_waves->size()); }
    // The current wave index names a wave of the side.
    [[nodiscard]] bool HasCurrentWave() const
    {
        return m_currentWave >= 0 && m_currentWave < static_cast<int>(m_waves->size());
    }
    [[nodiscard]] bool IsSideEmpty() const { return m_actorsInPlay->empty(); }
    [[nodiscard]] bool AreAllBossesDead() const { return m_bosses.empty(); }
    // The current wave's objective, read in place from the waves (an empty one before the first wave).
    [[nodiscard]] const Gmt::CombatObjective& GetCurrentObjectiveData() const { return *m_currentObjective; }
    // ObjectiveHelper::KindOf(GetCurrentObjectiveData()), kept with the objective.
    [[nodiscard]] ObjectiveHelper::Kind CurrentObjectiveKind() const { return m_currentObjectiveKind; }
    [[nodiscard]] int CurrentWave() const { return m_currentWave; }
    [[nodiscard]] int WaveCount() const { return static_cast<int>(m_waves->size()); }
    [[nodiscard]] Gmt::CombatTeam Team() const { return m_team; }

    // The next actor after current (the first when none) that is alive and not skipped; none past the end or when
    // current is not on the board.
    [[nodiscard]] Actor* GetNext(const Actor* current) const;
    [[nodiscard]] bool ShouldSkipActorTurn(const Actor& actor) const;
    [[nodiscard]] Actor* GetFrontLiner(const Actor& inFrontOf) const;
    [[nodiscard]] Actor* GetActorAtPosition(int x, int y) const;
    // Direction 1 right (x ascending), 0 left (x descending), nearest first.
    // A row holds a few actors: the list is inline (the heap past 8).
    [[nodiscard]] SmallVector<Actor*, 8> GetActorsToEitherSide(Position pos, int dir) const;
    // Whether any actor in play stands on that side (GetActorsToEitherSide would list one), without the list.
    [[nodiscard]] bool AnyToEitherSide(Position pos, int dir) const;
    [[nodiscard]] int GetCountForActorsInRow(int rowNumber) const;
    [[nodiscard]] bool IsActorPresentInRow(const Actor& entity, Gmt::CCORowSelect rowSelect) const;
    [[nodiscard]] bool IsActorPresentInLane(const Actor& target, const Actor& owner,
                                            Gmt::CCOLaneSelect laneSelect) const;
    [[nodiscard]] bool IsActorOfType(const Actor& target, const Actor& source, Gmt::CCOActorFilter actorFilter) const;

    // deadCharacters none: the pending dead (with updatePosition).
    void UpdateFormation(const std::vector<int>* deadCharacters, bool sendPositionEvent, bool updatePosition);
    void UpdatePositions(Actor& dead, bool sendPositionEvent, bool updatePosition);

    // The board, in creation order; shared with the wave's announcement.
    [[nodiscard]] const std::vector<Actor*>& ActorsInPlay() const { return *m_actorsInPlay; }
    [[nodiscard]] const std::vector<std::vector<Actor*>>& Rows() const { return m_rows; }
    [[nodiscard]] const std::vector<int>& PendingDead() const { return m_pendingDead; }

private:
    // UpdateFormation's work for dead that wait for a later update: noted, and off the board's lists.
    void NoteDead(const std::vector<int>& dead);
    [[nodiscard]] bool IsFirstRowActor(const Actor& a) const;
    void SetCurrentObjective(const Gmt::CombatObjective& objective);
    Session* m_session;
    Gmt::CombatTeam m_team;
    std::vector<std::vector<Actor*>> m_rows;
    std::vector<Actor*> m_bosses;
    std::shared_ptr<std::vector<Actor*>> m_actorsInPlay;
    const Gmt::CombatObjective* m_currentObjective;
    ObjectiveHelper::Kind m_currentObjectiveKind = ObjectiveHelper::Kind::None;
    int m_currentWave;
    const std::vector<Gmt::CombatCoreDataProto::Types::CombatWaves>* m_waves;
    std::vector<int> m_pendingDead;
    bool m_prevWaveEnded = false;
};

} // namespace Ruvadi::Combat::Core
