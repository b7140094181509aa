/*
 * Turns a description's fields into an action and plays the rig-matched clip of its set by writing
 * attributes frame by frame. The factory checks the fields and fills the component; the instance
 * then picks the set's entry for the model's rig, loads its clip asynchronously and is ticked. The
 * load's completion, the ticks and the disposal meet in three members: the loading flag, which
 * holds the tick at Running; m_release, which marks that a load was started and still has to be
 * given up; and m_life, which tells a late completion that the instance is gone.
 */
#include "activities/incident/cutscene/PlaySwappableAnimationAction.h"

#include "animation/events/IAnimEventLoader.h"
#include "cinematics/AbstractActorInstance.h"
#include "cinematics/api/IPlaybackContext.h"
#include "core/Format.h"
#include "core/LogGroup.h"
#include "engine/AnimationClip.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <any>
#include <array>
#include <cmath>
#include <utility>

namespace Ruvadi::Activities::Incident
{

namespace
{

using Cinematics::ActionState;
using Cinematics::AnimationWrapMode;
using Cinematics::Attribute;

// Ticks, fades and offsets count frames, while clip lengths and the time attributes are in
// seconds; this converts between the two.
constexpr float kFramesPerSecond = 30.0f;

} // namespace

const Core::LogGroup& PlaySwappableAnimationAction::Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("cinematics.play_swappable_anim", Core::LogLevel::Error);
    return s_log;
}

std::unique_ptr<Cinematics::AbstractActionInstance> PlaySwappableAnimationAction::InstantiateAction() const
{
    // The instance keeps a reference to this component and reads its fields at each tick, so the
    // component has to outlive it.
    return std::make_unique<Instance>(*this);
}

Cinematics::CutsceneKinds::ActionFactory PlaySwappableAnimationAction::Factory(SetLookup sets)
{
    return [sets = std::move(sets)](Engine::GameObject& object, const nlohmann::json& fields,
                                    const Cinematics::KindReadScope&) -> Core::Result<Cinematics::AbstractAction*>
    {
        Cinematics::KindFields read(fields, kKindName);
        std::string setName;
        std::string wrap = "Default";
        int fadeIn = 0;
        int fadeOut = 0;
        int duration = 0;
        int offset = 0;
        bool rootMotion = false;
        bool setTransform = true;
        read.String("clipSet", setName);
        read.String("wrapMode", wrap);
        read.Int("fadeInFrames", fadeIn, 0);
        read.Int("fadeOutFrames", fadeOut, 0);
        // Read without the extra 0 the other counts pass, because values below 1 have a meaning
        // here: a negative one shortens the clip's own length.
        read.Int("duration", duration);
        read.Int("frameOffset", offset, 0);
        read.Bool("applyRootMotion", rootMotion);
        read.Bool("setTransform", setTransform);
        Engine::Vector3 startPosition;
        Engine::Quaternion startRotation = Engine::Quaternion::Identity();
        read.Vector3("startPosition", startPosition);
        read.Quaternion("startRotation", startRotation);
        read.OnlyKnown({"clipSet", "wrapMode", "fadeInFrames", "fadeOutFrames", "duration", "frameOffset",
                        "applyRootMotion", "setTransform", "startPosition", "startRotation"});
        // Each check down to AddComponent returns before the object is touched, so a refused
        // description leaves no half-filled component on it.
        if (!read.Ok())
            return *read.FirstError();
        static constexpr std::array<std::pair<std::string_view, AnimationWrapMode>, 5> kWraps{
            {{"Default", AnimationWrapMode::Default},
             {"Once", AnimationWrapMode::Once},
             {"Loop", AnimationWrapMode::Loop},
             {"PingPong", AnimationWrapMode::PingPong},
             {"ClampForever", AnimationWrapMode::ClampForever}}};
        // The match is exact, case included: "loop" is refused as InvalidInput instead of falling
        // back to Default.
        const auto found = std::find_if(kWraps.begin(), kWraps.end(), [&](const auto& w) { return w.first == wrap; });
        if (found == kWraps.end())
            return Core::Error{Core::ErrorCode::InvalidInput,
                               Core::Format("{0}: wrapMode '{1}' is not a wrap mode", kKindName, wrap)};
        // A missing lookup, an empty name and an unknown name all end in the same NotFound error,
        // so an action made here always has a set.
        auto set = sets != nullptr && !setName.empty() ? sets(setName) : nullptr;
        if (set == nullptr)
            return Core::Error{Core::ErrorCode::NotFound,
                               Core::Format("{0}: no animation set '{1}'", kKindName, setName)};
        auto& action = object.AddComponent<PlaySwappableAnimationAction>();
        action._clipSet = std::move(set);
        action._wrapMode = found->second;
        action._fadeInFrames = fadeIn;
        action._fadeOutFrames = fadeOut;
        action._duration = duration;
        action._frameOffset = offset;
        action._applyRootMotion = rootMotion;
        action._setTranform = setTransform;
        action._startPosition = startPosition;
        action._startRotation = startRotation;
        return static_cast<Cinematics::AbstractAction*>(&action);
    };
}

