/*
 * Mirrors one simulation entity as an enemy on the board. The constructor fills the characters and
 * bars, and InitVisuals later adds the visuals root that the characters attach to. A bar change is
 * clamped and stored, then reported to that root's callback if there is one, and finally
 * broadcast. Neighbours and removal go through the owning player, while the target comes from the
 * board runner.
 */
#include "combat/presentation/board/EnemyActor.h"

#include "combat/core/ICharacterEntity.h"
#include "combat/core/IEntity.h"
#include "combat/presentation/board/ActorVisuals.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/ICombatBoardRunner.h"
#include "combat/presentation/runner/CombatOpponentPlayer.h"
#include "combat/presentation/runner/CombatUISegmentData.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "core/LogGroup.h"
#include "core/MiscHelper.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/ObjectCloner.h"
#include "engine/Runtime.h"

#include <algorithm>

namespace Ruvadi::Combat::Presentation
{

EnemyActor::EnemyActor(const Core::IEntity& entity, const Ruvadi::Core::LogGroup& logGroup, int maxActionPoints,
                       int maxEnergy, CombatOpponentPlayer* ownerPlayer, const CombatUISegmentData* healthSegmentData,
                       const CombatUISegmentData* shieldSegmentData)
    : CombatActor(entity, logGroup), m_ownerPlayer(ownerPlayer), _healthSegmentData(healthSegmentData),
      _shieldSegmentData(shieldSegmentData)
{
    // Counts only the characters really added: for entries A, null, B the indices are 0 and 1,
    // without a gap.
    int index = 0;
    for (const Core::ICharacterEntity* character : entity.Characters())
        if (character != nullptr)
            AddCharacter(std::make_shared<CombatCharacter>(*character, this, maxEnergy, index++, 0, 0, 0));
    SetMaxActionPoints(maxActionPoints);
    SetActionPoints(maxActionPoints);
    // Both bar setters broadcast, so listeners hear of the enemy during construction; the first
    // event still carries a shield of 0.
    SetHealth(entity.Health());
    SetMaxHealth(entity.MaxHealth());
    SetShield(entity.Shield());
    SetMaxShield(entity.MaxShield());
    // Must follow the loop above; an entity without characters leaves nothing selected.
    SetSelectedCharacter(CombatCharacters().empty() ? nullptr : CombatCharacters().front().get());
}

const std::vector<int>& EnemyActor::Thresholds(const CombatUISegmentData* data) const
{
    // Static because a reference is returned: it has to outlive the call when there is no segment
    // data.
    static const std::vector<int> s_none;
    return data != nullptr ? data->SegmentThresholds : s_none;
}

void EnemyActor::SetHealth(int value)
{
    const int old = _health;
    // Clamped before the difference is taken, so the callback gets the health really lost: from
    // 30, a value of -5 stores 0 and reports 30. A heal reports a negative number, from 30 to 45
    // giving -15.
    _health = std::max(value, 0);
    if (ActorVisuals* visuals = VisualParentObject(); visuals != nullptr && visuals->OnHealthUpdated)
        visuals->OnHealthUpdated(_health, MaxHealth(), old - _health, Thresholds(_healthSegmentData));
    SendUpdate();
}

void EnemyActor::SetShield(int value)
{
    const int old = _shield;
    _shield = std::max(value, 0);
    // Same sign as for health: positive for shield lost, negative for shield gained. Without
    // visuals or a callback only the broadcast below goes out.
    if (ActorVisuals* visuals = VisualParentObject(); visuals != nullptr && visuals->OnShieldUpdated)
        visuals->OnShieldUpdated(_shield, MaxShield(), old - _shield, Thresholds(_shieldSegmentData));
    SendUpdate();
}

void EnemyActor::SendUpdate() const
{
    // Both values are sent even when one changed, so a listener needs no earlier event to know the
    // other.
    Ruvadi::Core::StaticCh<EvtCharacterHealthUpdated>::Send({.Health = _health, .Shield = _shield});
}

void EnemyActor::InitVisuals(Engine::GameObject& parent, const Engine::GameObject& actorViewTemplate)
{
    Engine::GameObject& root =
        Engine::ObjectCloner::Clone(parent.GetRuntime(), actorViewTemplate, &parent.GetTransform());
    root.SetName(CoreActor() != nullptr ? CoreActor()->Name() : std::string("EnemyActor"));
    // The root has to be registered before the loop, which hands it to each character. A template
    // that already carries ActorVisuals keeps its own component.
    SetVisualParentObject(&Ruvadi::Core::MiscHelper::GetOrAddComponent<ActorVisuals>(root));
    for (const auto& character : CombatCharacters())
        character->InitCharacterVisuals(*VisualParentObject());
}

void EnemyActor::KillActor()
{
    CombatActor::KillActor();
    if (m_ownerPlayer != nullptr)
        m_ownerPlayer->RemoveActor(*this);
    // Only the selected character's death clip delays the removal of the root; a clip on another
    // character does not.
    const CombatCharacter* selected = SelectedCharacter();
    const CharacterVisuals* visuals = selected != nullptr ? selected->Visuals() : nullptr;
    if (visuals != nullptr && visuals->PlayingDeathAnimation)
        return; // the death clip's end removes the root
    if (ActorVisuals* root = VisualParentObject())
        root->GetRuntime().Destroy(root->Owner());
}

CombatCharacter* EnemyActor::TargetCharacter() const
{
    // Looked up on each call, so the target follows the friendly side's current selection.
    auto* runner = Ruvadi::Core::Singleton<ICombatBoardRunner>::Get(); // none: a board without a fight
    CombatActor* friendly = runner != nullptr ? runner->FriendlyPlayer() : nullptr;
    return friendly != nullptr ? friendly->SelectedCharacter() : nullptr;
}

EnemyActor* EnemyActor::GetRightNeighbor() const
{
    return m_ownerPlayer != nullptr ? m_ownerPlayer->GetRightNeighbor(*this) : nullptr;
}

EnemyActor* EnemyActor::GetLeftNeighbor() const
{
    return m_ownerPlayer != nullptr ? m_ownerPlayer->GetLeftNeighbor(*this) : nullptr;
}

int EnemyActor::CompareTo(const EnemyActor* other) const
{
    if (other == nullptr)
        return 1;
    // Only the column counts: column 1 against column 3 gives -1, and two actors in the same
    // column compare equal whatever their rows.
    const int mine = Position().col;
    const int theirs = other->Position().col;
    return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
}

} // namespace Ruvadi::Combat::Presentation
