/*
 * Shows one ability result as a chain of cutscenes. Init stores the attacker, its cutscene map and
 * the address of the result, so it has to come before Enter, which starts the first cutscene.
 * SetupCutscene collects the defenders, casts the roles and hands PlayCutscene a callback to
 * OnCutSceneFinished, which moves _cutsceneIndex on and calls either SetupCutscene again or
 * CleanupAbility. _cutsceneDefenders is rebuilt for every cutscene and decides the roles, while
 * _abilityDefenders grows over the whole ability and decides whose deaths are played at the end.
 * Callbacks that may come late hold m_life weakly and do nothing once the state is gone.
 */
#include "combat/presentation/states/ActiveAbilityState.h"

#include "animation/events/PropCharacterInteractionContext.h"
#include "avatar/mesh/IMeshInstance.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "cinematics/api/Cutscene.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/Result.h"
#include "combat/presentation/api/ICombatAdapter.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatBoard.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/CombatCutsceneInstanceContext.h"
#include "combat/presentation/board/EnemyActor.h"
#include "combat/presentation/board/OnCharacterDeath.h"
#include "combat/presentation/runner/CombatEventProcessor.h"
#include "combat/presentation/runner/CombatFriendlyPlayer.h"
#include "combat/presentation/runner/CombatOpponentPlayer.h"
#include "combat/presentation/runner/CombatRunner.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cstdlib>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using Xform = Ruvadi::Core::Geometry::Xform;

bool Contains(const CombatCutsceneHelper::CastList& list, const CombatCharacter* character)
{
    return std::find(list.begin(), list.end(), character) != list.end();
}

// Gives the list's size for a character that is not in it, so callers check Contains first.
int IndexIn(const CombatCutsceneHelper::CastList& list, const CombatCharacter* character)
{
    return static_cast<int>(std::find(list.begin(), list.end(), character) - list.begin());
}

// The placement of a character's model with its world x and z moved onto a board point (its height kept).
Xform Anchor(const CombatCharacter* character, std::optional<Engine::Vector3> boardPoint)
{
    // Without a character or a model the anchor starts as a default Xform, and without a board
    // point the model's own x and z stay.
    Engine::Transform* transform = character != nullptr ? character->GetVisualTransform() : nullptr;
    Xform anchor = transform != nullptr ? Xform::FromWorldTransform(*transform) : Xform{};
    if (boardPoint.has_value())
    {
        anchor.Position.x = boardPoint->x;
        anchor.Position.z = boardPoint->z;
    }
    return anchor;
}

// The role index of a defender: its place among the defenders (from 1), one more for every change of row, plus its
// distance on the board from the previous character.
struct DefenderReference
{
    BoardPosition Reference{0, 0};
    int Index = 0;

    // The caller moves Reference to the last character's position after each call. Example: the
    // first defender (index 0) at row 0, column 0 gives 1. A defender with index 1 in the same row
    // and one column on gives 1 + 1 = 2. A defender with index 1 in another row gives Index 2 and
    // distance 0, as Reference has just become its own position, so 2 as well.
    int RoleIndex(int defenderIndex, BoardPosition position)
    {
        Index = defenderIndex;
        if (Index == 0)
        {
            Index = 1;
            Reference = position;
        }
        else if (position.row != Reference.row)
        {
            Index += 1;
            Reference = position;
        }
        return Index + std::abs(position.col - Reference.col) + std::abs(position.row - Reference.row);
    }
};

// The context sits on the character's model object. A missing link on the way there (visuals, mesh
// instance, model) gives null, which the caller has to handle.
Animation::Events::PropCharacterInteractionContext* InteractionContext(const CombatCharacter& character)
{
    const CharacterVisuals* visuals = character.Visuals();
    const Avatar::Mesh::IMeshInstance* instance = visuals != nullptr ? visuals->MeshInstance() : nullptr;
    Engine::GameObject* model = instance != nullptr ? instance->Mesh() : nullptr;
    return model != nullptr ? model->GetComponent<Animation::Events::PropCharacterInteractionContext>() : nullptr;
}

} // namespace

