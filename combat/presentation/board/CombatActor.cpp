/*
 * Keeps one fight entity's displayed stats and its list of characters, and switches which
 * character is on the board. Stat changes go through the virtual setters, so a derived actor that
 * overrides one sees each update made here. A switch finds characters by their simulation entity,
 * starts missing visuals, activates the newcomer, sends the old one off and finally announces the
 * selection. Characters must be added before an index or entity can select them.
 */
#include "combat/presentation/board/CombatActor.h"

#include "combat/core/ICharacterEntity.h"
#include "combat/core/IEntity.h"
#include "combat/presentation/board/ActorVisuals.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "core/LogGroup.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::Combat::Presentation
{

CombatActor::CombatActor(const Core::IEntity& entity, const Ruvadi::Core::LogGroup& logGroup)
    : m_id(entity.Id()), m_coreActor(&entity), m_position(BoardPosition::FromPosition(entity.GetPosition())),
      _logGroup(&logGroup)
{
}

CombatActor::CombatActor(const Ruvadi::Core::LogGroup& logGroup) : _logGroup(&logGroup) {}

CombatActor::CombatActor(int id, Engine::Vector3 position, const Ruvadi::Core::LogGroup& logGroup)
    : m_id(id), m_position(static_cast<std::int32_t>(position.x), static_cast<std::int32_t>(position.z)),
      _logGroup(&logGroup)
{
}

// The characters go with the actor; their set-ups in flight find them gone.
CombatActor::~CombatActor() = default;

ActorVisuals* CombatActor::VisualParentObject() const
{
    return m_visualParentObject.Get();
}

void CombatActor::SetVisualParentObject(ActorVisuals* visuals)
{
    m_visualParentObject = Engine::MakeWeakRef(visuals);
}

void CombatActor::AddCharacter(std::shared_ptr<CombatCharacter> character)
{
    // Null never enters the list, which is why the loops and lookups below dereference entries
    // without a check.
    if (character != nullptr)
        m_characters.push_back(std::move(character));
}

void CombatActor::SetSelectedCharacter(CombatCharacter* character)
{
    // Stored before the callback runs, so a listener that reads SelectedCharacter() already gets
    // the new one. Nothing is activated or moved here, unlike in SetActiveCharacter.
    m_selectedCharacter = character;
    if (OnNewCharacterSelect)
        OnNewCharacterSelect(character);
}

void CombatActor::ForceHealthUpdate()
{
    // Writes the current values back unchanged; the point is to run the overrides of the setters.
    SetHealth(Health());
    SetShield(Shield());
}

bool CombatActor::CanPerformAbility(Protos::Gmt::Combat::CCOTaskType taskType, int index) const
{
    const bool ability1 = taskType == Protos::Gmt::Combat::CCOTaskType::CCO_TASK_ABILITY_01;
    // Leaves before the index is looked at, so other tasks pass even with an index outside the
    // list.
    if (!ability1 && taskType != Protos::Gmt::Combat::CCOTaskType::CCO_TASK_ABILITY_02)
        return true;
    if (index < 0 || static_cast<std::size_t>(index) >= m_characters.size())
        return false;
    const CombatCharacter& character = *m_characters[static_cast<std::size_t>(index)];
    // Energy must have reached the maximum: 80 of 100 refuses, 100 of 100 goes on to the next
    // check.
    if (ability1 ? character.CharEnergy < character.MaxCharEnergy : character.ObEnergy < character.MaxObEnergy)
        return false;
    const Core::ICharacterEntity* core = character.CoreCharacterEntity;
    // Full energy is not enough; the simulation character must also exist and carry the ability
    // asked for.
    return core != nullptr && (ability1 ? core->Ability_01_Ref() : core->Ability_02_Ref()) != nullptr;
}

int CombatActor::GetCharacterIndex(const CombatCharacter& character) const
{
    // Compares simulation entities, not object addresses, so another CombatCharacter for the same
    // entity also matches.
    for (std::size_t i = 0; i < m_characters.size(); ++i)
        if (m_characters[i]->CoreCharacterEntity == character.CoreCharacterEntity)
            return static_cast<int>(i);
    return -1;
}

void CombatActor::SetActiveCharacter(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_characters.size())
    {
        _logGroup->Error("The Friendly actor has only {0} characters", m_characters.size());
        return;
    }
    // With no old entity given, nobody walks off; the newcomer is only activated and selected.
    SetActiveCharacter(m_characters[static_cast<std::size_t>(index)]->CoreCharacterEntity, nullptr);
}

