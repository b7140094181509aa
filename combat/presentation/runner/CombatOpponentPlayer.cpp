/*
 * Keeps the enemy side's list, the shared board and the enemies' visuals in step. Enemies enter
 * through AddActor, which puts each on the board and at the end of the list; InitializeVisuals
 * then sorts the list, sets the board up again from it and builds the visuals. A move goes through
 * the board when there is one and sorts the list again, while a removal moves the actor to a
 * second list that keeps it alive. Neighbour queries read the board's enemy grid, not the list.
 * The board comes from the runner on each call and may be null.
 */
#include "combat/presentation/runner/CombatOpponentPlayer.h"

#include "combat/core/IEntity.h"
#include "combat/presentation/board/ActorVisuals.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatBoard.h"
#include "combat/presentation/board/EnemyActor.h"
#include "combat/presentation/board/ICombatBoardRunner.h"
#include "combat/presentation/runner/CombatFriendlyPlayer.h"
#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <algorithm>

namespace Ruvadi::Combat::Presentation
{

CombatOpponentPlayer::CombatOpponentPlayer(std::span<const Core::IEntity* const> entities,
                                           const Ruvadi::Core::LogGroup& logGroup, ICombatBoardRunner& combatRunner,
                                           CombatSideContent content)
    : _logGroup(logGroup), m_combatRunner(combatRunner), m_content(content)
{
    // InitializeBoard ignores its arguments, so the entities passed here have no effect; the call
    // leaves an empty list and an empty enemy board. The energy lists are empty because enemies
    // bring none through this path.
    InitializeBoard(entities, {}, {}, {}, {});
}

CombatOpponentPlayer::~CombatOpponentPlayer() = default;

void CombatOpponentPlayer::InitializeBoard(std::span<const Core::IEntity* const>, std::span<const int>,
                                           std::span<const int>, std::span<const int>, std::span<const int>)
{
    // Clears the current enemies only: m_departed and the visuals container stay, so actors killed
    // earlier remain alive across a new setup.
    m_opponentActors.clear();
    if (CombatBoard* board = m_combatRunner.Board())
        board->SetupEnemyBoard({});
}

CombatBoard* CombatOpponentPlayer::GetCombatBoard() const
{
    return m_combatRunner.Board();
}

void CombatOpponentPlayer::AddActor(std::shared_ptr<CombatActor> actor)
{
    // The cast gives null both for an actor of another type and for a null pointer; the log line
    // below tells them apart by writing -1 as the id of a null one.
    auto enemy = std::dynamic_pointer_cast<EnemyActor>(actor);
    if (enemy == nullptr)
    {
        _logGroup.Error("The opponent player takes enemy actors only; actor {0} refused",
                        actor != nullptr ? actor->Id() : -1);
        return;
    }
    // The board gets the enemy before the pointer is moved into the list, because std::move leaves
    // `enemy` empty.
    if (CombatBoard* board = m_combatRunner.Board())
        board->AddEnemyElement(*enemy, enemy->Position());
    m_opponentActors.push_back(std::move(enemy));
}

void CombatOpponentPlayer::RemoveActor(CombatActor& actor)
{
    // Matches by address, not by id. An actor that is not in the list is still taken off the board
    // below.
    const auto it = std::find_if(m_opponentActors.begin(), m_opponentActors.end(),
                                 [&actor](const auto& held) { return held.get() == &actor; });
    if (it != m_opponentActors.end())
    {
        // Kept alive: the actor may be inside its own KillActor, and its death clip is still to play.
        m_departed.push_back(*it);
        m_opponentActors.erase(it);
    }
    if (CombatBoard* board = m_combatRunner.Board())
        board->RemoveElement(actor);
}

void CombatOpponentPlayer::InitializeVisuals()
{
    for (const auto& enemy : m_opponentActors)
        m_combatRunner.OnVisualEnemyInit(enemy->CoreActor() != nullptr ? enemy->CoreActor()->Id() : enemy->Id());
    // The friendly layout is renewed here because its lanes depend on the enemies' lanes, which a
    // new wave can change.
    if (auto* friendly = dynamic_cast<CombatFriendlyPlayer*>(m_combatRunner.FriendlyPlayer()))
        friendly->UpdateBoardSlots();
    // Sorted before the raw pointers are collected, so the board receives the enemies by row and
    // lane rather than in the order they spawned.
    SortBoard();
    if (CombatBoard* board = m_combatRunner.Board())
    {
        std::vector<CombatActor*> sorted;
        sorted.reserve(m_opponentActors.size());
        for (const auto& enemy : m_opponentActors)
            sorted.push_back(enemy.get());
        board->SetupEnemyBoard(sorted);
    }
    if (m_content.OpponentActorRoot == nullptr || m_content.EnemyActorViewTemplate == nullptr)
    {
        _logGroup.Error("The opponent player has no actor root or actor view template: its visuals are not set up");
        return;
    }
    InitPlayerVisuals(*m_content.OpponentActorRoot, *m_content.EnemyActorViewTemplate);
}

void CombatOpponentPlayer::InitPlayerVisuals(Engine::GameObject& parent, const Engine::GameObject& actorVisualsTemplate)
{
    // The container is made once and reused by later waves; it is made again if the object it
    // refers to has gone.
    if (m_playerVisualObject.Get() == nullptr)
    {
        Engine::GameObject& container = parent.GetRuntime().CreateObject("OpponentPlayer", parent.GetScene());
        container.GetTransform().SetParent(&parent.GetTransform());
        m_playerVisualObject = &container;
    }
    for (const auto& enemy : m_opponentActors)
        enemy->InitVisuals(*m_playerVisualObject.Get(), actorVisualsTemplate);
}

void CombatOpponentPlayer::SortBoard()
{
    // Rows ascending, each row's actors by lane, actors of equal lane in list order.
    std::stable_sort(m_opponentActors.begin(), m_opponentActors.end(),
                     [](const auto& a, const auto& b)
                     {
                         // For example, enemies at (row 1, lane 0), (row 0, lane 2) and (row 0,
                         // lane 1) end up as row 0 lane 1, row 0 lane 2, row 1 lane 0.
                         if (a->Position().row != b->Position().row)
                             return a->Position().row < b->Position().row;
                         return a->CompareTo(b.get()) < 0;
                     });
}

void CombatOpponentPlayer::RepositionCharacter(const Core::IEntity& actor, BoardPosition newPosition)
{
    const auto it = std::find_if(m_opponentActors.begin(), m_opponentActors.end(),
                                 [&actor](const auto& held) { return held->Id() == actor.Id(); });
    CombatBoard* board = m_combatRunner.Board();
    if (it == m_opponentActors.end())
        _logGroup.Error("The opponent player does not contain an actor of Id {0}", actor.Id());
    else if (board != nullptr)
        board->UpdateCharacterPosition(**it, newPosition);
    else
        (*it)->SetPosition(newPosition);
    // Position is the sort key, so the list has to be sorted after a move; until then its order is
    // that of the old cells.
    SortBoard();
}

EnemyActor* CombatOpponentPlayer::GetEnemyActor(BoardPosition position) const
{
    const CombatBoard* board = m_combatRunner.Board();
    // Find gives null for a missing cell, while an existing empty cell holds a null actor; the
    // cast below turns both an empty cell and a non-enemy into null.
    CombatActor* const* held = board != nullptr ? board->EnemyActorGrid().Find(position) : nullptr;
    return held != nullptr ? dynamic_cast<EnemyActor*>(*held) : nullptr;
}

std::vector<EnemyActor*> CombatOpponentPlayer::GetActorsToEitherSide(BoardPosition pos, Direction dir) const
{
    std::vector<EnemyActor*> found;
    const CombatBoard* board = m_combatRunner.Board();
    if (board == nullptr)
        return found;
    for (const auto& [cell, held] : board->EnemyActorGrid())
    {
        auto* enemy = dynamic_cast<EnemyActor*>(held);
        if (enemy == nullptr)
        {
            _logGroup.Info("Actor being fetched is null so skipping");
            continue;
        }
        const BoardPosition at = enemy->Position();
        if (at.row != pos.row)
            continue;
        // The comparison is strict, so an actor is not its own neighbour. With enemies in lanes 0,
        // 1, 3 and 4 and pos in lane 2, Left gives 1, 0 and Right gives 3, 4 after the sort.
        if ((dir == Direction::Left && at.col < pos.col) || (dir == Direction::Right && at.col > pos.col))
            found.push_back(enemy);
    }
    std::stable_sort(found.begin(), found.end(),
                     [dir](const EnemyActor* a, const EnemyActor* b) {
                         return dir == Direction::Left ? a->Position().col > b->Position().col
                                                       : a->Position().col < b->Position().col;
                     });
    return found;
}

EnemyActor* CombatOpponentPlayer::GetLeftNeighbor(const EnemyActor& actor) const
{
    // The list is sorted nearest first, so its front is the neighbour even when there are empty
    // lanes between the two.
    const auto side = GetActorsToEitherSide(actor.Position(), Direction::Left);
    return side.empty() ? nullptr : side.front();
}

EnemyActor* CombatOpponentPlayer::GetRightNeighbor(const EnemyActor& actor) const
{
    const auto side = GetActorsToEitherSide(actor.Position(), Direction::Right);
    return side.empty() ? nullptr : side.front();
}

} // namespace Ruvadi::Combat::Presentation