ActiveAbilityState::ActiveAbilityState(CombatVisualStateId id, CombatRunner& runner, VisualStateMachine& stateMachine,
                                       const Ruvadi::Core::LogGroup& logGroup)
    : CombatVisualState(id, runner, stateMachine, logGroup)
{
    // Get: without content there is no default cutscene, and a missing id is skipped.
    if (auto* loader = Ruvadi::Core::Singleton<Boot::Content::IAssetLoader>::Get())
    {
        m_defaultList = loader->CreateList();
        m_defaultList->AddAsset(kDefaultAbilityCutscene);
        // Loading can end after the state is destroyed or after Cleanup has let the list go. The
        // callback therefore holds both weakly, which also keeps it from prolonging the list's
        // life.
        m_defaultList->Load().OnCompleted(
            [this, life = std::weak_ptr(m_life), list = std::weak_ptr(m_defaultList)](const auto&)
            {
                // The life check has to come first: m_defaultList is a member, and reading it
                // through a destroyed state would be undefined. The last comparison drops a load
                // whose list is no longer the state's own.
                if (life.lock() == nullptr || list.lock() == nullptr || list.lock() != m_defaultList)
                    return;
                auto* object = m_defaultList->GetAsset<Engine::GameObject>(kDefaultAbilityCutscene);
                m_defaultCutscene = object != nullptr ? object->GetComponent<Cinematics::Cutscene>() : nullptr;
            });
    }
}

ActiveAbilityState::~ActiveAbilityState()
{
    // Dropped before anything else, so that a load or cutscene callback arriving from here on
    // finds the state gone.
    m_life.reset();
    Cleanup();
}

void ActiveAbilityState::Cleanup()
{
    // The pointer goes before the list, since it points into the content that Unload gives up. The
    // exchange leaves the member null, so the destructor's call after an earlier Cleanup does
    // nothing.
    m_defaultCutscene = nullptr;
    if (auto list = std::exchange(m_defaultList, nullptr))
        list->Unload();
}

void ActiveAbilityState::Init(CombatCharacter* attacker, const Core::EventResult& parentEventResult,
                              Protos::Gmt::Combat::CCOTaskType taskType)
{
    _attacker = attacker;
    _abilityCutscenes.clear();
    if (const CharacterVisuals* visuals = attacker != nullptr ? attacker->Visuals() : nullptr)
        _abilityCutscenes =
            taskType == Protos::Gmt::Combat::CCOTaskType::CCO_TASK_ABILITY_01 ? visuals->Ability1 : visuals->Ability2;
    // Just the address is kept. The result has to stay alive until Exit clears it, because
    // SetupDefenders reads it again for each cutscene.
    _eventResult = &parentEventResult;
    m_taskType = taskType;
}

// Gives 0 without a result, so it does so after Exit until the next Init.
int ActiveAbilityState::CutsceneCount() const
{
    return _eventResult != nullptr ? static_cast<int>(_eventResult->CutsceneToResultMap.size()) : 0;
}

void ActiveAbilityState::Enter()
{
    CombatVisualState::Enter();
    SendStateSwitch();
    _abilityDefenders.clear();
    _cutsceneIndex = 0;
    // The first character of the actor whose turn it is goes back to its resting placement before
    // a cutscene is set up.
    if (CombatCharacter* current = Runner().GetCombatCharacter(Runner().CurrentTurn(), 0))
        if (CharacterVisuals* visuals = current->Visuals())
            visuals->SetTransform(visuals->GetRestingXform());
    // SetupCutscene dereferences the attacker, and SetupDefenders indexes the cutscene list
    // without a range check, so neither may be reached with a null attacker or an empty list.
    if (_attacker == nullptr || CutsceneCount() == 0)
    {
        // Nothing to show: the result's effects still apply and the fight goes on.
        LogGroup().Error("Ability result without {0}", _attacker == nullptr ? "an attacker" : "cutscenes");
        CleanupAbility();
        return;
    }
    SetupCutscene();
}

void ActiveAbilityState::Exit()
{
    CombatVisualState::Exit();
    _eventResult = nullptr;
    _abilityDefenders.clear();
}

