#pragma once
// The presentation's mirror of one simulation entity: what the combat interface shows of it (health, shield,
// action points, energies, board position) and its characters, one of which is selected (the one on the board).
// The friendly side derives from it with the player's heroes; every enemy entity is an EnemyActor. The actor owns
// its characters; their asynchronous visual set-ups hold them weakly, so an actor that goes ends them. Main thread
// only.
//
//     EnemyActor enemy(entity, log, maxActionPoints, maxEnergy, &opponents, healthSegments, shieldSegments);
//     enemy.InitVisuals(*opponentRoot, actorViewTemplate);
//     if (enemy.CanPerformAbility(Protos::Gmt::Combat::CCOTaskType::CCO_TASK_ABILITY_01, 0)) ...

#include "combat/presentation/board/ICombatActor.h"
#include "engine/Vector3.h"
#include "engine/WeakRef.h"
#include "protocol/combat/CombatcoreEnumandstats.msg.h"

#include <functional>
#include <memory>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Combat::Core
{
class ICharacterEntity;
}

namespace Ruvadi::Combat::Presentation
{

class ActorVisuals;
class CombatCharacter;

class CombatActor : public ICombatActor
{
public:
    using CharacterList = std::vector<std::shared_ptr<CombatCharacter>>;

    // Mirrors the entity: its id, and its board position (row y, column x).
    CombatActor(const Core::IEntity& entity, const Ruvadi::Core::LogGroup& logGroup);
    // Only the log group: the friendly side fills the rest from its entities.
    explicit CombatActor(const Ruvadi::Core::LogGroup& logGroup);
    // An actor of a test board: the id, and the column and row from the vector's x and z (truncated towards 0).
    CombatActor(int id, Engine::Vector3 position, const Ruvadi::Core::LogGroup& logGroup);
    ~CombatActor() override;
    CombatActor(const CombatActor&) = delete;
    CombatActor& operator=(const CombatActor&) = delete;

    [[nodiscard]] int Id() const override { return m_id; }
    [[nodiscard]] int MaxHealth() const override { return m_maxHealth; }
    virtual void SetMaxHealth(int value) { m_maxHealth = value; }
    [[nodiscard]] int MaxShield() const override { return m_maxShield; }
    virtual void SetMaxShield(int value) { m_maxShield = value; }
    [[nodiscard]] int MaxActionPoints() const override { return m_maxActionPoints; }
    void SetMaxActionPoints(int value) override { m_maxActionPoints = value; }
    [[nodiscard]] const Core::IEntity* CoreActor() const override { return m_coreActor; }
    void SetCoreActor(const Core::IEntity* entity) override { m_coreActor = entity; }
    [[nodiscard]] BoardPosition Position() const override { return m_position; }
    void SetPosition(BoardPosition position) override { m_position = position; }
    [[nodiscard]] int Health() const override { return m_health; }
    void SetHealth(int value) override { m_health = value; }
    [[nodiscard]] int Shield() const override { return m_shield; }
    void SetShield(int value) override { m_shield = value; }
    [[nodiscard]] int ActionPoints() const override { return m_actionPoints; }
    void SetActionPoints(int value) override { m_actionPoints = value; }

    int MaxObEnergy = 0;
    int ObEnergy = 0;

    // The scene root of the actor's characters; null until the visuals are set up, and again once destroyed.
    [[nodiscard]] ActorVisuals* VisualParentObject() const;
    void SetVisualParentObject(ActorVisuals* visuals);

    [[nodiscard]] const CharacterList& CombatCharacters() const { return m_characters; }
    void AddCharacter(std::shared_ptr<CombatCharacter> character);

    // Told each time the selection changes, with the new character.
    std::function<void(CombatCharacter*)> OnNewCharacterSelect;
    [[nodiscard]] CombatCharacter* SelectedCharacter() const { return m_selectedCharacter; }
    void SetSelectedCharacter(CombatCharacter* character);

    // Re-announces health and shield through the overridable setters.
    void ForceHealthUpdate();
    // Ability 1 needs full ability energy and an ability-1 task, ability 2 full Oathbound energy and an ability-2
    // task; every other task can be performed.
    [[nodiscard]] virtual bool CanPerformAbility(Protos::Gmt::Combat::CCOTaskType taskType, int index) const;
    [[nodiscard]] virtual bool IsMoving() const { return false; }
    // The player's side (CombatFriendlyPlayer) answers true: its characters carry the player's commands.
    [[nodiscard]] virtual bool IsFriendlySide() const { return false; }
    // The index of the first character with the same simulation character, or −1.
    [[nodiscard]] int GetCharacterIndex(const CombatCharacter& character) const;
    // An index beyond the list is logged ("The Friendly actor has only {0} characters") and changes nothing.
    void SetActiveCharacter(int index);
    // Selects the character of newCharEntity, setting up its visuals when it has none; the old one (when given)
    // walks to its inactive place and the new one enters from there.
    virtual void SetActiveCharacter(const Core::ICharacterEntity* newCharEntity,
                                    const Core::ICharacterEntity* oldCharEntity);
    // Nothing calls it: health − damage, the shield taken as given, action points added.
    virtual void DamageActor(int damage, int shield, int actionPoints);
    virtual void KillActor() {}
    [[nodiscard]] virtual CombatCharacter* TargetCharacter() const { return nullptr; }

    void UpdateActionPoints(int parsedResultActionPoints);
    // Clamped to [0, maximum]; an index beyond the list changes nothing.
    void UpdateCharacterAbilityEnergy(int deltaAbilityEnergy, int index);
    // Clamped to [0, maximum]; an index beyond the list is a warning and changes nothing.
    void UpdateOBAbilityEnergy(int deltaAbilityEnergy, int index);

    // Every character's visuals and content go (the fight ends or the actor leaves it).
    void CleanupCharacters();

    [[nodiscard]] const Ruvadi::Core::LogGroup& LogGroup() const { return *_logGroup; }

protected:
    [[nodiscard]] CharacterList& MutableCharacters() { return m_characters; }

private:
    int m_id = 0;
    int m_health = 0;
    int m_shield = 0;
    int m_maxHealth = 0;
    int m_maxShield = 0;
    int m_actionPoints = 0;
    int m_maxActionPoints = 0;
    const Core::IEntity* m_coreActor = nullptr; // the simulation's, which outlives the presentation's fight
    BoardPosition m_position{0, 0};
    Engine::WeakRef<ActorVisuals> m_visualParentObject;
    const Ruvadi::Core::LogGroup* _logGroup;
    CharacterList m_characters;
    CombatCharacter* m_selectedCharacter = nullptr; // one of m_characters
};

} // namespace Ruvadi::Combat::Presentation
