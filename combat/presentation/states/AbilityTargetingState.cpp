/*
 * Marks the targets of an ability while the state is active, with effects, a highlight, runtime
 * tags and a fitting camera. Enter calls FocusTargets before anything else looks at the targets,
 * because it sets the two flags that choose tags and camera. Exit works from the recorded effects,
 * ids and tags, not from the current target list.
 */
#include "combat/presentation/states/AbilityTargetingState.h"

#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatActor.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/encounters/CombatVisualsSettings.h"
#include "combat/presentation/runner/CombatFriendlyPlayer.h"
#include "combat/presentation/runner/CombatRunner.h"
#include "engine/GameObject.h"
#include "engine/ObjectCloner.h"
#include "engine/Runtime.h"

#include <string>

namespace Ruvadi::Combat::Presentation
{

// Keeps one entry for each target id, in order, and leaves null where no character is found; both
// callers skip those.
std::vector<CombatCharacter*> AbilityTargetingState::TargetCharacters() const
{
    std::vector<CombatCharacter*> characters;
    for (const int id : _currentTargets)
        characters.push_back(Runner().GetCombatCharacter(id, 0));
    return characters;
}

void AbilityTargetingState::Enter()
{
    CombatVisualState::Enter();
    SendStateSwitch();
    FocusTargets();

    const CombatFriendlyPlayer* friendly = Runner().FriendlyActorPlayer();
    CombatCharacter* player = friendly != nullptr ? friendly->SelectedCharacter() : nullptr;
    m_tagged.clear();
    if (_onlyPlayer)
    {
        if (player != nullptr)
        {
            AddUniqueTag(*player, TargetTag(1));
            m_tagged.emplace_back(player, TargetTag(1));
        }
        SwitchCamera(CombatCameraState::AbilityTargetPlayerOnly);
        return;
    }
    int number = 1;
    for (CombatCharacter* character : TargetCharacters())
    {
        // The number advances before the null check, so a tag follows the target's position. If
        // the second of three targets is missing, the others get TargetTag(1) and TargetTag(3).
        const std::string tag = TargetTag(number++);
        if (character == nullptr)
            continue;
        AddUniqueTag(*character, tag);
        m_tagged.emplace_back(character, tag);
    }
    SwitchCamera(_onlyEnemies ? CombatCameraState::AbilityTargetEnemiesOnly : CombatCameraState::AbilityTargetBoth);
}

void AbilityTargetingState::Exit()
{
    CombatVisualState::Exit();
    UnfocusTargets();
    for (const auto& [character, tag] : m_tagged)
        RemoveTag(*character, tag);
    m_tagged.clear();
}

void AbilityTargetingState::FocusTargets()
{
    // Enemies only is assumed until the player's selected character turns up, so an empty target
    // list also ends with the enemies' camera.
    _onlyPlayer = false;
    _onlyEnemies = true;
    _vfx.clear();
    _objectIds.clear();
    const CombatFriendlyPlayer* friendly = Runner().FriendlyActorPlayer();
    const CombatCharacter* player = friendly != nullptr ? friendly->SelectedCharacter() : nullptr;
    const CombatVisualsSettings* settings = Runner().CombatSettings();
    const Engine::GameObject* effect = settings != nullptr ? settings->CombatTargetVFX : nullptr;
    for (CombatCharacter* character : TargetCharacters())
    {
        if (character == nullptr)
            continue;
        if (CharacterVisuals* visuals = character->Visuals(); visuals != nullptr && effect != nullptr)
            _vfx.emplace_back(
                &Engine::ObjectCloner::Clone(visuals->GetRuntime(), *effect, &visuals->Owner().GetTransform()));
        if (character == player)
            _onlyEnemies = false;
        // The character's unique runtime tag, which is what the highlight finds it by (its name alone finds nobody).
        _objectIds.push_back(character->Name + "_" +
                             std::to_string(character->OwnerActor != nullptr ? character->OwnerActor->Id() : 0));
    }
    // The player as the sole target sets _onlyPlayer. The player plus one enemy leaves both flags
    // false, which gives the AbilityTargetBoth camera.
    if (!_onlyEnemies && _currentTargets.size() == 1)
        _onlyPlayer = true;
    Runner().EnableHighlight(_objectIds);
}

void AbilityTargetingState::UnfocusTargets()
{
    // An effect may be gone already, for example with the character it was attached to; its
    // reference then gives null and is skipped.
    for (Engine::ObjectRef& vfx : _vfx)
        if (Engine::GameObject* object = vfx.Get())
            object->GetRuntime().Destroy(*object);
    _vfx.clear();
    Runner().DisableHighlight(_objectIds);
}

} // namespace Ruvadi::Combat::Presentation
