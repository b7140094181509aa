#pragma once
// The component on a combat character's model that turns what the fight needs (resting, moving to attack,
// reacting, dying) into animation: it keeps the character's criteria status current, asks the model's priority
// sets for the most relevant animation under it, and plays it on the two-layer root-motion animation component —
// looping and travelling clips on Default, short one-shots on Oneshot — with the blend times of the fight's table
// for the pair (state left, state entered). It holds the outcome flags of the hit being shown, shows and hides the
// model, places the character relative to the board, and ends an enemy's presence when its death is over (at once
// when there is no death clip to wait for, so the held end-of-round event is never stranded). Added by the
// character's set-up; main thread only.
//
//     visuals.Initialize(character, instance);
//     visuals.SetupInitialAnimationState();            // RestingIdle, left foot forward
//     visuals.PlayMostRelevantOneShot(nullptr, CombatAnimationStateId::HitReact);

#include "animation/api/AnimationRigType.h"
#include "animation/playback/AnimationLayerData.h"
#include "combat/presentation/board/BoardPosition.h"
#include "combat/presentation/board/CombatAnimationCriteriaStates.h"
#include "combat/presentation/encounters/CombatWeaponData.h"
#include "core/LogGroup.h"
#include "core/constants/FightingStyleType.h"
#include "core/geometry/Xform.h"
#include "engine/Component.h"
#include "engine/Vector3.h"
#include "engine/WeakRef.h"
#include "protocol/combat/CombatcoreEnumandstats.msg.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Avatar::Mesh
{
class IMeshInstance;
}

namespace Ruvadi::Engine
{
class Animator;
class AnimationClip;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Boot::Services
{
class RuntimeTagHelper;
}

namespace Ruvadi::Animation
{
struct AnimationSet;
struct AnimationSetEntry;
struct AnimationPrioritySetEntry;
} // namespace Ruvadi::Animation

namespace Ruvadi::Animation::Events
{
class AnimationCriteriaStatus;
class AnimationPrioritySetList;
} // namespace Ruvadi::Animation::Events

namespace Ruvadi::Animation::Playback
{
class RigTypeHelper;
class ScaledRootMotAnimComponent;
struct PlayAnimationData;
} // namespace Ruvadi::Animation::Playback

namespace Ruvadi::Cinematics
{
class Cutscene;
}

namespace Ruvadi::Combat::Presentation
{

class CombatAnimationCriteria;
class CombatCharacter;
class CombatCharacterData;
class ICombatBoardRunner;

class CharacterVisuals : public Engine::Component
{
public:
    using FightingStyleType = Ruvadi::Core::Constants::FightingStyleType;
    using Xform = Ruvadi::Core::Geometry::Xform;
    using ClipDataPtr = Animation::Playback::ClipDataPtr;
    using PlayedClips = Animation::Playback::PlayedClips;
    // A blended reaction: each set with its play data (none: the defaults), in this order.
    using BlendedSets = std::vector<std::pair<std::shared_ptr<const Animation::AnimationSet>,
                                              std::optional<Animation::Playback::PlayAnimationData>>>;

    static constexpr float FADE_TIME = 0.2f; // seconds
    static constexpr float INACTIVE_DISTANCE_BEHIND_RESTING = 3.0f;
    static constexpr const char* EMISSION_KEYWORD = "_EMISSION_ON";
    static constexpr float DISTANCE_THRESHOLD = 0.01f;

    CharacterVisuals();
    ~CharacterVisuals() override;

    // Takes the model's animator, renderers, priority sets and rig, adds the status, the root-motion component and
    // the tag helper, starts preloading the combat animations.
    void Initialize(CombatCharacter& character, Avatar::Mesh::IMeshInstance& meshInstance);
    // Once: the melee weapon's range, style and movement; left foot forward; then the idle.
    void SetupInitialAnimationState();

