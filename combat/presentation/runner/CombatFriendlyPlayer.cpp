/*
 * Builds the player's side of a fight from a core entity and keeps its health, shield, action
 * points and board position for the presentation. Construction fills the board, selects the first
 * character, loads the starting values and only then announces the side and subscribes to events.
 * The visuals come later through InitializeVisuals or InitPlayerVisuals; until then value changes
 * are stored and sent as events where the code does so, but reach no ActorVisuals set up here.
 * Targeting has no stored state: it is looked up in the enemy grid from this side's current
 * position.
 */
#include "combat/presentation/runner/CombatFriendlyPlayer.h"

#include "combat/core/ICharacterEntity.h"
#include "combat/core/IEntity.h"
#include "combat/presentation/board/ActorVisuals.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatBoard.h"
#include "combat/presentation/board/CombatBoardView.h"
#include "combat/presentation/board/CombatCamera.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/EnemyActor.h"
#include "combat/presentation/board/ICombatBoardRunner.h"
#include "combat/presentation/encounters/CombatWeaponData.h"
#include "combat/presentation/runner/CombatUISegmentData.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/runner/Command.h"
#include "combat/presentation/ui/CombatInputManager.h"
#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "core/geometry/Xform.h"
#include "engine/GameObject.h"
#include "engine/ObjectCloner.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Ruvadi::Combat::Presentation
{

namespace
{

using Task = Protos::Gmt::Combat::CCOTaskType;

// Energy lists may be shorter than the character list: with values {50, 60}, index 1 gives 60 and
// index 2 gives 0 instead of reading past the end.
[[nodiscard]] int At(std::span<const int> values, std::size_t index)
{
    return index < values.size() ? values[index] : 0;
}

} // namespace

// The four energy spans share one type, so a swapped pair still compiles. Note that the
// constructor takes the maximum Ob energies first, while InitializeBoard takes the maximum
// character energies first.
CombatFriendlyPlayer::CombatFriendlyPlayer(const Core::IEntity& entity, int maxActionPoints,
                                           std::span<const int> maxObEnergies, std::span<const int> maxCharEnergies,
                                           std::span<const int> startCharEnergies, std::span<const int> startObEnergies,
                                           const Ruvadi::Core::LogGroup& logGroup, ICombatBoardRunner& combatRunner,
                                           CombatSideContent content)
    : CombatActor(entity, logGroup), CoreEntity(entity),
      OBAbility(std::make_shared<Command>(kOathkinCommandName, Task::CCO_TASK_ABILITY_02, false, 1)),
      _combatRunner(combatRunner), m_content(content)
{
    const Core::IEntity* const entities[] = {&entity};
    InitializeBoard(entities, maxCharEnergies, maxObEnergies, startCharEnergies, startObEnergies);

    // Read at each selection: the input manager goes with the fight's scene, which may go before this side.
    if (m_content.InputManager.IsAlive())
        OnNewCharacterSelect = [input = m_content.InputManager](CombatCharacter* character)
        {
            if (CombatInputManager* live = input.Get(); live != nullptr && character != nullptr)
                live->OnNewCharacterSelect(*character);
        };
    // Needs the characters that InitializeBoard has added; a side without characters starts with
    // no selection.
    SetSelectedCharacter(CombatCharacters().empty() ? nullptr : CombatCharacters().front().get());

    // The maximums go in before the current values because SetHealth and SetShield pass them on to
    // the visuals.
    SetMaxHealth(entity.MaxHealth());
    SetMaxShield(entity.MaxShield());
    SetHealth(entity.Health());
    SetShield(entity.Shield());
    SetMaxActionPoints(maxActionPoints);
    SetActionPoints(entity.ActionPoints());

    // Sent after the values are loaded, since receivers get this object and may read it at once.
    // Both old values are 0, as there was no earlier state.
    Ruvadi::Core::StaticCh<FriendlyPlayerHealthUpdate>::Send(FriendlyPlayerHealthUpdate(*this, 0, 0));

    // The handlers capture this, so m_subscriptions must keep them no longer than the object
    // lives.
    m_subscriptions.Move(
        Ruvadi::Core::StaticCh<OnCharacterRetreat>::Subscribe([this](const OnCharacterRetreat&) { RetreatHandler(); }));
    m_subscriptions.Move(Ruvadi::Core::StaticCh<FriendlyBasicAttackEvt>::Subscribe(
        [this](const FriendlyBasicAttackEvt& e)
        {
            // Other movements leave the flag as it is; here it is cleared by the next wave, not by
            // the end of the attack.
            if (e.Movement == AttackMovement::MoveToAttackRange)
                _isMoving = true;
        }));
    m_subscriptions.Move(
        Ruvadi::Core::StaticCh<NewWaveEvt>::Subscribe([this](const NewWaveEvt&) { _isMoving = false; }));
}

CombatFriendlyPlayer::~CombatFriendlyPlayer() = default;

void CombatFriendlyPlayer::InitializeBoard(std::span<const Core::IEntity* const> coreEntities,
                                           std::span<const int> maxCharEnergies, std::span<const int> maxObEnergies,
                                           std::span<const int> startCharEnergies, std::span<const int> startObEnergies)
{
    // Only the first entity is used; an empty list or a null first entry leaves the side without
    // characters and the board untouched.
    if (coreEntities.empty() || coreEntities.front() == nullptr)
        return;
    const auto& characters = coreEntities.front()->Characters();
    for (std::size_t i = 0; i < characters.size(); ++i)
    {
        // A null slot is skipped without renumbering, so energies stay matched to their character:
        // in {A, null, C}, C keeps index 2 and reads the energies at 2, although it is the second
        // character added.
        if (characters[i] == nullptr)
            continue;
        AddCharacter(std::make_shared<CombatCharacter>(*characters[i], this, At(maxCharEnergies, i),
                                                       static_cast<int>(i), At(maxObEnergies, i),
                                                       At(startCharEnergies, i), At(startObEnergies, i)));
    }
    if (CombatBoard* board = _combatRunner.Board())
    {
        // The board receives plain pointers; the shared ownership stays with this side's character
        // list.
        std::vector<CombatCharacter*> entries;
        for (const auto& character : CombatCharacters())
            entries.push_back(character.get());
        board->SetupFriendlyBoard(entries);
    }
}

// Clamps at zero but not at the maximum. The visuals get the loss actually applied, positive for
// damage: from 20 with a request of -30, health becomes 0 and the reported loss is 20. A gain is
// reported as a negative loss.
void CombatFriendlyPlayer::SetHealth(int value)
{
    const int old = _health;
    _health = std::max(value, 0);
    if (ActorVisuals* visuals = VisualParentObject(); visuals != nullptr && visuals->OnHealthUpdated)
        visuals->OnHealthUpdated(_health, MaxHealth(), old - _health,
                                 CombatUISegmentData::ThresholdsOf(m_content.HealthSegmentData));
}

void CombatFriendlyPlayer::SetShield(int value)
{
    const int old = _shield;
    _shield = std::max(value, 0);
    if (ActorVisuals* visuals = VisualParentObject(); visuals != nullptr && visuals->OnShieldUpdated)
        visuals->OnShieldUpdated(_shield, MaxShield(), old - _shield,
                                 CombatUISegmentData::ThresholdsOf(m_content.ShieldSegmentData));
}

// Stores the value unclamped and sends the update even when nothing changed.
void CombatFriendlyPlayer::SetActionPoints(int value)
{
    _actionPoints = value;
    Ruvadi::Core::StaticCh<FriendlyPlayerActionPointUpdate>::Send(FriendlyPlayerActionPointUpdate(*this));
}

// The arguments are signed changes that are added, so damage arrives negative: health 100 with
// damage -30 becomes 70.
void CombatFriendlyPlayer::DamageActor(int damage, int shieldDamage, int actionPoints)
{
    // Taken before the setters overwrite them, because the update event carries the old values.
    const int oldHealth = Health();
    const int oldShield = Shield();
    SetHealth(Health() + damage);
    SetShield(Shield() + shieldDamage);
    // Goes out once both health and shield are new, but before the action points change, so a
    // receiver reading them here still sees the old count.
    Ruvadi::Core::StaticCh<FriendlyPlayerHealthUpdate>::Send(FriendlyPlayerHealthUpdate(*this, oldHealth, oldShield));
    SetActionPoints(ActionPoints() + actionPoints);
}

void CombatFriendlyPlayer::SetActiveCharacter(const Core::ICharacterEntity* newCharEntity,
                                              const Core::ICharacterEntity* oldCharEntity)
{
    CombatActor::SetActiveCharacter(newCharEntity, oldCharEntity);
    Ruvadi::Core::StaticCh<FriendlyPlayerCharactersSet>::Send(FriendlyPlayerCharactersSet(*this));
    // Read after the base call, so the camera follows the selection as that call leaves it.
    // Without a camera or a visual transform the camera target stays unchanged.
    const CombatCharacter* selected = SelectedCharacter();
    Engine::Transform* target = selected != nullptr ? selected->GetVisualTransform() : nullptr;
    if (m_content.CombatMainCamera != nullptr && target != nullptr)
        m_content.CombatMainCamera->ResetTargetTransform(target, Ruvadi::Core::Geometry::Xform{});
}

// Null when no enemy stands at this side's position or when that enemy has no selected character.
CombatCharacter* CombatFriendlyPlayer::TargetCharacter() const
{
    const EnemyActor* enemy = GetTargetedActor();
    return enemy != nullptr ? enemy->SelectedCharacter() : nullptr;
}

void CombatFriendlyPlayer::InitializeVisuals()
{
    if (m_content.FriendlyActorRoot == nullptr || m_content.FriendlyActorViewTemplate == nullptr)
    {
        LogGroup().Error("The friendly side has no actor root or actor view template: its visuals are not set up");
        return;
    }
    InitActorVisuals(*m_content.FriendlyActorRoot, *m_content.FriendlyActorViewTemplate);
}

void CombatFriendlyPlayer::InitPlayerVisuals(Engine::GameObject& parent, const Engine::GameObject& actorVisualsTemplate)
{
    InitActorVisuals(parent, actorVisualsTemplate);
}

void CombatFriendlyPlayer::InitActorVisuals(Engine::GameObject& parent, const Engine::GameObject& actorVisualsTemplate)
{
    // The clone is parented under the given root and belongs to the same runtime as the parent.
    Engine::GameObject& root =
        Engine::ObjectCloner::Clone(parent.GetRuntime(), actorVisualsTemplate, &parent.GetTransform());
    root.SetName(CoreEntity.Name());
    auto* visuals = root.GetComponent<ActorVisuals>();
    // Uses the template's own ActorVisuals if it has one, otherwise adds one. It must be set
    // before the loop, which dereferences it for each character.
    SetVisualParentObject(visuals != nullptr ? visuals : &root.AddComponent<ActorVisuals>());
    for (const auto& character : CombatCharacters())
        character->InitCharacterVisuals(*VisualParentObject());
}

void CombatFriendlyPlayer::UpdateBoardSlots()
{
    CombatBoard* board = _combatRunner.Board();
    CombatBoardView* view = board != nullptr ? board->FriendlyBoardVisuals() : nullptr;
    if (view == nullptr)
        return;
    // The grid is set up first, then gaps are filled: with columns -1 to 1, cells (-1, 0), (0, 0)
    // and (1, 0) are checked, and those that already have a world position are kept.
    view->InitializeBoardGrid();
    // 64-bit steps: the range of an empty enemy grid is (INT_MAX, -INT_MAX) and must run no times.
    for (std::int64_t lane = board->SmallestColumnNumber(); lane <= board->LargestColumnNumber(); ++lane)
    {
        const BoardPosition cell(static_cast<std::int32_t>(lane), 0);
        if (!view->GetWorldPosition(cell).has_value())
            view->AddElement(cell);
    }
}

CombatCharacter* CombatFriendlyPlayer::GetCharacter(const Core::ICharacterEntity& entity) const
{
    // Matches by address, not by content: an equal copy of the core character is not found and
    // gives null.
    for (const auto& character : CombatCharacters())
        if (character->CoreCharacterEntity == &entity)
            return character.get();
    return nullptr;
}

EnemyActor* CombatFriendlyPlayer::GetTargetedActor() const
{
    const CombatBoard* board = _combatRunner.Board();
    if (board == nullptr)
        return nullptr;
    // The enemy grid is searched with this side's own position, so moving through
    // RepositionCharacter changes the target. An empty cell, or an occupant that is not an
    // EnemyActor, gives null.
    CombatActor* const* held = board->EnemyActorGrid().Find(Position());
    return held != nullptr ? dynamic_cast<EnemyActor*>(*held) : nullptr;
}

// This side is a single actor, so removing or adding one only logs an error and changes nothing.
void CombatFriendlyPlayer::RemoveActor(CombatActor&)
{
    LogGroup().Error("Removing actor for friendly Player is not supported");
}

void CombatFriendlyPlayer::AddActor(std::shared_ptr<CombatActor>)
{
    LogGroup().Error("Adding more than One actor for friendly Player is not supported");
}

// The entity is ignored, because this side has just one position to move.
void CombatFriendlyPlayer::RepositionCharacter(const Core::IEntity&, BoardPosition newPosition)
{
    SetPosition(newPosition);
}

} // namespace Ruvadi::Combat::Presentation