PlaySwappableAnimationAction::Instance::Instance(const PlaySwappableAnimationAction& action)
    : AbstractActionInstance(action), m_action(action)
{
}

PlaySwappableAnimationAction::Instance::~Instance()
{
    // Called here because a call from the base's destructor could no longer reach this class's
    // OnDispose.
    Dispose();
}

void PlaySwappableAnimationAction::Instance::Fixup(Cinematics::IPlaybackContext& ctx)
{
    AbstractActionInstance::Fixup(ctx);
    _ctx = &ctx;
}

void PlaySwappableAnimationAction::Instance::Load()
{
    LoadAnimationClip();
}

void PlaySwappableAnimationAction::Instance::LoadAnimationClip()
{
    // A simulation chooses no entry and leaves the loading flag down, so its first tick sets the
    // start pose, if wanted, and is done.
    if (_ctx != nullptr && _ctx->IsSimulation())
        return;
    Engine::GameObject* model = Actor() != nullptr ? Actor()->GetRootGameObject() : nullptr;
    const auto* rig = model != nullptr ? model->GetComponent<Animation::RigTypeHelper>() : nullptr;
    if (rig == nullptr)
    {
        Log().Warning("rig type not found");
        return;
    }
    _chosenRigType = rig->RigType;
    _chosenAnimationSet =
        m_action._clipSet != nullptr ? m_action._clipSet->GetMatchingAnimation(_chosenRigType) : nullptr;
    // An entry without a clip address stays chosen but starts no load; m_release remains empty,
    // and the tick ends the action.
    if (_chosenAnimationSet == nullptr || _chosenAnimationSet->AnimationClip.empty())
        return;
    Engine::Runtime& runtime = model->GetRuntime();
    // Raised before the completion is registered: a completion that runs during the registration
    // must be the last to write the flag.
    _isLoadingAddressable = true;
    auto load = runtime.Content().LoadAsync<Engine::AnimationClip>(_chosenAnimationSet->AnimationClip);
    // Holds its own copy of the handle, so the load can be given up long after this method has
    // returned.
    m_release = [load]
    {
        load.Release();
    };
    load.OnCompleted(
        [this, life = std::weak_ptr<int>(m_life)](const Engine::AsyncOperationHandle<Engine::AnimationClip>& done)
        {
            // Checked before any member is used, since this may point to a destroyed instance.
            // Nothing is released here because OnDispose has already done it.
            if (life.expired())
                return;
            _isLoadingAddressable = false;
            const Engine::AnimationClip* clip =
                done.Status() == Engine::AsyncOperationStatus::Succeeded ? done.Result() : nullptr;
            // After a failure m_release stays set, which keeps DoTick from starting the load
            // again; with no clip the action is then done.
            if (clip == nullptr)
            {
                Log().Warning("clip {0} did not load: {1}", _chosenAnimationSet->AnimationClip, done.Error());
                return;
            }
            // The load keeps the clip until it is released; the pointer shares its state.
            _animationClip = Cinematics::AnimationClipRef(done.SharedState(), clip);
            // The actor is asked again because the model found when the load began may have been
            // replaced or removed by now.
            if (Engine::GameObject* live = Actor() != nullptr ? Actor()->GetRootGameObject() : nullptr)
                if (auto* loader = live->GetComponent<Animation::Events::IAnimEventLoader>())
                    loader->LoadAnimEventsForAnimation(clip);
        });
}