// Rebuilds the defender list from the results under the current index and announces their actor
// ids. _cutsceneIndex must be below CutsceneCount here, which Enter and OnCutSceneFinished see to.
std::string ActiveAbilityState::SetupDefenders()
{
    _cutsceneDefenders.clear();
    EvtSetAbilityTargets targets;
    const auto& [cutsceneId, results] = _eventResult->CutsceneToResultMap[static_cast<std::size_t>(_cutsceneIndex)];
    if (results != nullptr)
        for (const auto& result : *results)
        {
            if (result == nullptr)
                continue;
            for (const int index : result->AffectedCharacterIndexes())
            {
                CombatCharacter* character = Runner().GetCombatCharacter(result->TargetID(), index);
                if (character == nullptr)
                    continue;
                // A character hit by several results is listed once, at its first hit, and that
                // place later feeds its role index. Results that affect A, B and A again give the
                // list A, B, with the places 0 and 1.
                if (!Contains(_cutsceneDefenders, character))
                {
                    _cutsceneDefenders.push_back(character);
                    // 0 stands in for a character without an actor, so the ids keep the same order
                    // and length as the defenders.
                    targets.ActorIds.push_back(character->OwnerActor != nullptr ? character->OwnerActor->Id() : 0);
                }
                // Not cleared between cutscenes: CleanupAbility needs everyone the ability has
                // hit, including those of earlier cutscenes.
                if (!Contains(_abilityDefenders, character))
                    _abilityDefenders.push_back(character);
            }
        }
    // Sent with an empty list too, when the cutscene affects nobody.
    Ruvadi::Core::StaticCh<EvtSetAbilityTargets>::Send(targets);
    return cutsceneId;
}

void ActiveAbilityState::SetupCutscene()
{
    _attacker->ActivateCharacter();
    _combatCutsceneInstanceContext = std::make_shared<CombatCutsceneInstanceContext>();
    // Has to run before the casting and the audio setup below, as both read the defender lists
    // filled here.
    const std::string cutsceneId = SetupDefenders();
    CutsceneCastRecorder cast(_characters, *_combatCutsceneInstanceContext, LogGroup());
    cast.Cast(*_attacker, ActorRole::User);
    SetupAudioComponents();
    // An attacker without an actor is handled as an enemy.
    const bool friendlyAttacker = _attacker->OwnerActor != nullptr && _attacker->OwnerActor->IsFriendlySide();
    const Xform anchor = friendlyAttacker ? CastFriendlyAttack(cast) : CastEnemyAttack(cast);

    Cinematics::Cutscene* cutscene = FindCutscene(cutsceneId);
    // When a default replaces the wanted cutscene, the event and the later unload use the name of
    // the one that plays, not the id from the result.
    const std::string played = cutscene != nullptr ? cutscene->Name() : cutsceneId;
    Ruvadi::Core::StaticCh<EvtCombatAbilityCast>::Send(EvtCombatAbilityCast{
        .Character = _attacker->Name, .TaskType = m_taskType, .CutsceneId = played, .Roles = cast.TakeRoles()});
    if (cutscene == nullptr || !PlayCutscene(*cutscene, _combatCutsceneInstanceContext, anchor,
                                             [this, life = std::weak_ptr(m_life), played]
                                             {
                                                 if (life.lock() != nullptr)
                                                     OnCutSceneFinished(played);
                                             }))
    {
        // A cutscene that cannot play is passed over as if it had ended, so the ability never holds the fight.
        LogGroup().Error("Ability cutscene {0} of {1} could not be played", cutsceneId, _attacker->Name);
        // This call is direct, so several unplayable cutscenes in a row nest: the finish handler
        // raises the index and sets up the next one. The index grows every time, so the chain ends
        // in CleanupAbility after the last entry.
        OnCutSceneFinished(played);
    }
}

// Looks up the id itself, then the attacker's own entry for the default id, then the default
// loaded by the constructor. An entry holding a null pointer counts as missing. The outcome is
// null if the default is not loaded either.
Cinematics::Cutscene* ActiveAbilityState::FindCutscene(const std::string& cutsceneId) const
{
    if (const auto found = _abilityCutscenes.find(cutsceneId); found != _abilityCutscenes.end() && found->second)
        return found->second;
    if (const auto found = _abilityCutscenes.find(kDefaultAbilityCutscene);
        found != _abilityCutscenes.end() && found->second)
        return found->second;
    return m_defaultCutscene;
}