    ClipDataPtr PlayIdleAnimation();
    [[nodiscard]] Engine::AnimationClip* GetIdleAnimation();
    ClipDataPtr PlayMostRelevantAnimation(const Animation::Playback::PlayAnimationData* animationData);
    ClipDataPtr PlayMostRelevantAnimation(const Xform& targetLocation,
                                          const Animation::Playback::PlayAnimationData* animationData);
    [[nodiscard]] Engine::AnimationClip* GetMostRelevantAnimationForCriteria(const CombatAnimationCriteria& criteria);
    virtual ClipDataPtr PlayOneshotAnimation(const Animation::AnimationSet& inSet, CombatAnimationStateId inState,
                                             const Animation::Playback::PlayAnimationData* animationData);
    // Nothing plays (an empty map) when any of the sets' clips is not loaded.
    PlayedClips PlayOneshotAnimationBlended(const BlendedSets& inSets, CombatAnimationStateId inState);
    virtual ClipDataPtr PlayMostRelevantOneShot(const Animation::Playback::PlayAnimationData* animationData,
                                                CombatAnimationStateId inState);
    ClipDataPtr PlayRetreatAnimation();
    ClipDataPtr PlayMoveToInactiveAnimation();

    // The status' states of one kind each (the fight's states and actions write through these).
    void SetCombatAnimationState(CombatAnimationStateId state);
    void SetMovement(MovementDirection movement);
    void SetAttackType(AttackType attackType);
    void SetFootPosition(FootPosition footPosition);
    void SetFightingStyle(FightingStyleType style);
    [[nodiscard]] std::optional<CombatAnimationStateId> CurrentCombatAnimationState() const;

    void ResetDefenseStates();
    void SetKillingBlow(bool value) { KillingBlow = value; }
    void SetAttackDodged(bool value) { Dodged = value; }
    void SetAttackBlocked(bool value) { Blocked = value; }
    [[nodiscard]] AttackMovement GetMovementType(bool isPrimaryAttack) const;
    [[nodiscard]] CombatCharacter* Target() const;
    [[nodiscard]] bool HasAbility1() const;
    [[nodiscard]] bool HasAbility2() const;
    // Initialised and the priority sets' animations are ready.
    [[nodiscard]] bool IsCharacterReady() const;
    void ForceHealthUpdate();
    // Every skinned renderer below, found again at each call (renderers added after Initialize included).
    void ToggleVisuals(bool setTo);
    // Whether any skinned renderer below is shown (a character swapped out, or hidden for a cutscene, shows none).
    [[nodiscard]] bool AreVisualsShown() const;
    void ToggleAnimator(bool setTo);
    void EnableEmission();
    void CheckAndRunCachedEvent();

    // Placement relative to the board (the runner's board; Scale 1). A target that is not given is Target().
    [[nodiscard]] Engine::Vector3 GetBoardPosition() const;
    [[nodiscard]] Xform GetRestingXform(const CombatCharacter* target = nullptr) const;
    [[nodiscard]] Xform GetAttackingXform(const CombatCharacter* target, bool isPrimaryAttack) const;
    [[nodiscard]] Xform GetInactiveXform() const;
    [[nodiscard]] Xform GetBoardXForm(BoardPosition position, bool shouldTurnTowardsDirection) const;
    // What the board moves: the object of the animation component (the drawn model, a child of the model's root
    // for an avatar), or this object without one. What follows the character on the board hangs below it.
    [[nodiscard]] Engine::Transform& MovedTransform() const;
    [[nodiscard]] Engine::Vector3 GetCurrentPosition() const;
    [[nodiscard]] Engine::Quaternion GetRotation() const;
    void MoveToPosition(Engine::Vector3 newWorldPosition);
    void SetTransform(const Xform& xform);
    [[nodiscard]] bool IsAtRestingPosition() const;
    // Only the depth axis counts (within DISTANCE_THRESHOLD): a character that changed lane on its own row, or whose
    // side moved its cell sideways, is still at its resting distance and needs no walk back.
    [[nodiscard]] bool IsAtRestingDistance() const;
    [[nodiscard]] bool IsAtInactivePosition() const;
    [[nodiscard]] bool IsAtAttackingPosition(const CombatCharacter* target, bool isPrimaryAttack) const;

