#pragma once
// Where the actors of both sides stand during one fight, and the one place that turns a board cell into a point of
// the combat scene. Made by the runner once the combat scene is up, from the scene's two board views; lives until
// the fight's runner is dropped. Holds the actors without owning them (the sides and the runner do); actors are
// compared by identity. Main thread only.
//
//     CombatBoard board(friendlyView, enemyView);
//     board.SetupEnemyBoard(sortedEnemies);
//     const Engine::Vector3 point = board.GetPosition(actor);

#include "combat/presentation/board/BoardMap.h"
#include "combat/presentation/board/BoardPosition.h"
#include "combat/presentation/board/MovementDirection.h"
#include "engine/Vector3.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <span>

namespace Ruvadi::Protos::Gmt::Combat
{
enum class CombatTeam : std::int32_t;
}

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Combat::Presentation
{

class CombatActor;
class CombatBoardView;
class CombatCharacter;

class CombatBoard
{
public:
    // A cell may be a key with no actor: a removed enemy leaves its cell behind until the next wave's set-up.
    using ActorGrid = BoardMap<CombatActor*>;

    // What the lane range gives for an empty enemy grid, so that a loop from the smallest to the largest lane runs
    // no times.
    static constexpr std::int32_t kNoSmallestColumn = std::numeric_limits<std::int32_t>::max();
    static constexpr std::int32_t kNoLargestColumn = -std::numeric_limits<std::int32_t>::max();

    CombatBoard(CombatBoardView& friendlyBoardVisuals, CombatBoardView& enemyBoardVisuals);
    // An enemy board only (no friendly view): a fresh enemy layout with each actor placed at its Position.
    CombatBoard(CombatBoardView& enemyBoardVisuals, std::span<CombatActor* const> actors);
    CombatBoard(const CombatBoard&) = delete;
    CombatBoard& operator=(const CombatBoard&) = delete;

    // A new enemy grid and layout, then each actor in order at its Position.
    void SetupEnemyBoard(std::span<CombatActor* const> entries);
    // A new friendly grid and layout, then the first character's owning actor at its Position: all friendly
    // characters share one actor, of which only the selected character stands on the board.
    void SetupFriendlyBoard(std::span<CombatCharacter* const> entries);

    // A second enemy on a held cell is refused with an error; the first one stays.
    void AddEnemyElement(CombatActor& actor, BoardPosition position);
    void AddFriendlyElement(CombatActor& actor, BoardPosition position);

    // The actor's point: its enemy cell's point, else the friendly layout's point of its current Position; an actor
    // on neither grid is logged and gives the zero vector.
    [[nodiscard]] Engine::Vector3 GetPosition(const CombatActor& actor) const;
    // The enemy layout's point of a cell that is a key of the enemy grid (held or not), else none.
    [[nodiscard]] std::optional<Engine::Vector3> GetEnemyBoardPosition(BoardPosition boardIndex) const;
    // The friendly layout's point of the cell, else none.
    [[nodiscard]] std::optional<Engine::Vector3> GetFriendlyBoardPosition(BoardPosition boardIndex) const;

    // Moves an enemy to a cell (whatever held that cell is replaced there) and gives the cell's point; an actor
    // that is not on the enemy grid is logged, gives the zero vector and changes nothing.
    Engine::Vector3 UpdateCharacterPosition(CombatActor& actor, BoardPosition newPosition);

    // The lane range over every key of the enemy grid, held or not.
    [[nodiscard]] std::int32_t SmallestColumnNumber() const;
    [[nodiscard]] std::int32_t LargestColumnNumber() const;

    // The enemy's cell becomes empty; the key stays.
    void RemoveElement(const CombatActor& enemyActor);
    // Swaps two enemy cells: what stood at newPosition goes to oldPosition and targetActor to newPosition. Both cells
    // must be keys; otherwise nothing changes (logged).
    void RepositionActor(CombatActor& targetActor, BoardPosition newPosition, BoardPosition oldPosition);

    // directionChange is the new cell minus the current one; the enemy team's changes are seen from its own side.
    [[nodiscard]] static MovementDirection GetMovementDirection(Protos::Gmt::Combat::CombatTeam team,
                                                                BoardPosition directionChange);

    [[nodiscard]] const ActorGrid& FriendlyActorGrid() const { return m_friendlyActorGrid; }
    [[nodiscard]] const ActorGrid& EnemyActorGrid() const { return m_enemyActorGrid; }
    // Null for a board made from an enemy view only.
    [[nodiscard]] CombatBoardView* FriendlyBoardVisuals() const { return m_friendlyBoardVisuals; }
    [[nodiscard]] CombatBoardView* EnemyBoardVisuals() const { return m_enemyBoardVisuals; }

    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();

private:
    ActorGrid m_friendlyActorGrid;
    ActorGrid m_enemyActorGrid;
    CombatBoardView* m_friendlyBoardVisuals = nullptr;
    CombatBoardView* m_enemyBoardVisuals = nullptr;
};

} // namespace Ruvadi::Combat::Presentation