Xform ActiveAbilityState::CastFriendlyAttack(CutsceneCastRecorder& cast)
{
    CombatFriendlyPlayer* friendly = Runner().FriendlyActorPlayer();
    const CombatBoard* board = Runner().Board();
    const auto& friends = friendly != nullptr ? friendly->CombatCharacters() : CombatActor::CharacterList{};
    // The height and the rest of the placement come from the first friendly character, or from the
    // attacker when there is none. The board point of row 0, column 0 replaces x and z alone.
    const Xform anchor = Anchor(friends.empty() ? _attacker : friends.front().get(),
                                board != nullptr ? board->GetFriendlyBoardPosition(BoardPosition(0, 0)) : std::nullopt);
    bool firstSupport = true;
    for (const auto& character : friends)
    {
        if (character == nullptr || character.get() == _attacker)
            continue;
        character->ActivateCharacter();
        // The first ally besides the attacker becomes UserSupport1 and all later ones
        // UserSupport2, so three allies get UserSupport1, UserSupport2, UserSupport2.
        cast.Cast(*character, firstSupport ? ActorRole::UserSupport1 : ActorRole::UserSupport2);
        firstSupport = false;
    }

    DefenderReference reference;
    if (const CombatOpponentPlayer* opponents = Runner().OpponentActorPlayer())
        for (const auto& enemy : opponents->OpponentActors())
        {
            if (enemy == nullptr)
                continue;
            // Goes through all of an enemy's characters, not just the selected one, so a hit on a
            // character waiting in reserve is cast too.
            for (const auto& character : enemy->CombatCharacters())
            {
                if (character == nullptr)
                    continue;
                // A character this cutscene does not hit is deactivated instead of cast, with the
                // first flag true if it is not the one its enemy has selected.
                if (Contains(_cutsceneDefenders, character.get()))
                {
                    const int index =
                        reference.RoleIndex(IndexIn(_cutsceneDefenders, character.get()), enemy->Position());
                    cast.Cast(*character, CombatCutsceneHelper::GetEnemyRoleInCutsceneFromResult(index));
                }
                else
                    character->DeactivateCharacter(enemy->SelectedCharacter() != character.get(), false);
                // Moved on for characters that were not hit as well. With enemies in columns 0, 1
                // and 2 of a row and hits on the outer two, the second defender measures from
                // column 1 and gets 1 + 1 = 2.
                reference.Reference = enemy->Position();
            }
        }
    return anchor;
}

Xform ActiveAbilityState::CastEnemyAttack(CutsceneCastRecorder& cast)
{
    const CombatBoard* board = Runner().Board();
    const Xform anchor =
        Anchor(_attacker, board != nullptr ? board->GetEnemyBoardPosition(BoardPosition(0, 0)) : std::nullopt);
    CombatFriendlyPlayer* friendly = Runner().FriendlyActorPlayer();
    CombatCharacter* player = friendly != nullptr ? friendly->SelectedCharacter() : nullptr;
    // A player that is hit gets Target1 whatever its place in the defender list, so it takes no
    // part in the index calculation below.
    if (player != nullptr && Contains(_cutsceneDefenders, player))
        cast.Cast(*player, ActorRole::Target1);

    DefenderReference reference;
    if (const CombatOpponentPlayer* opponents = Runner().OpponentActorPlayer())
        for (const auto& enemy : opponents->OpponentActors())
        {
            CombatCharacter* selected = enemy != nullptr ? enemy->SelectedCharacter() : nullptr;
            // The attacker was cast as User by SetupCutscene and the player is dealt with above.
            // Going on would cast or hide them a second time.
            if (selected == nullptr || selected == _attacker || selected == player)
                continue;
            // Enemies hit by one of their own side are cast through the friendly role lookup, and
            // the other selected ones are hidden while the cutscene plays.
            if (Contains(_cutsceneDefenders, selected))
            {
                const int index = reference.RoleIndex(IndexIn(_cutsceneDefenders, selected), enemy->Position());
                cast.Cast(*selected, CombatCutsceneHelper::GetFriendlyRoleInCutsceneFromResult(index));
            }
            else
                selected->DeactivateCharacter(false, false);
            reference.Reference = enemy->Position();
        }
    return anchor;
}