    [[nodiscard]] Avatar::Mesh::IMeshInstance* MeshInstance() const { return m_meshInstance; }
    [[nodiscard]] Animation::Playback::ScaledRootMotAnimComponent* AnimationComponent() const;
    [[nodiscard]] Animation::Events::AnimationCriteriaStatus* AnimationStatus() const;
    [[nodiscard]] Boot::Services::RuntimeTagHelper* TagHelper() const;
    [[nodiscard]] Animation::Events::AnimationPrioritySetList* PrioritySetList() const;
    [[nodiscard]] CombatCharacter* Character() const;
    [[nodiscard]] CombatAnimationStateId LastState() const { return _lastState; }

    bool PlayingDeathAnimation = false;
    bool KillingBlow = false;
    bool Dodged = false;
    bool Blocked = false;
    float AttackDistance = 2.0f;
    // Content the character's asset lists hold for its life.
    const Presentation::CombatCharacterData* CombatCharacterData = nullptr; // model-template characters only
    const CombatWeaponData* MeleeWeaponData = nullptr;
    const CombatWeaponData* RangedWeaponData = nullptr;
    FightingStyleType PrimaryFightingStyle = FightingStyleType::Brawler;
    FightingStyleType SecondaryFightingStyle = FightingStyleType::Spellcaster;
    std::map<std::string, Cinematics::Cutscene*> Ability1; // cutscene id → loaded cutscene (the character's list)
    std::map<std::string, Cinematics::Cutscene*> Ability2;
    Protos::Gmt::Combat::CombatTeam Team = Protos::Gmt::Combat::CombatTeam::CCO_T_UNDEFINED;

    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();

protected:
    void OnDestroy() override;

private:
    struct Chosen
    {
        const Animation::AnimationSetEntry* SetEntry = nullptr; // the set's entry for the rig
        bool Listed = false;                                    // the clip is in the clip map
        Engine::AnimationClip* Clip = nullptr;                  // loaded
    };
    [[nodiscard]] static ICombatBoardRunner* Runner();
    template <typename Kind> void SetStatusState(typename Kind::ValueType value);
    [[nodiscard]] float BlendTime(CombatAnimationStateId from, CombatAnimationStateId to) const;
    [[nodiscard]] Animation::AnimationRigType RigType() const;
    [[nodiscard]] Chosen Lookup(const Animation::AnimationSet& set) const;
    [[nodiscard]] std::shared_ptr<const Animation::AnimationPrioritySetEntry> MostRelevantEntry();
    void AddRigJobs(Animation::Playback::PlayAnimationData& data, const Animation::AnimationSetEntry& entry) const;
    [[nodiscard]] float OneshotClipFade(float blend);
    void CrossToOneshot(float blend);
    void BackToDefaultOnEnd(const ClipDataPtr& played, CombatAnimationStateId from, CombatAnimationStateId to);
    ClipDataPtr PlayMostRelevant(const Xform* target, const Animation::Playback::PlayAnimationData* animationData);
    // An enemy's death is over: its visuals root goes and the held end-of-round event is released.
    void OnDeathOver();
    [[nodiscard]] Xform LookFrom(Engine::Vector3 from, Engine::Vector3 to) const;
    [[nodiscard]] bool IsAt(Engine::Vector3 position) const;

    Avatar::Mesh::IMeshInstance* m_meshInstance = nullptr; // the character's, which outlives its model
    Engine::WeakRef<Animation::Playback::ScaledRootMotAnimComponent> m_animationComponent;
    Engine::WeakRef<Animation::Events::AnimationCriteriaStatus> m_status;
    Engine::WeakRef<Boot::Services::RuntimeTagHelper> m_tagHelper;
    Engine::WeakRef<Engine::Animator> _characterAnimator;
    Engine::WeakRef<Animation::Events::AnimationPrioritySetList> _prioritySetList;
    Engine::WeakRef<Animation::Playback::RigTypeHelper> _rigTypeHelper;
    std::weak_ptr<CombatCharacter> _character;
    CombatAnimationStateId _lastState = CombatAnimationStateId::None;
    bool _initialized = false;
    bool _animInitialized = false;
    bool m_animationsLoaded = false; // the combat preload has called back
    AttackMovement _movement = AttackMovement::StayInPlace;
};

} // namespace Ruvadi::Combat::Presentation
