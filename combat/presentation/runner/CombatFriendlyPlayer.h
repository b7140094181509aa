#pragma once
// The player's side of a fight: one actor holding the player's heroes, one of them active and on the board. Shows
// health, shield and action points of its own (health and shield never below 0, each change reported to the
// actor's visuals with the bars' segments), keeps the input manager on the active hero's commands, points the combat
// camera at the active hero, and knows whether the hero is walking to an attack. Made by the runner from the first
// team-A spawn and replaced by a later one; what it listens to ends with it. Main thread only.
//
//     auto friendly = std::make_shared<CombatFriendlyPlayer>(*spawn.Entity, spawn.MaxActionPoints, maxOb, maxChar,
//                                                            startChar, startOb, log, runner, content);
//     friendly->InitializeVisuals();

#include "combat/presentation/board/CombatActor.h"
#include "combat/presentation/runner/CombatSideContent.h"
#include "combat/presentation/runner/ICombatVisualsPlayer.h"
#include "core/ChList.h"

#include <memory>
#include <span>

namespace Ruvadi::Combat::Core
{
class ICharacterEntity;
}

namespace Ruvadi::Combat::Presentation
{

class Command;
class EnemyActor;
class ICombatBoardRunner;
struct OnCharacterRetreat;

class CombatFriendlyPlayer final : public CombatActor, public ICombatVisualsPlayer
{
public:
    // The special ability's command template: "Oathkin", CCO_TASK_ABILITY_02, no combo, cost 1.
    static constexpr const char* kOathkinCommandName = "Oathkin";

    // One character per character of the entity, in its order, with the energies at the same index (0 where a list
    // is short); the board's friendly grid gets the actor; the first character is selected.
    CombatFriendlyPlayer(const Core::IEntity& entity, int maxActionPoints, std::span<const int> maxObEnergies,
                         std::span<const int> maxCharEnergies, std::span<const int> startCharEnergies,
                         std::span<const int> startObEnergies, const Ruvadi::Core::LogGroup& logGroup,
                         ICombatBoardRunner& combatRunner, CombatSideContent content);
    ~CombatFriendlyPlayer() override;

    const Core::IEntity& CoreEntity;
    std::shared_ptr<Command> OBAbility;

    // Shown values: health and shield are held at 0 at least and reported to the visuals; action points are
    // announced on every set, changed or not.
    [[nodiscard]] int Health() const override { return _health; }
    void SetHealth(int value) override;
    [[nodiscard]] int Shield() const override { return _shield; }
    void SetShield(int value) override;
    [[nodiscard]] int ActionPoints() const override { return _actionPoints; }
    void SetActionPoints(int value) override;

    // The active hero walks to its attack: from a basic attack that moves to range until a retreat or a new wave.
    [[nodiscard]] bool IsMoving() const override { return _isMoving; }
    // The hero's walk back is over (a retreat, or a turn switch): it no longer moves.
    void RetreatHandler() { _isMoving = false; }
    [[nodiscard]] bool IsFriendlySide() const override { return true; }
    void SetActiveCharacter(const Core::ICharacterEntity* newCharEntity,
                            const Core::ICharacterEntity* oldCharEntity) override;
    using CombatActor::SetActiveCharacter;
    // Signed changes: health + damage, shield + shieldDamage, action points + actionPoints.
    void DamageActor(int damage, int shieldDamage, int actionPoints) override;
    // The selected character of the enemy faced, or none.
    [[nodiscard]] CombatCharacter* TargetCharacter() const override;

    void InitializeVisuals();
    void InitActorVisuals(Engine::GameObject& parent, const Engine::GameObject& actorVisualsTemplate);
    // A new friendly layout with a row-0 cell for every lane the enemy grid spans.
    void UpdateBoardSlots();
    [[nodiscard]] CombatCharacter* GetCharacter(const Core::ICharacterEntity& entity) const;
    // The enemy on the enemy grid's cell at this side's Position, or none when the cell is empty or missing.
    [[nodiscard]] EnemyActor* GetTargetedActor() const;

    // The contract: this side is one actor, so actors are neither added nor removed (logged).
    void InitializeBoard(std::span<const Core::IEntity* const> coreEntities, std::span<const int> maxCharEnergies,
                         std::span<const int> maxObEnergies, std::span<const int> startCharEnergies,
                         std::span<const int> startObEnergies) override;
    void RemoveActor(CombatActor& actor) override;
    void AddActor(std::shared_ptr<CombatActor> actor) override;
    void InitPlayerVisuals(Engine::GameObject& parent, const Engine::GameObject& actorVisualsTemplate) override;
    void RepositionCharacter(const Core::IEntity& actor, BoardPosition newPosition) override;

    [[nodiscard]] const CombatSideContent& Content() const { return m_content; }
    // The fight has ended: the side hears no more of it, while it waits to go.
    void ReleaseSubscriptions() { m_subscriptions.Dispose(); }

private:
    ICombatBoardRunner& _combatRunner; // owns this side
    CombatSideContent m_content;
    int _health = 0;
    int _shield = 0;
    int _actionPoints = 0;
    bool _isMoving = false;
    // Retreat, basic attack and new wave; released with the side, so a later fight's side alone hears them.
    Ruvadi::Core::ChList m_subscriptions;
};

} // namespace Ruvadi::Combat::Presentation