void ActiveAbilityState::SetupAudioComponents()
{
    auto* attackerContext = InteractionContext(*_attacker);
    if (attackerContext == nullptr)
    {
        LogGroup().Error("Attacker prop interaction context could not be found for {0}", _attacker->Name);
        return;
    }
    // Walks the defenders of the ability so far, so from the second cutscene on those of the
    // earlier ones are linked again too.
    for (CombatCharacter* defender : _abilityDefenders)
    {
        auto* defenderContext = InteractionContext(*defender);
        if (defenderContext == nullptr)
        {
            LogGroup().Error("Defender prop interaction context fould not be found for {0}", defender->Name);
            return;
        }
        attackerContext->SetOpposingContext(defenderContext);
        defenderContext->SetOpposingContext(attackerContext);
    }
}

void ActiveAbilityState::OnCutSceneFinished(const std::string& cutsceneId)
{
    // Emptied before it is disposed, so a second call finds nothing to dispose and the next
    // SetupCutscene starts with a context of its own.
    if (auto context = std::exchange(_combatCutsceneInstanceContext, nullptr))
        context->Dispose();
    CombatActor* actor = nullptr;
    if (_attacker != nullptr && _attacker->OwnerActor != nullptr)
        actor = _attacker->OwnerActor->IsFriendlySide() ? Runner().FriendlyActorPlayer()
                                                        : Runner().GetActor(_attacker->OwnerActor->Id());
    // The attacker's companions that were shown as supports leave the board again, and just the
    // selected character stays.
    if (actor != nullptr)
        for (const auto& character : actor->CombatCharacters())
            if (character != nullptr && character.get() != actor->SelectedCharacter())
                character->DeactivateCharacter(true, false);
    CombatCutsceneHelper::UnloadCutscene(cutsceneId, _characters);
    // With two cutscenes the first finish gives 1, which is below 2 and starts the next. The
    // second gives 2 and ends the ability.
    _cutsceneIndex += 1;
    if (_cutsceneIndex >= CutsceneCount())
        CleanupAbility();
    else
        SetupCutscene();
}

void ActiveAbilityState::CleanupAbility()
{
    // Shows an actor's selected character and hides its others, which undoes both the casting and
    // the hiding done for the cutscenes.
    const auto restore = [](const CombatActor& actor)
    {
        for (const auto& character : actor.CombatCharacters())
        {
            if (character == nullptr)
                continue;
            if (character.get() == actor.SelectedCharacter())
                character->ActivateCharacter();
            else
                character->DeactivateCharacter(true, false);
        }
    };
    if (const CombatOpponentPlayer* opponents = Runner().OpponentActorPlayer())
        for (const auto& enemy : opponents->OpponentActors())
            if (enemy != nullptr)
                restore(*enemy);
    if (const CombatFriendlyPlayer* friendly = Runner().FriendlyActorPlayer())
        restore(*friendly);

    // Deaths come after the board is restored, because restoring activates selected characters and
    // the death animation has to play on a visible one. KillingBlow picks out the defenders that
    // die.
    for (CombatCharacter* defender : _abilityDefenders)
    {
        CharacterVisuals* visuals = defender->Visuals();
        if (visuals == nullptr || !visuals->KillingBlow)
            continue;
        Ruvadi::Core::StaticCh<OnCharacterDeath>::Send(OnCharacterDeath{.DyingCharacter = defender});
        (void)visuals->PlayMostRelevantOneShot(nullptr, CombatAnimationStateId::Death);
    }

    if (auto* adapter = Ruvadi::Core::Singleton<ICombatAdapter>::Get()) // Get: a fight without one moves no enemy
        adapter->UpdateEnemyFormation();
    if (CombatEventProcessor* events = Runner().EventProcessor())
        events->AddressRemainingResultVisuals();
    Runner().CheckAndSetInputStatus();
    FinishEvent();
    // Comes last, since leaving the state runs Exit, which clears the defenders and the result
    // used above.
    StateMachine().SetState(CombatVisualStateId::IdleState);
}

} // namespace Ruvadi::Combat::Presentation
