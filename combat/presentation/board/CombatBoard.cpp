/*
 * Tracks which actor holds which cell and asks the board views for the matching scene points. Each
 * side pairs a grid of actor pointers with its view's layout, and a cell must be added to both
 * before an actor there has a point. Set-up therefore clears the grid and restarts the layout
 * before placing anyone. Later moves and removals on the enemy side only empty or refill cells, so
 * keys and their points outlive the actors that stood there.
 */
#include "combat/presentation/board/CombatBoard.h"

#include "combat/presentation/board/ActorVisuals.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatActor.h"
#include "combat/presentation/board/CombatBoardView.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "core/LogGroup.h"
#include "protocol/combat/CombatcoreEnumandstats.msg.h"

#include <algorithm>

namespace Ruvadi::Combat::Presentation
{

namespace
{

// The fallback covers both a missing view and a cell the view's layout does not contain.
[[nodiscard]] Engine::Vector3 PointOr(const CombatBoardView* view, BoardPosition cell, Engine::Vector3 fallback)
{
    if (view == nullptr)
        return fallback;
    return view->GetWorldPosition(cell).value_or(fallback);
}

} // namespace

const Ruvadi::Core::LogGroup& CombatBoard::Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("combat.board", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

CombatBoard::CombatBoard(CombatBoardView& friendlyBoardVisuals, CombatBoardView& enemyBoardVisuals)
    : m_friendlyBoardVisuals(&friendlyBoardVisuals), m_enemyBoardVisuals(&enemyBoardVisuals)
{
}

CombatBoard::CombatBoard(CombatBoardView& enemyBoardVisuals, std::span<CombatActor* const> actors)
    : m_enemyBoardVisuals(&enemyBoardVisuals)
{
    // Must precede the adds: starting the layout afresh afterwards would drop the points they
    // create.
    m_enemyBoardVisuals->InitializeBoardGrid();
    for (CombatActor* actor : actors)
        if (actor != nullptr)
            AddEnemyElement(*actor, actor->Position());
}

void CombatBoard::SetupEnemyBoard(std::span<CombatActor* const> entries)
{
    // Grid and layout are reset together. A key left over from the previous set-up would make
    // AddEnemyElement take its reuse path, which adds no point to the fresh layout.
    m_enemyActorGrid.Clear();
    m_enemyBoardVisuals->InitializeBoardGrid();
    for (CombatActor* actor : entries)
        if (actor != nullptr)
            AddEnemyElement(*actor, actor->Position());
}

void CombatBoard::SetupFriendlyBoard(std::span<CombatCharacter* const> entries)
{
    // Cleared before the view check, so without a friendly view the side ends up empty rather than
    // keeping its old actor.
    m_friendlyActorGrid.Clear();
    if (m_friendlyBoardVisuals == nullptr)
    {
        Log().Error("No friendly board view to set up");
        return;
    }
    m_friendlyBoardVisuals->InitializeBoardGrid();
    if (entries.empty() || entries.front() == nullptr || entries.front()->OwnerActor == nullptr)
        return;
    CombatActor& owner = *entries.front()->OwnerActor;
    AddFriendlyElement(owner, owner.Position());
}

void CombatBoard::AddEnemyElement(CombatActor& actor, BoardPosition position)
{
    // Three cases: a held cell refuses the newcomer, an emptied cell is refilled in place, and an
    // unknown cell gets both a key and a layout point. Adding the same actor twice to one cell is
    // refused as well, since only occupancy is tested.
    if (CombatActor** held = m_enemyActorGrid.Find(position))
    {
        if (*held != nullptr)
        {
            Log().Error("Can't have two opponent actors in the same position ");
            return;
        }
        *held = &actor; // a removed enemy's cell: its point is still in the layout
        return;
    }
    m_enemyActorGrid.Insert(position, &actor);
    m_enemyBoardVisuals->AddElement(position);
}

void CombatBoard::AddFriendlyElement(CombatActor& actor, BoardPosition position)
{
    m_friendlyActorGrid.Insert(position, &actor);
    if (m_friendlyBoardVisuals != nullptr)
        m_friendlyBoardVisuals->AddElement(position);
}

Engine::Vector3 CombatBoard::GetPosition(const CombatActor& actor) const
{
    // Searches by identity and uses the cell key, not the actor's own Position, so an enemy's
    // point follows the grid. Emptied cells hold null and can never match.
    for (const auto& [cell, held] : m_enemyActorGrid)
        if (held == &actor)
            return PointOr(m_enemyBoardVisuals, cell, Engine::Vector3::Zero());
    for (const auto& entry : m_friendlyActorGrid)
        if (entry.second == &actor)
        {
            // The friendly actor moves between lanes while its grid key stays where it was set up; its side keeps
            // a point for every lane it can move to.
            const auto point = GetFriendlyBoardPosition(actor.Position());
            if (!point.has_value())
                Log().Error("No friendly board point for {0} at {1}", actor.Id(), actor.Position().ToString());
            return point.value_or(Engine::Vector3::Zero());
        }
    Log().Error("No board position found for {0}", actor.Id());
    return Engine::Vector3::Zero();
}

std::optional<Engine::Vector3> CombatBoard::GetEnemyBoardPosition(BoardPosition boardIndex) const
{
    // The grid decides first: a cell that is not a key gives none without asking the view.
    if (!m_enemyActorGrid.Contains(boardIndex))
        return std::nullopt;
    return m_enemyBoardVisuals->GetWorldPosition(boardIndex);
}

std::optional<Engine::Vector3> CombatBoard::GetFriendlyBoardPosition(BoardPosition boardIndex) const
{
    if (m_friendlyBoardVisuals == nullptr)
        return std::nullopt;
    return m_friendlyBoardVisuals->GetWorldPosition(boardIndex);
}

Engine::Vector3 CombatBoard::UpdateCharacterPosition(CombatActor& actor, BoardPosition newPosition)
{
    // Points at the slot inside the grid, so the old cell can be emptied without a second lookup.
    CombatActor** oldCell = nullptr;
    for (auto& entry : m_enemyActorGrid)
        if (entry.second == &actor)
            oldCell = &entry.second; // the last cell holding it is its old one
    if (oldCell == nullptr)
    {
        Log().Error("No entry found for {0}", actor.Id());
        return Engine::Vector3::Zero();
    }
    *oldCell = nullptr;
    // The old cell is already empty here, so moving to the cell the actor already stands on simply
    // puts it back. A known cell is overwritten directly because AddEnemyElement would refuse a
    // held one. A displaced actor's own Position is not changed.
    if (CombatActor** target = m_enemyActorGrid.Find(newPosition))
        *target = &actor; // whatever stood there is replaced
    else
        AddEnemyElement(actor, newPosition);
    // Keeps the actor in step with the grid; RemoveElement finds its cell through Position.
    actor.SetPosition(newPosition);
    Log().Info("Moving actor {0} to position {1}", actor.Id(), newPosition.ToString());
    return PointOr(m_enemyBoardVisuals, newPosition, Engine::Vector3::Zero());
}

std::int32_t CombatBoard::SmallestColumnNumber() const
{
    // Starts at the largest value so that any key lowers it: keys in lanes -1, 0 and 2 give -1,
    // even when the actor in lane -1 has been removed.
    std::int32_t smallest = kNoSmallestColumn;
    for (const auto& entry : m_enemyActorGrid)
        smallest = std::min(smallest, entry.first.col);
    return smallest;
}

std::int32_t CombatBoard::LargestColumnNumber() const
{
    std::int32_t largest = kNoLargestColumn;
    for (const auto& entry : m_enemyActorGrid)
        largest = std::max(largest, entry.first.col);
    return largest;
}

void CombatBoard::RemoveElement(const CombatActor& enemyActor)
{
    // The identity check protects a cell that has changed hands. If A was moved onto B's cell, B's
    // Position still names it, and removing B must leave A standing.
    if (CombatActor** held = m_enemyActorGrid.Find(enemyActor.Position()); held != nullptr && *held == &enemyActor)
        *held = nullptr;
}

void CombatBoard::RepositionActor(CombatActor& targetActor, BoardPosition newPosition, BoardPosition oldPosition)
{
    // Both slots are looked up before either is written, so a missing key leaves the grid
    // untouched. The swap changes only the grid's pointers; neither actor's Position is written
    // here.
    CombatActor** newCell = m_enemyActorGrid.Find(newPosition);
    CombatActor** oldCell = m_enemyActorGrid.Find(oldPosition);
    if (newCell == nullptr || oldCell == nullptr)
    {
        Log().Error("Cannot swap {0} and {1}: both must be cells of the enemy board", newPosition.ToString(),
                    oldPosition.ToString());
        return;
    }
    *oldCell = *newCell;
    *newCell = &targetActor;
}

MovementDirection CombatBoard::GetMovementDirection(Protos::Gmt::Combat::CombatTeam team, BoardPosition directionChange)
{
    BoardPosition change = directionChange;
    // An enemy change of row -1, column 0 becomes row 1 and reads as Forward, while the same
    // change for the other team reads as Backward.
    if (team == Protos::Gmt::Combat::CombatTeam::CCO_T_ENEMIES_OR_TEAMB)
        change = change * -1; // seen from the mover's own side
    if (change.col == 0 && change.row > 0)
        return MovementDirection::Forward;
    if (change.col == 0 && change.row < 0)
        return MovementDirection::Backward;
    if (change.row == 0 && change.col > 0)
        return MovementDirection::Right;
    if (change.row == 0 && change.col < 0)
        return MovementDirection::Left;
    // Reached when nothing changed and for diagonal steps: row 1, column 1 fails all four tests,
    // as each needs the other axis to be 0.
    return MovementDirection::None;
}

} // namespace Ruvadi::Combat::Presentation