ActionState PlaySwappableAnimationAction::Instance::DoTick(Cinematics::IAttributeList& dest, float frame)
{
    const PlaySwappableAnimationAction& a = m_action;
    // Covers an instance that is ticked without a load under way, for example because the model
    // had no rig when Load ran. A load that was started, even a failed one, is not repeated.
    if ((_chosenAnimationSet == nullptr || _animationClip == nullptr) && !_isLoadingAddressable && !m_release)
        LoadAnimationClip();
    // A negative start means not yet ticked. The start is taken even while the clip is loading, so
    // the wait uses up play time: started at frame 100 with the clip there at 112, playback begins
    // 12 frames in.
    if (_startFrame < 0.0f)
    {
        _startFrame = frame;
        if (a._setTranform)
        {
            dest.Set(Attribute::Position, a._startPosition);
            dest.Set(Attribute::Rotation, a._startRotation);
        }
    }
    if (_isLoadingAddressable)
        return ActionState::Running;
    if (_chosenAnimationSet == nullptr || _animationClip == nullptr)
        return ActionState::Done;

    AnimationWrapMode wrap = a._wrapMode;
    // From here on wrap is never Default; the clip's own looping flag has decided between Loop and
    // Once.
    if (wrap == AnimationWrapMode::Default)
        wrap = _animationClip->IsLooping() ? AnimationWrapMode::Loop : AnimationWrapMode::Once;
    const float length = _animationClip->Length() * kFramesPerSecond;
    float duration = static_cast<float>(a._duration);
    // A clip of 1.25 s is 37.5 frames, rounded up to 38; with an offset of 8 the span is 30, or 60
    // for PingPong. A _duration of 0 keeps the 30, and -5 makes it 25.
    if (duration < 1.0f)
    {
        float span = std::ceil(length) - static_cast<float>(a._frameOffset);
        if (wrap == AnimationWrapMode::PingPong)
            span *= 2.0f;
        duration += span;
    }
    const Animation::AnimationRigType source = _chosenAnimationSet->AuthoredRigType;
    // With start 100, duration 30 and 10 fade-out frames, this holds from frame 120.
    // _playedOneFrame keeps the clip in the current slot for one tick first, so there is something
    // to fade from even when the fade-out is longer than the duration.
    const bool ending = frame >= _startFrame + duration - static_cast<float>(a._fadeOutFrames) && _playedOneFrame;
    if (ending)
    {
        // The clip changes slots with its rig tags, and the current slot is emptied so that it
        // isn't played in both.
        dest.Set(Attribute::PreviousAnimation, std::any(_animationClip));
        dest.Set(Attribute::Animation, std::any(Cinematics::AnimationClipRef()));
        dest.Set(Attribute::PreviousAnimationSourceRig, std::any(source));
        dest.Set(Attribute::PreviousAnimationTargetRig, std::any(_chosenRigType));
        dest.Set(Attribute::PreviousRigTypeSet, std::any(true));
    }
    else
    {
        dest.Set(Attribute::AnimationSourceRig, std::any(source));
        dest.Set(Attribute::AnimationTargetRig, std::any(_chosenRigType));
        dest.Set(Attribute::Animation, std::any(_animationClip));
        dest.Set(Attribute::CurrentRigTypeSet, std::any(true));
    }
    dest.Set(Attribute::RootMotion, a._applyRootMotion ? 1.0f : 0.0f);
    _playedOneFrame = true;
    // Tested after the slots are written, so the last tick still moves the clip over; it writes no
    // time or weight.
    if (frame >= _startFrame + duration)
        return ActionState::Done;

    const float elapsed = frame - _startFrame;
    float t = elapsed + static_cast<float>(a._frameOffset);
    // PingPong folds the time, Loop passes it on beyond the clip's length, and the remaining modes
    // hold the last frame.
    if (wrap == AnimationWrapMode::PingPong)
    {
        if (length > 0.0f)
        {
            // For a clip of 30 frames, 40 folds back to 20, and 70 wraps to 10. The length test
            // above keeps fmod from dividing by zero.
            t = std::fmod(t, 2.0f * length);
            if (t > length)
                t = 2.0f * length - t;
        }
        else
            t = 0.0f;
    }
    else if (wrap != AnimationWrapMode::Loop)
        t = std::min(t, length);
    if (ending)
    {
        // The time goes to the previous slot, where the clip now is, and carries on without a
        // jump.
        dest.Set(Attribute::PreviousAnimationTime, t / kFramesPerSecond);
        return ActionState::Ending;
    }
    dest.Set(Attribute::AnimationTime, t / kFramesPerSecond);
    const float fadeIn = static_cast<float>(a._fadeInFrames);
    // With 10 fade-in frames the weight is 0 at the start, 0.3 after 3 frames and 1 from the tenth
    // on.
    dest.Set(Attribute::AnimationWeight, a._fadeInFrames > 0 && elapsed < fadeIn ? elapsed / fadeIn : 1.0f);
    return ActionState::Running;
}

void PlaySwappableAnimationAction::Instance::OnDispose()
{
    // Dropped before the release, so that a completion arriving during or after it finds the
    // instance gone.
    m_life.reset();
    if (m_release)
        m_release();
    else if (_chosenAnimationSet != nullptr)
        Log().Warning("_chosenAnimationSet.AnimationClip.Asset is NULL for {0}", _chosenAnimationSet->AnimationClip);
    m_release = nullptr;
    _animationClip.reset();
}

} // namespace Ruvadi::Activities::Incident
