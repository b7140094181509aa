/*
 * Plays one combat clip by writing animation attributes on each tick until its length has passed.
 * Fixup stores the context and starts the preload; the first tick then chooses the clip and fixes
 * the start frame, and later ticks derive the clip time from that frame. The last tick moves the
 * clip to the previous-animation attributes.
 */
#include "combat/presentation/board/PlayCombatPrioritySetAnimationAction.h"

#include "animation/events/AnimationPrioritySetList.h"
#include "animation/playback/RigTypeHelper.h"
#include "cinematics/AbstractActorInstance.h"
#include "cinematics/api/IPlaybackContext.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatAnimationCriteria.h"
#include "combat/presentation/board/CombatCutsceneActionSupport.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "state/api/FeatureState.h"

#include <any>
#include <cmath>

namespace Ruvadi::Combat::Presentation
{

using Cinematics::ActionState;
using Cinematics::Attribute;

std::unique_ptr<Cinematics::AbstractActionInstance> PlayCombatPrioritySetAnimationAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

void PlayCombatPrioritySetAnimationAction::Instance::Fixup(Cinematics::IPlaybackContext& ctx)
{
    AbstractActionInstance::Fixup(ctx);
    _ctx = &ctx;
    // The context is stored before this exit because ChooseClip needs it in a simulation too.
    if (ctx.IsSimulation() || Actor() == nullptr)
        return;
    Engine::GameObject* model = Actor()->GetRootGameObject();
    if (model == nullptr)
        return;
    _prioritySetList =
        model->GetComponentInChildren<Animation::Events::AnimationPrioritySetList>(Engine::IncludeInactive::Yes);
    _rigTypeHelper = model->GetComponentInChildren<Animation::Playback::RigTypeHelper>(Engine::IncludeInactive::Yes);
    // The flag keeps a repeated Fixup on the same instance from requesting the preload again.
    if (_prioritySetList != nullptr && _rigTypeHelper != nullptr && !_startedPreloading)
    {
        _startedPreloading = true;
        _prioritySetList->PreloadAnimations(State::FeatureState::Combat, [] {});
    }
}

std::shared_ptr<const Engine::AnimationClip> PlayCombatPrioritySetAnimationAction::Instance::ChooseClip() const
{
    if (_ctx == nullptr || LiveCombatContext(_action.Actor(), *_ctx) == nullptr)
        return _action._editorAnimationOverride;
    Engine::GameObject* model = Actor() != nullptr ? Actor()->GetRootGameObject() : nullptr;
    if (model == nullptr)
        return nullptr;
    auto* visuals = model->GetComponentInChildren<CharacterVisuals>(Engine::IncludeInactive::Yes);
    if (visuals == nullptr)
        return nullptr;
    // The criteria are dereferenced unchecked here; DoTick has already returned when they are
    // null. The shared pointer built below has an empty owner, so it tests as non-null but does
    // not keep the clip alive.
    const Engine::AnimationClip* clip = visuals->GetMostRelevantAnimationForCriteria(*_action._combatAnimationCriteria);
    // The character's priority-set list keeps its loaded clips for the whole fight, longer than the cutscene.
    return clip != nullptr ? std::shared_ptr<const Engine::AnimationClip>(std::shared_ptr<const void>(), clip)
                           : nullptr;
}

ActionState PlayCombatPrioritySetAnimationAction::Instance::DoTick(Cinematics::IAttributeList& dest, float frame)
{
    if (_action._combatAnimationCriteria == nullptr)
        return ActionState::Done;
    // A negative start frame means no clip has been chosen yet, which lets a playback start at
    // frame 0. The choice is made once, so a later change of the character's state does not swap
    // the clip midway.
    if (_startFrame < 0.0f)
    {
        _chosenClip = ChooseClip();
        if (_chosenClip == nullptr)
            return ActionState::Done;
        _startFrame = frame;
    }
    // Rounded up so that a partial last frame is still shown: a clip of 1.01 seconds is 30.3
    // frames, hence 31. Started at frame 10, it runs through frame 40, at 1.0 second, and ends at
    // frame 41.
    const float end = _startFrame + std::ceil(_chosenClip->Length() * kFramesPerSecond);
    const float rootMotion = _action._applyRootMotion ? 1.0f : 0.0f;
    const float seconds = (frame - _startFrame) / kFramesPerSecond;
    if (frame < end)
    {
        dest.Set(Attribute::Animation, std::any(_chosenClip));
        dest.Set(Attribute::RootMotion, rootMotion);
        dest.Set(Attribute::AnimationTime, seconds);
        return ActionState::Running;
    }
    dest.Set(Attribute::PreviousAnimation, std::any(_chosenClip));
    // The null is wrapped in the same pointer type as the running clip, so a reader's any_cast
    // works for both.
    dest.Set(Attribute::Animation, std::any(std::shared_ptr<const Engine::AnimationClip>()));
    dest.Set(Attribute::RootMotion, rootMotion);
    // This time can lie slightly past the clip's end: in the example above, 31 frames make about
    // 1.03 seconds.
    dest.Set(Attribute::PreviousAnimationTime, seconds);
    return ActionState::Done;
}

} // namespace Ruvadi::Combat::Presentation
