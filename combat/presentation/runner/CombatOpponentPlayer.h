#pragma once
// The enemies' side of a fight: the current wave's enemy actors, kept in board order (by row, then lane), on the
// enemy board; builds their visuals when a wave appears and answers who stands beside whom. Made by the runner at
// the first team-B spawn; owns its enemy actors for the fight's life, also those already killed (their death clips
// and the visual states still refer to them). Main thread only.
//
//     CombatOpponentPlayer opponents(entities, log, runner, content);
//     opponents.AddActor(std::make_shared<EnemyActor>(...));
//     opponents.InitializeVisuals();

#include "combat/core/CoreConstants.h"
#include "combat/presentation/runner/CombatSideContent.h"
#include "combat/presentation/runner/ICombatVisualsPlayer.h"
#include "engine/ObjectRef.h"

#include <memory>
#include <span>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Combat::Presentation
{

class CombatBoard;
class EnemyActor;
class ICombatBoardRunner;

class CombatOpponentPlayer final : public ICombatVisualsPlayer
{
public:
    using Direction = Core::CoreConstants::Direction;

    // The entities are not kept: enemy actors arrive one by one with their spawn events.
    CombatOpponentPlayer(std::span<const Core::IEntity* const> entities, const Ruvadi::Core::LogGroup& logGroup,
                         ICombatBoardRunner& combatRunner, CombatSideContent content);
    ~CombatOpponentPlayer() override;
    CombatOpponentPlayer(const CombatOpponentPlayer&) = delete;
    CombatOpponentPlayer& operator=(const CombatOpponentPlayer&) = delete;

    // By row, then lane.
    [[nodiscard]] const std::vector<std::shared_ptr<EnemyActor>>& OpponentActors() const { return m_opponentActors; }
    // The container of the enemy visuals; null until the first wave's visuals are built.
    [[nodiscard]] Engine::GameObject* PlayerVisualObject() const { return m_playerVisualObject.Get(); }

    // A wave's visuals: the game mode hears of each enemy, the friendly side's lanes follow the enemies', the
    // board is set up afresh with the sorted actors, and every actor builds its visuals under the container.
    void InitializeVisuals();
    [[nodiscard]] EnemyActor* GetEnemyActor(BoardPosition position) const;
    [[nodiscard]] EnemyActor* GetLeftNeighbor(const EnemyActor& actor) const;
    [[nodiscard]] EnemyActor* GetRightNeighbor(const EnemyActor& actor) const;
    // The enemies in pos's row to that side of it, nearest first; empty cells are skipped.
    [[nodiscard]] std::vector<EnemyActor*> GetActorsToEitherSide(BoardPosition pos, Direction dir) const;
    [[nodiscard]] CombatBoard* GetCombatBoard() const;

    void InitializeBoard(std::span<const Core::IEntity* const> coreEntities, std::span<const int> maxCharEnergies,
                         std::span<const int> maxObEnergies, std::span<const int> startCharEnergies,
                         std::span<const int> startObEnergies) override;
    // Off the list and the board; the actor stays alive until the side goes.
    void RemoveActor(CombatActor& actor) override;
    // Onto the board at its Position and the end of the list; an actor that is not an enemy actor is refused.
    void AddActor(std::shared_ptr<CombatActor> actor) override;
    void InitPlayerVisuals(Engine::GameObject& parent, const Engine::GameObject& actorVisualsTemplate) override;
    // The enemy with the entity's id moves to the cell (an unknown one is logged); the list is sorted again.
    void RepositionCharacter(const Core::IEntity& actor, BoardPosition newPosition) override;

    [[nodiscard]] const CombatSideContent& Content() const { return m_content; }

private:
    void SortBoard();

    const Ruvadi::Core::LogGroup& _logGroup;
    ICombatBoardRunner& m_combatRunner; // owns this side
    CombatSideContent m_content;
    std::vector<std::shared_ptr<EnemyActor>> m_opponentActors;
    std::vector<std::shared_ptr<EnemyActor>> m_departed; // killed this fight, kept for their visuals and states
    Engine::ObjectRef m_playerVisualObject;              // in the combat scene, under the opponents' root
};

} // namespace Ruvadi::Combat::Presentation
