/*
 * Drives one fighter's model on the combat board: it picks clips, fades between two animation
 * layers and works out where the model should stand. Initialize gathers the model's components and
 * starts the clip preload; SetupInitialAnimationState then applies the weapon data and starts the
 * idle. A state-driven play writes the wanted state into the criteria status, searches the
 * priority-set list with it, resolves the result through Lookup and hands the clip to the
 * animation component. One-shots take over from the Default layer and, deaths excepted, fade back
 * when they end. _lastState links the plays, because one-shot blend times start from it.
 */
#include "combat/presentation/board/CharacterVisuals.h"

#include "animation/api/AnimationPrioritySet.h"
#include "animation/api/AnimationSet.h"
#include "animation/events/AnimEventLoader.h"
#include "animation/events/AnimationCriteriaStatus.h"
#include "animation/events/AnimationPrioritySetList.h"
#include "animation/playback/AnimationClipData.h"
#include "animation/playback/PlayAnimationData.h"
#include "animation/playback/RigTypeHelper.h"
#include "animation/playback/ScaledRootMotAnimComponent.h"
#include "avatar/mesh/IAttachPointProvider.h"
#include "avatar/mesh/IMeshInstance.h"
#include "boot/services/RuntimeTagHelper.h"
#include "combat/core/ICharacterEntity.h"
#include "combat/presentation/board/ActorVisuals.h"
#include "combat/presentation/board/CombatActor.h"
#include "combat/presentation/board/CombatAnimationCriteria.h"
#include "combat/presentation/board/CombatBlendTimes.h"
#include "combat/presentation/board/CombatBoard.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/CombatTriggerActivation.h"
#include "combat/presentation/board/CombatVisualsAnimContext.h"
#include "combat/presentation/board/CombatVisualsProjectileTargetContext.h"
#include "combat/presentation/board/ICombatBoardRunner.h"
#include "combat/presentation/encounters/CharacterPooledObjects.h"
#include "combat/presentation/encounters/CombatCharacterData.h"
#include "core/MiscHelper.h"
#include "core/Singleton.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ShaderGlobals.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Ruvadi::Combat::Presentation
{

namespace
{

using Animation::Events::AnimationCriteriaStatus;
using Animation::Playback::PlayAnimationData;
using Animation::Playback::ScaledRootMotAnimComponent;
using Layer = Animation::Playback::SimpleAnimationComponentLayer;

// Compared with squared lengths, so no square root is needed. An offset of 0.001 squares to 1e-6,
// far above the limit, and counts as a different position; only offsets under about 0.00001 count
// as none.
constexpr float kSquaredPositionEpsilon = 9.9999994e-11f; // (1e-5)² in single precision

// A clip the priority-set list keeps loaded, lent to the animation component for one play.
Animation::Playback::ClipPtr Borrowed(Engine::AnimationClip* clip)
{
    // The aliasing constructor with an empty owner gives a pointer that counts no references and
    // never deletes the clip. The list stays the owner, so the clip must remain loaded for as long
    // as it plays.
    return Animation::Playback::ClipPtr(Animation::Playback::ClipPtr{}, clip);
}

} // namespace

const Ruvadi::Core::LogGroup& CharacterVisuals::Log()
{
    // The group is created on the first call and the same reference is returned afterwards.
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("combat.animation", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

CharacterVisuals::CharacterVisuals() = default;
CharacterVisuals::~CharacterVisuals() = default;

ICombatBoardRunner* CharacterVisuals::Runner()
{
    // Callers test the result for null and fall back to defaults, so the same model code works
    // with no fight running.
    return Ruvadi::Core::Singleton<ICombatBoardRunner>::Get(); // none: a model outside a fight
}

Animation::Playback::ScaledRootMotAnimComponent* CharacterVisuals::AnimationComponent() const
{
    // This and the accessors below read weak references: the result turns null once the component
    // is gone, so it has to be tested on each use.
    return m_animationComponent.Get();
}

Animation::Events::AnimationCriteriaStatus* CharacterVisuals::AnimationStatus() const
{
    return m_status.Get();
}

Boot::Services::RuntimeTagHelper* CharacterVisuals::TagHelper() const
{
    return m_tagHelper.Get();
}

Animation::Events::AnimationPrioritySetList* CharacterVisuals::PrioritySetList() const
{
    return _prioritySetList.Get();
}

CombatCharacter* CharacterVisuals::Character() const
{
    // The temporary shared pointer ends with this statement, so the raw result does not keep the
    // character alive. Use it within the current call and do not store it.
    return _character.lock().get();
}

// Must run before the state setters and the play methods, which quietly do nothing while the
// status or the priority-set list is unset. Meant for one call per model: the tag helper and the
// two context components are added outright, while the status, the animation component and the
// event loader go through get-or-add.
void CharacterVisuals::Initialize(CombatCharacter& character, Avatar::Mesh::IMeshInstance& meshInstance)
{
    // The character must already be owned by a shared pointer; otherwise weak_from_this yields an
    // empty reference and Character() returns null from then on.
    _character = character.weak_from_this();
    m_meshInstance = &meshInstance;
    Engine::GameObject& model = Owner();
    // Inactive children are searched too, so a model can be set up while parts of it are switched
    // off.
    auto* animator = model.GetComponentInChildren<Engine::Animator>(Engine::IncludeInactive::Yes);
    _characterAnimator = Engine::MakeWeakRef(animator);
    m_status = Engine::MakeWeakRef(&Ruvadi::Core::MiscHelper::GetOrAddComponent<AnimationCriteriaStatus>(model));
    _prioritySetList = Engine::MakeWeakRef(
        model.GetComponentInChildren<Animation::Events::AnimationPrioritySetList>(Engine::IncludeInactive::Yes));
    _rigTypeHelper = Engine::MakeWeakRef(
        model.GetComponentInChildren<Animation::Playback::RigTypeHelper>(Engine::IncludeInactive::Yes));
    // The animation component sits on the animator's own object, which may be a child of the
    // model. MovedTransform later moves that object rather than the model root.
    Engine::GameObject& animated = animator != nullptr ? animator->Owner() : model;
    m_animationComponent =
        Engine::MakeWeakRef(&Ruvadi::Core::MiscHelper::GetOrAddComponent<ScaledRootMotAnimComponent>(animated));

    // Has to follow the storing of m_status, since a setter without a status drops its value. The
    // style is the default one here; SetupInitialAnimationState writes it again once the weapon is
    // known.
    SetFightingStyle(PrimaryFightingStyle);
    SetAttackType(AttackType::Primary);

    // The tags hang on the upper spine when the mesh offers that attach point, and otherwise on
    // the animated object.
    Engine::GameObject* anchor = &animated;
    if (auto* provider = model.GetComponentInChildren<Avatar::Mesh::IAttachPointProvider>(Engine::IncludeInactive::Yes))
        if (Engine::Transform* spine = provider->QueryTransformComponent(Avatar::Mesh::AttachPoint::Prop_Spine3))
            anchor = &spine->Owner();
    auto& tags = anchor->AddComponent<Boot::Services::RuntimeTagHelper>();
    tags.Initialize();
    m_tagHelper = Engine::MakeWeakRef(&tags);

    auto& projectileTarget = model.AddComponent<CombatVisualsProjectileTargetContext>();
    projectileTarget.Character = _character;
    model.AddComponent<CombatVisualsAnimContext>().Character = _character;

    // Without a runner or an owning actor the team stays undefined, which OnDeathOver treats like
    // any side other than team A.
    ICombatBoardRunner* runner = Runner();
    Team = runner != nullptr && character.OwnerActor != nullptr ? runner->TeamOf(*character.OwnerActor)
                                                                : Protos::Gmt::Combat::CombatTeam::CCO_T_UNDEFINED;
    // A model without a priority-set list is still initialized, but IsCharacterReady never becomes
    // true for it.
    if (auto* list = _prioritySetList.Get())
    {
        Ruvadi::Core::MiscHelper::GetOrAddComponent<Animation::Events::AnimEventLoader>(list->Owner());
        // The preload may finish after this component has been destroyed, so the callback holds a
        // weak reference and checks it before setting the flag.
        Engine::WeakRef<CharacterVisuals> self = Engine::MakeWeakRef(this);
        list->PreloadAnimations(State::FeatureState::Combat,
                                [self]
                                {
                                    if (CharacterVisuals* visuals = self.Get())
                                        visuals->m_animationsLoaded = true;
                                });
    }
    _initialized = true;
    // A model outside a fight plays at normal speed, 1.
    if (auto* animation = m_animationComponent.Get())
        animation->SetAnimationSpeed(runner != nullptr ? runner->CharacterAnimationSpeed() : 1.0f);
}

void CharacterVisuals::SetupInitialAnimationState()
{
    // The flag is set on the first call and later calls return at once, so MeleeWeaponData must be
    // assigned before that first call; a weapon assigned afterwards is not read here.
    if (std::exchange(_animInitialized, true))
        return;
    if (MeleeWeaponData != nullptr)
    {
        // The range and movement mode are kept for GetAttackingXform, which uses them to place the
        // attacker. Without weapon data the existing values stay.
        AttackDistance = MeleeWeaponData->BasicAttackRange;
        PrimaryFightingStyle = MeleeWeaponData->FightingStyle;
        _movement = MeleeWeaponData->BasicAttackMovementMode;
    }
    // Style and foot position are search criteria, so both are written before the idle clip is
    // chosen.
    SetFightingStyle(PrimaryFightingStyle);
    SetFootPosition(FootPosition::LeftFootForward);
    PlayIdleAnimation();
}

// ---- The status

// Every kind is written as a fresh state object of that kind, which the status copies into the one it keeps.
template <typename Kind> void CharacterVisuals::SetStatusState(typename Kind::ValueType value)
{
    // With no status component the value is dropped without a message; the typed setters below all
    // share this behaviour.
    if (auto* status = m_status.Get())
        status->SetState(std::make_unique<Kind>(std::move(value)));
}

void CharacterVisuals::SetCombatAnimationState(CombatAnimationStateId state)
{
    SetStatusState<CombatAnimationState>(state);
}

void CharacterVisuals::SetMovement(MovementDirection movement)
{
    SetStatusState<MovementState>(movement);
}

void CharacterVisuals::SetAttackType(AttackType attackType)
{
    SetStatusState<AttackTypeState>(attackType);
}

void CharacterVisuals::SetFootPosition(FootPosition footPosition)
{
    SetStatusState<FootPositionState>(footPosition);
}

void CharacterVisuals::SetFightingStyle(FightingStyleType style)
{
    SetStatusState<FightingStyleState>(style);
}

// Empty when there is no status, or when no combat state has been written to it yet.
// PlayMostRelevantOneShot takes the empty case as a status that was never set up.
std::optional<CombatAnimationStateId> CharacterVisuals::CurrentCombatAnimationState() const
{
    const auto* status = m_status.Get();
    const auto* state = status != nullptr ? status->GetCriteriaState<CombatAnimationState>() : nullptr;
    return state != nullptr ? std::optional(state->AnimationState()) : std::nullopt;
}

// ---- Choosing and playing

float CharacterVisuals::BlendTime(CombatAnimationStateId from, CombatAnimationStateId to) const
{
    // The pair is ordered: going from idle to an attack and coming back are two separate lookups.
    // FADE_TIME stands in when there is no runner or the runner has no table.
    const ICombatBoardRunner* runner = Runner();
    const CombatBlendTimes* table = runner != nullptr ? runner->BlendTimes() : nullptr;
    return table != nullptr ? table->GetBlendTime(from, to) : FADE_TIME;
}

Animation::AnimationRigType CharacterVisuals::RigType() const
{
    const auto* rig = _rigTypeHelper.Get();
    // A model without a rig helper is matched as Medium, so sets need a clip usable by that rig
    // type for such models.
    return rig != nullptr ? rig->RigType : Animation::AnimationRigType::Medium;
}

// Resolves a set to a clip in two steps: the entry matching this rig type, then that entry's clip
// id in the list's map of loaded clips. SetEntry without Clip therefore means the set has a match
// that is not loaded, and callers use the difference to word their log message. Callers also
// dereference SetEntry as soon as they have a Clip, so Clip must never be set without it.
CharacterVisuals::Chosen CharacterVisuals::Lookup(const Animation::AnimationSet& set) const
{
    Chosen chosen;
    chosen.SetEntry = set.GetMatchingAnimation(RigType());
    const auto* list = _prioritySetList.Get();
    if (chosen.SetEntry == nullptr || list == nullptr)
        return chosen;
    const auto found = list->LoadedGUIDClipMap.find(chosen.SetEntry->AnimationClip);
    chosen.Listed = found != list->LoadedGUIDClipMap.end();
    // An id can be in the map with a null clip; Listed is then true while Clip is still null.
    chosen.Clip = chosen.Listed ? found->second : nullptr;
    return chosen;
}

// Searches with the live status, so the states wanted must be written before the call. A non-null
// result is guaranteed to have an AnimationSet, which callers dereference unchecked.
std::shared_ptr<const Animation::AnimationPrioritySetEntry> CharacterVisuals::MostRelevantEntry()
{
    auto* list = _prioritySetList.Get();
    auto* status = m_status.Get();
    // A missing component returns null silently; only a search that finds nothing is logged as an
    // error.
    if (list == nullptr || status == nullptr)
        return nullptr;
    auto entry = list->GetMostRelevantAnimation<CombatAnimationCriteria>(*status, RigType());
    if (entry == nullptr || entry->AnimationSet == nullptr)
    {
        const CombatCharacter* character = Character();
        Log().Error("No animation found for character {0} in state {1}",
                    character != nullptr ? character->Name : Owner().Name(), status->ToString());
        return nullptr;
    }
    return entry;
}

// Wraps the collector in data so that the rig's own jobs are added when the graph asks for them.
// Callers pass their local copy of the play data, which keeps the wrapper out of the data they
// were given.
void CharacterVisuals::AddRigJobs(PlayAnimationData& data, const Animation::AnimationSetEntry& entry) const
{
    // Captured weakly by the collector, which can be called after the rig helper has gone; it then
    // returns just the earlier jobs.
    const Engine::WeakRef<Animation::Playback::RigTypeHelper> rigRef = _rigTypeHelper;
    if (rigRef.Get() == nullptr)
        return;
    const auto* animation = m_animationComponent.Get();
    Engine::Animator* target = animation != nullptr ? animation->GetAnimator() : nullptr;
    const Animation::AnimationRigType authored = entry.AuthoredRigType;
    // One more collector behind the caller's own.
    data.GetAnimationJobs =
        [rigRef, target, authored, previous = data.GetAnimationJobs](
            Animation::Playback::RuvadiAnimationJob::Placement placement, Engine::AnimationGraph graph)
    {
        // The previous collector runs first and the rig's jobs are appended behind it. If the
        // caller's collector gives two jobs and the helper one, the result holds three, with the
        // helper's last.
        auto jobs = previous ? previous(placement, graph)
                             : std::vector<std::shared_ptr<Animation::Playback::RuvadiAnimationJob>>{};
        if (auto* helper = rigRef.Get())
        {
            const Animation::Playback::RigTypeHelper::RuvadiJobExtraData extra(authored);
            auto more = helper->CollectRequestedAnimationJobs(placement, graph, target, &extra);
            jobs.insert(jobs.end(), more.begin(), more.end());
        }
        return jobs;
    };
}

// Scales the clip's own fade by how visible the Oneshot layer already is. With a blend of 0.2 and
// a layer weight of 0 the clip fade is 0, as the layer fade alone brings it in; at weight 0.5 it
// is 0.1, and at weight 1 the full 0.2 blends it with the one-shot already showing.
float CharacterVisuals::OneshotClipFade(float blend)
{
    auto* animation = m_animationComponent.Get();
    // Callers read this before CrossToOneshot, so the weight is the one from before the new layer
    // fade begins.
    const float weight = animation != nullptr ? animation->GetLayerWeight(Layer::Oneshot) : 0.0f;
    return blend * std::clamp(weight, 0.0f, 1.0f);
}

void CharacterVisuals::CrossToOneshot(float blend)
{
    if (auto* animation = m_animationComponent.Get())
    {
        // Both layers fade over the same time, so one comes in as the other goes out.
        animation->FadeLayer(Layer::Default, 0.0f, blend);
        animation->FadeLayer(Layer::Oneshot, 1.0f, blend);
    }
}

// Arranges for the Default layer to return when the given play ends. The arguments name the way
// back: from is the one-shot's state and to is the state that was current before it.
void CharacterVisuals::BackToDefaultOnEnd(const ClipDataPtr& played, CombatAnimationStateId from,
                                          CombatAnimationStateId to)
{
    if (played == nullptr)
        return;
    Engine::WeakRef<CharacterVisuals> self = Engine::MakeWeakRef(this);
    // Assigning replaces an end handler already on this play. The weak reference covers a model
    // destroyed while its clip is still running.
    played->Events.OnAnimationEnd = [self, from, to]
    {
        CharacterVisuals* visuals = self.Get();
        auto* animation = visuals != nullptr ? visuals->m_animationComponent.Get() : nullptr;
        if (animation == nullptr)
            return;
        // The blend time is looked up when the clip ends, so it comes from the runner present at
        // that moment.
        const float back = visuals->BlendTime(from, to);
        animation->FadeLayer(Layer::Default, 1.0f, back);
        animation->FadeLayer(Layer::Oneshot, 0.0f, back);
    };
}

// Leaves RestingIdle in the status, so later searches start from it until another state is
// written.
CharacterVisuals::ClipDataPtr CharacterVisuals::PlayIdleAnimation()
{
    SetCombatAnimationState(CombatAnimationStateId::RestingIdle);
    const PlayAnimationData data;
    return PlayMostRelevantAnimation(&data);
}

// Plays nothing, but is not a pure query: it writes RestingIdle into the status and into
// _lastState, which changes the blend time of the next one-shot.
Engine::AnimationClip* CharacterVisuals::GetIdleAnimation()
{
    SetCombatAnimationState(CombatAnimationStateId::RestingIdle);
    const auto entry = MostRelevantEntry();
    if (entry == nullptr)
        return nullptr;
    const Chosen chosen = Lookup(*entry->AnimationSet);
    if (const auto state = CurrentCombatAnimationState())
        _lastState = *state;
    if (chosen.Clip == nullptr)
        Log().Warning("{0} is probably not addressable. Recreate the animation set",
                      chosen.SetEntry != nullptr ? chosen.SetEntry->AnimationClip : entry->AnimationSet->Name);
    return chosen.Clip;
}

CharacterVisuals::ClipDataPtr CharacterVisuals::PlayMostRelevantAnimation(const PlayAnimationData* animationData)
{
    return PlayMostRelevant(nullptr, animationData);
}

CharacterVisuals::ClipDataPtr CharacterVisuals::PlayMostRelevantAnimation(const Xform& targetLocation,
                                                                          const PlayAnimationData* animationData)
{
    return PlayMostRelevant(&targetLocation, animationData);
}

// Common path of both PlayMostRelevantAnimation overloads; a null target means that no destination
// was given. It returns null when no entry, clip or component is available, and the current
// animation is then left running.
CharacterVisuals::ClipDataPtr CharacterVisuals::PlayMostRelevant(const Xform* target,
                                                                 const PlayAnimationData* animationData)
{
    const auto entry = MostRelevantEntry();
    if (entry == nullptr)
        return nullptr;
    const Chosen chosen = Lookup(*entry->AnimationSet);
    // Recorded before the clip is checked, so _lastState follows the status even when the clip
    // turns out not to be loaded.
    if (const auto state = CurrentCombatAnimationState())
        _lastState = *state;
    if (chosen.SetEntry == nullptr)
        return nullptr;
    // Works on a copy, because AddRigJobs changes the data; a null argument means default play
    // data.
    PlayAnimationData data = animationData != nullptr ? *animationData : PlayAnimationData{};
    AddRigJobs(data, *chosen.SetEntry);
    if (chosen.Clip == nullptr)
    {
        Log().Warning("{0} is probably not addressable. Recreate the animation set", chosen.SetEntry->AnimationClip);
        return nullptr;
    }
    auto* animation = m_animationComponent.Get();
    if (animation == nullptr)
        return nullptr;
    // The target is used only by clips that carry root motion. For others it is ignored, and the
    // caller has to move the model itself.
    if (target != nullptr && chosen.Clip->HasRootMotion())
        return animation->PlayAnimationWithScalingRootMotion(Borrowed(chosen.Clip), FADE_TIME, *target, &data);
    return animation->PlayAnimationClip(Borrowed(chosen.Clip), &data, FADE_TIME, Layer::Default);
}

// Searches with the caller's criteria and leaves the status untouched, yet still copies the
// status's current state into _lastState. Returns null without a message when the set has no clip
// for this rig type.
Engine::AnimationClip* CharacterVisuals::GetMostRelevantAnimationForCriteria(const CombatAnimationCriteria& criteria)
{
    auto* list = _prioritySetList.Get();
    if (list == nullptr)
        return nullptr;
    const auto entry = list->GetMostRelevantAnimation<CombatAnimationCriteria>(criteria, RigType());
    if (const auto state = CurrentCombatAnimationState())
        _lastState = *state;
    if (entry == nullptr || entry->AnimationSet == nullptr)
    {
        const CombatCharacter* character = Character();
        const auto* status = m_status.Get();
        Log().Error("No animation found for character {0} in state {1}",
                    character != nullptr ? character->Name : Owner().Name(),
                    status != nullptr ? status->ToString() : std::string());
        return nullptr;
    }
    const Chosen chosen = Lookup(*entry->AnimationSet);
    if (chosen.SetEntry != nullptr && chosen.Clip == nullptr)
        Log().Warning("{0} is probably not addressable. Recreate the animation set", chosen.SetEntry->AnimationClip);
    return chosen.Clip;
}

// Plays a set the caller has already chosen, with no priority search, though its clip must be
// among those the list has loaded. The status and _lastState stay as they are, so the way back
// leads to the state that was current before the call.
CharacterVisuals::ClipDataPtr CharacterVisuals::PlayOneshotAnimation(const Animation::AnimationSet& inSet,
                                                                     CombatAnimationStateId inState,
                                                                     const PlayAnimationData* animationData)
{
    const float blend = BlendTime(_lastState, inState);
    const Chosen chosen = Lookup(inSet);
    // This check and the component check below both come before the layers are faded; a failed
    // request must not fade out the Default layer with nothing to replace it.
    if (chosen.Clip == nullptr)
    {
        Log().Error("{0} was not loaded. Add to CombatPrioritySet under appropriate criteria",
                    chosen.SetEntry != nullptr ? chosen.SetEntry->AnimationClip : inSet.Name);
        return nullptr;
    }
    auto* animation = m_animationComponent.Get();
    if (animation == nullptr)
        return nullptr;
    // Order matters: measure the Oneshot layer first, then start fading it in.
    const float clipFade = OneshotClipFade(blend);
    CrossToOneshot(blend);
    PlayAnimationData data = animationData != nullptr ? *animationData : PlayAnimationData{};
    AddRigJobs(data, *chosen.SetEntry);
    ClipDataPtr played = animation->PlayAnimationClip(Borrowed(chosen.Clip), &data, clipFade, Layer::Oneshot);
    BackToDefaultOnEnd(played, inState, _lastState);
    return played;
}

// Plays several sets together on the Oneshot layer. Null sets are skipped, but one set without a
// loaded clip cancels the whole request before any layer has moved.
CharacterVisuals::PlayedClips CharacterVisuals::PlayOneshotAnimationBlended(const BlendedSets& inSets,
                                                                            CombatAnimationStateId inState)
{
    // Taken while _lastState still names the state being left; it is overwritten further down.
    const float blend = BlendTime(_lastState, inState);
    const float clipFade = OneshotClipFade(blend);
    Animation::Playback::ClipsToPlay clips;
    Engine::AnimationClip* longest = nullptr;
    for (const auto& [set, play] : inSets)
    {
        if (set == nullptr)
            continue;
        const Chosen chosen = Lookup(*set);
        if (chosen.Clip == nullptr)
        {
            Log().Error("{0} was not loaded. Add to CombatPrioritySet under appropriate criteria",
                        chosen.SetEntry != nullptr ? chosen.SetEntry->AnimationClip : set->Name);
            return {};
        }
        PlayAnimationData data = play.value_or(PlayAnimationData{});
        AddRigJobs(data, *chosen.SetEntry);
        clips.emplace(Borrowed(chosen.Clip), std::move(data));
        // The comparison is strict, so of two equally long clips the first keeps the role.
        if (longest == nullptr || chosen.Clip->Length() > longest->Length())
            longest = chosen.Clip;
    }
    auto* animation = m_animationComponent.Get();
    if (animation == nullptr || clips.empty())
        return {};
    CrossToOneshot(blend);
    PlayedClips played = animation->PlayAnimationClips(clips, clipFade, Layer::Oneshot);
    // The old state is kept for the way back, while _lastState moves on to the one-shot, so a
    // follow-up blends from inState.
    const CombatAnimationStateId previous = std::exchange(_lastState, inState);
    // Only the longest clip brings the Default layer back. With clips of 1.0 and 1.4 seconds the
    // handler goes on the second; on the first it would fade the layer out while the other was
    // still playing. Comparing raw pointers works because Borrowed keeps the clip's address.
    for (const auto& [clip, data] : played)
        if (clip.get() == longest)
            BackToDefaultOnEnd(data, inState, previous);
    return played;
}

// Writes inState into the status, searches with it and plays the result on the Oneshot layer. The
// status is not put back afterwards: the end handler fades the layers only. Death is a special
// case, ending in OnDeathOver instead of a fade back.
CharacterVisuals::ClipDataPtr CharacterVisuals::PlayMostRelevantOneShot(const PlayAnimationData* animationData,
                                                                        CombatAnimationStateId inState)
{
    const bool death = inState == CombatAnimationStateId::Death;
    // Set before any clip is looked up, so it is true even when no death clip can be played.
    if (death)
        PlayingDeathAnimation = true;
    ClipDataPtr played;
    // Both this and the previous state below must be read before the status and _lastState are
    // overwritten.
    const float blend = BlendTime(_lastState, inState);
    const auto previous = CurrentCombatAnimationState();
    if (!previous)
    {
        const CombatCharacter* character = Character();
        Log().Warning("Animation Status hasn't been set up for {0}",
                      character != nullptr ? character->Name : Owner().Name());
    }
    else
    {
        SetCombatAnimationState(inState);
        const auto entry = MostRelevantEntry();
        if (entry != nullptr)
        {
            _lastState = *previous;
            const Chosen chosen = Lookup(*entry->AnimationSet);
            if (chosen.SetEntry != nullptr && chosen.Clip == nullptr)
                Log().Error("{0} is probably not addressable. Recreate the animation set",
                            chosen.SetEntry->AnimationClip);
            auto* animation = m_animationComponent.Get();
            if (chosen.Clip != nullptr && animation != nullptr)
            {
                // Reached only with a clip and a component in hand, so a failed lookup leaves the
                // layers where they were.
                const float clipFade = OneshotClipFade(blend);
                CrossToOneshot(blend);
                PlayAnimationData data = animationData != nullptr ? *animationData : PlayAnimationData{};
                AddRigJobs(data, *chosen.SetEntry);
                played = animation->PlayAnimationClip(Borrowed(chosen.Clip), &data, clipFade, Layer::Oneshot);
            }
            _lastState = inState;
        }
    }
    if (!death)
    {
        // A null play is accepted by BackToDefaultOnEnd, so a missing clip needs no separate
        // branch here.
        if (previous)
            BackToDefaultOnEnd(played, inState, *previous);
        return played;
    }
    if (played == nullptr)
    {
        // Nothing to wait for: the death is over now, or the held end-of-round event would wait for ever.
        OnDeathOver();
        return nullptr;
    }
    Engine::WeakRef<CharacterVisuals> self = Engine::MakeWeakRef(this);
    // A death gets this handler in place of the usual one, so the Oneshot layer is not faded back
    // to the Default layer when the clip ends.
    played->Events.OnAnimationEnd = [self]
    {
        if (CharacterVisuals* visuals = self.Get())
            visuals->OnDeathOver();
    };
    return played;
}

// Runs once the death clip ends, or straight away when there was none. The order is fixed: report
// the defeat, remove the root, then run the held event.
void CharacterVisuals::OnDeathOver()
{
    const CombatCharacter* character = Character();
    const CombatActor* owner = character != nullptr ? character->OwnerActor : nullptr;
    // The defeat is reported for either side, before a held end-of-round event runs: that event may end the fight
    // at once (an outro switched off), after which nobody listens for this fight's moments.
    if (owner != nullptr)
    {
        Protos::Common::TriggerProto trigger;
        trigger.MutableCombatTrigger().MutableOnActorDefeated().ActorLivingId = owner->Id();
        ActivateCombatTrigger(std::move(trigger));
    }
    // For team A it stops here: the root stays on the board and the held event is not run from
    // this path.
    if (Team == Protos::Gmt::Combat::CombatTeam::CCO_T_TEAMA)
        return;
    ActorVisuals* root = character != nullptr ? character->GetActorVisuals() : nullptr;
    // The cached event may start the next wave, which must not find this root still standing.
    if (root != nullptr && !root->Owner().IsDestroyed())
        root->GetRuntime().Destroy(root->Owner());
    CheckAndRunCachedEvent();
}

// State and direction are both search criteria, so they are written before the play. The resting
// transform is the destination, and it takes effect only if the chosen clip has root motion.
CharacterVisuals::ClipDataPtr CharacterVisuals::PlayRetreatAnimation()
{
    SetCombatAnimationState(CombatAnimationStateId::Movement);
    SetMovement(MovementDirection::Backward);
    return PlayMostRelevantAnimation(GetRestingXform(), nullptr);
}

// Works like the retreat, but with the swap-out state and the place behind the resting cell as its
// destination.
CharacterVisuals::ClipDataPtr CharacterVisuals::PlayMoveToInactiveAnimation()
{
    SetCombatAnimationState(CombatAnimationStateId::SwapOutMovement);
    SetMovement(MovementDirection::Backward);
    return PlayMostRelevantAnimation(GetInactiveXform(), nullptr);
}

// ---- Outcome flags, abilities, readiness

void CharacterVisuals::ResetDefenseStates()
{
    KillingBlow = Dodged = Blocked = false;
}

// An attack that is not the primary one never moves the attacker; GetAttackingXform applies the
// same rule when it computes the place.
AttackMovement CharacterVisuals::GetMovementType(bool isPrimaryAttack) const
{
    return isPrimaryAttack ? _movement : AttackMovement::StayInPlace;
}

// Null when the character, its actor or the actor's target is missing, so callers need just one
// check.
CombatCharacter* CharacterVisuals::Target() const
{
    const CombatCharacter* character = Character();
    return character != nullptr && character->OwnerActor != nullptr ? character->OwnerActor->TargetCharacter()
                                                                    : nullptr;
}

// Also false when the character has gone or has no core entity yet, so false does not prove that
// the ability is absent.
bool CharacterVisuals::HasAbility1() const
{
    const CombatCharacter* character = Character();
    return character != nullptr && character->CoreCharacterEntity != nullptr &&
           character->CoreCharacterEntity->Ability_01_Ref() != nullptr;
}

bool CharacterVisuals::HasAbility2() const
{
    const CombatCharacter* character = Character();
    return character != nullptr && character->CoreCharacterEntity != nullptr &&
           character->CoreCharacterEntity->Ability_02_Ref() != nullptr;
}

bool CharacterVisuals::IsCharacterReady() const
{
    const auto* list = _prioritySetList.Get();
    // Either sign of loading is enough: the preload callback or the list's own answer.
    // Initialization and a list are required in both cases.
    return _initialized && list != nullptr && (m_animationsLoaded || list->IsReady());
}

void CharacterVisuals::ForceHealthUpdate()
{
    if (CombatCharacter* character = Character(); character != nullptr && character->OwnerActor != nullptr)
        character->OwnerActor->ForceHealthUpdate();
}

void CharacterVisuals::ToggleVisuals(bool setTo)
{
    // Switches the renderers and not their objects, so the animation and other components keep
    // running on a hidden model.
    for (auto* renderer : Owner().GetComponentsInChildren<Engine::SkinnedMeshRenderer>(Engine::IncludeInactive::Yes))
        renderer->SetEnabled(setTo);
}

bool CharacterVisuals::AreVisualsShown() const
{
    const auto renderers = Owner().GetComponentsInChildren<Engine::SkinnedMeshRenderer>(Engine::IncludeInactive::Yes);
    // One enabled renderer is enough; a model with no skinned renderer counts as hidden.
    return std::any_of(renderers.begin(), renderers.end(), [](const auto* renderer) { return renderer->Enabled(); });
}

void CharacterVisuals::ToggleAnimator(bool setTo)
{
    if (auto* animator = _characterAnimator.Get())
        animator->SetEnabled(setTo);
}

void CharacterVisuals::EnableEmission()
{
    // The keyword goes to the runtime's shader globals, not to this model's materials.
    GetRuntime().Extension<Engine::ShaderGlobals>().EnableKeyword(EMISSION_KEYWORD);
}

void CharacterVisuals::CheckAndRunCachedEvent()
{
    if (ICombatBoardRunner* runner = Runner())
        runner->CheckAndRunCachedEvent();
}

// ---- Placement

Engine::Vector3 CharacterVisuals::GetBoardPosition() const
{
    const ICombatBoardRunner* runner = Runner();
    const CombatBoard* board = runner != nullptr ? const_cast<ICombatBoardRunner*>(runner)->Board() : nullptr;
    const CombatCharacter* character = Character();
    if (board == nullptr || character == nullptr || character->OwnerActor == nullptr)
        return GetCurrentPosition();
    return board->GetPosition(*character->OwnerActor);
}

CharacterVisuals::Xform CharacterVisuals::LookFrom(Engine::Vector3 from, Engine::Vector3 to) const
{
    const Engine::Vector3 direction = to - from;
    // Two points this close give no usable direction, so the current rotation is kept.
    if (direction.SqrMagnitude() < kSquaredPositionEpsilon)
        return Xform{.Position = from, .Rotation = GetRotation(), .Scale = 1.0f};
    return Xform{.Position = from, .Rotation = Engine::Quaternion::LookRotation(direction), .Scale = 1.0f};
}

CharacterVisuals::Xform CharacterVisuals::GetRestingXform(const CombatCharacter* target) const
{
    // A null target means the actor's current target; if there is none either, the model keeps its
    // rotation.
    if (target == nullptr)
        target = Target();
    const Engine::Vector3 own = GetBoardPosition();
    const CharacterVisuals* targetVisuals = target != nullptr ? target->Visuals() : nullptr;
    if (targetVisuals == nullptr)
        return Xform{.Position = own, .Rotation = GetRotation(), .Scale = 1.0f};
    // Faces the target's board position and not its momentary one, so the facing stays steady
    // while the target moves about on the board.
    return LookFrom(own, targetVisuals->GetBoardPosition());
}

CharacterVisuals::Xform CharacterVisuals::GetAttackingXform(const CombatCharacter* target, bool isPrimaryAttack) const
{
    if (target == nullptr)
        target = Target();
    const CharacterVisuals* targetVisuals = target != nullptr ? target->Visuals() : nullptr;
    // Each of these cases means attacking from the resting place. GetRestingXform also copes with
    // a target that is still null.
    if (!isPrimaryAttack || _movement == AttackMovement::StayInPlace || targetVisuals == nullptr)
        return GetRestingXform(target);
    const Engine::Vector3 own = GetBoardPosition();
    const Engine::Vector3 other = targetVisuals->GetBoardPosition();
    // Stands on the line between the two cells, AttackDistance short of the target. With own at z
    // 0, the target at z 6 and a distance of 2, away points to negative z and the attacker stands
    // at z 4, facing the target.
    const Engine::Vector3 away = (own - other).Normalized();
    const Engine::Vector3 position = other + away * AttackDistance;
    const Xform look = LookFrom(own, other);
    return Xform{.Position = position, .Rotation = look.Rotation, .Scale = 1.0f};
}

CharacterVisuals::Xform CharacterVisuals::GetInactiveXform() const
{
    const Engine::Quaternion rotation = GetRotation();
    // Behind is taken from the model's current rotation, so the place changes when the model
    // turns. Facing positive z from a cell at z 0, it lies at minus
    // INACTIVE_DISTANCE_BEHIND_RESTING.
    const Engine::Vector3 position =
        GetBoardPosition() - (rotation * Engine::Vector3::Forward()) * INACTIVE_DISTANCE_BEHIND_RESTING;
    return Xform{.Position = position, .Rotation = rotation, .Scale = 1.0f};
}

CharacterVisuals::Xform CharacterVisuals::GetBoardXForm(BoardPosition position, bool shouldTurnTowardsDirection) const
{
    const ICombatBoardRunner* runner = Runner();
    const CombatBoard* board = runner != nullptr ? const_cast<ICombatBoardRunner*>(runner)->Board() : nullptr;
    const CombatCharacter* character = Character();
    std::optional<Engine::Vector3> point;
    // The same cell maps to different points for the two sides, so the actor's side picks the
    // lookup.
    if (board != nullptr && character != nullptr && character->OwnerActor != nullptr)
        point = character->OwnerActor->IsFriendlySide() ? board->GetFriendlyBoardPosition(position)
                                                        : board->GetEnemyBoardPosition(position);
    if (!point)
    {
        Log().Warning("Can't Find position");
        // The caller still gets a usable transform, but at the default vector and not on a cell;
        // the warning is the only sign of it.
        point = Engine::Vector3{};
    }
    // Turning looks from the current position towards the new point; otherwise the model faces as
    // it would at rest.
    const Engine::Quaternion rotation =
        shouldTurnTowardsDirection ? LookFrom(GetCurrentPosition(), *point).Rotation : GetRestingXform().Rotation;
    return Xform{.Position = *point, .Rotation = rotation, .Scale = 1.0f};
}

// Position reads and writes both go through this transform, so a check such as IsAt sees exactly
// what MoveToPosition or SetTransform wrote. The model root is the fallback when there is no
// animation component.
Engine::Transform& CharacterVisuals::MovedTransform() const
{
    auto* animation = m_animationComponent.Get();
    return animation != nullptr ? animation->Owner().GetTransform() : Owner().GetTransform();
}

Engine::Vector3 CharacterVisuals::GetCurrentPosition() const
{
    return MovedTransform().Position();
}

Engine::Quaternion CharacterVisuals::GetRotation() const
{
    return MovedTransform().Rotation();
}

void CharacterVisuals::MoveToPosition(Engine::Vector3 newWorldPosition)
{
    Engine::Transform& transform = MovedTransform();
    // Writes the present rotation back, so only the position changes.
    transform.SetPositionAndRotation(newWorldPosition, transform.Rotation());
}

void CharacterVisuals::SetTransform(const Xform& xform)
{
    // The Scale of the transform is not applied.
    MovedTransform().SetPositionAndRotation(xform.Position, xform.Rotation);
}

bool CharacterVisuals::IsAt(Engine::Vector3 position) const
{
    return (GetCurrentPosition() - position).SqrMagnitude() < kSquaredPositionEpsilon;
}

bool CharacterVisuals::IsAtRestingPosition() const
{
    return IsAt(GetBoardPosition());
}

// Looser than IsAtRestingPosition: it compares depth along z alone and accepts a gap equal to the
// threshold. A model on the right z but 3 units to the side passes here and fails there.
bool CharacterVisuals::IsAtRestingDistance() const
{
    return std::abs(GetCurrentPosition().z - GetBoardPosition().z) <= DISTANCE_THRESHOLD;
}

bool CharacterVisuals::IsAtInactivePosition() const
{
    // Recomputed from the current rotation, so a model that turns on the spot after arriving no
    // longer passes.
    return IsAt(GetInactiveXform().Position);
}

// Checks the position only, not the facing. For attacks made in place this is the same test as for
// the resting position.
bool CharacterVisuals::IsAtAttackingPosition(const CombatCharacter* target, bool isPrimaryAttack) const
{
    return IsAt(GetAttackingXform(target, isPrimaryAttack).Position);
}

void CharacterVisuals::OnDestroy()
{
    if (CombatCharacterData != nullptr)
        CombatCharacterData->ClearPools();
    // Clips were only borrowed from the list, so none of them may be played from here once it has
    // released them.
    if (auto* list = _prioritySetList.Get())
        list->ReleaseAnimations();
}

} // namespace Ruvadi::Combat::Presentation