void CombatActor::SetActiveCharacter(const Core::ICharacterEntity* newCharEntity,
                                     const Core::ICharacterEntity* oldCharEntity)
{
    const auto byEntity = [this](const Core::ICharacterEntity* entity) -> CombatCharacter*
    {
        const auto found = std::find_if(m_characters.begin(), m_characters.end(),
                                        [entity](const auto& c) { return c->CoreCharacterEntity == entity; });
        return found != m_characters.end() ? found->get() : nullptr;
    };
    CombatCharacter* next = byEntity(newCharEntity);
    if (next == nullptr)
    {
        _logGroup->Error("Actor {0} has no character {1} to select", m_id,
                         newCharEntity != nullptr ? newCharEntity->Name() : std::string("(none)"));
        return;
    }
    // Only a set-up that has not started is begun, so switching again while one is in flight does
    // not start a second. Without a visual root this step is skipped and the selection still goes
    // ahead.
    if (next->Visuals() == nullptr && next->GetVisualsState() == CombatCharacter::VisualsState::NotStarted)
        if (ActorVisuals* root = VisualParentObject())
            next->InitCharacterVisuals(*root);
    next->ActivateCharacter();

    if (oldCharEntity != nullptr)
        if (CombatCharacter* old = byEntity(oldCharEntity))
        {
            if (CharacterVisuals* oldVisuals = old->Visuals())
            {
                // The clip's end may come after the character has gone, so the callback holds it
                // weakly and then does nothing.
                std::weak_ptr<CombatCharacter> weakOld = old->weak_from_this();
                // Deactivation waits for the walk to end so that it stays visible; when no clip
                // plays, no end would arrive, so it happens at once.
                if (const auto clip = oldVisuals->PlayMoveToInactiveAnimation())
                    clip->Events.OnAnimationEnd = [weakOld]
                    {
                        if (const auto character = weakOld.lock())
                            character->DeactivateCharacter(true, false);
                    };
                else
                    old->DeactivateCharacter(true, false);
                // The newcomer starts from the old one's inactive place. This is skipped when both
                // are the same character or the new visuals do not exist yet.
                if (old != next)
                    if (CharacterVisuals* nextVisuals = next->Visuals())
                        nextVisuals->SetTransform(oldVisuals->GetInactiveXform());
            }
        }

    m_selectedCharacter = next;
    if (OnNewCharacterSelect)
        OnNewCharacterSelect(next);
}

void CombatActor::DamageActor(int damage, int shield, int actionPoints)
{
    SetHealth(Health() - damage);
    SetShield(shield);
    SetActionPoints(ActionPoints() + actionPoints);
}

void CombatActor::UpdateActionPoints(int parsedResultActionPoints)
{
    SetActionPoints(ActionPoints() + parsedResultActionPoints);
}

void CombatActor::UpdateCharacterAbilityEnergy(int deltaAbilityEnergy, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_characters.size())
        return;
    CombatCharacter& character = *m_characters[static_cast<std::size_t>(index)];
    // The upper bound is raised to at least 0 because std::clamp needs low <= high. With a maximum
    // of 100, 90 + 20 gives 100 and 10 - 30 gives 0.
    character.CharEnergy =
        std::clamp(character.CharEnergy + deltaAbilityEnergy, 0, std::max(character.MaxCharEnergy, 0));
}

void CombatActor::UpdateOBAbilityEnergy(int deltaAbilityEnergy, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_characters.size())
    {
        _logGroup->Warning("The actor has only {0} characters, but was given an index of {1} for a OB ability update",
                           m_characters.size(), index);
        return;
    }
    CombatCharacter& character = *m_characters[static_cast<std::size_t>(index)];
    character.ObEnergy = std::clamp(character.ObEnergy + deltaAbilityEnergy, 0, std::max(character.MaxObEnergy, 0));
}

void CombatActor::CleanupCharacters()
{
    // The entries stay in the list, so indices and the selected pointer remain valid afterwards.
    for (const auto& character : m_characters)
        character->CleanupCharacter();
}

} // namespace Ruvadi::Combat::Presentation
