#pragma once
// Plays, on a swappable role actor, the clip of an animation set that matches the rig of the model actually
// loaded: the first entry whose compatible rigs hold the model's RigTypeHelper rig (a model without one, or a set
// without an entry for it, plays nothing: the action is done at its first tick and the model keeps its animation).
// The clip loads when the playback loads (the action runs while it is on its way) and is released when the
// instance goes. Otherwise it plays as the cutscene's animation action does: fade-in by weight, the clip moved to
// the previous slot _fadeOutFrames before the end (never on the first frame played), wrap modes, a frame offset,
// a _duration below 1 added to the clip's length (twice for PingPong), root motion and an optional start pose;
// each frame tags the clip with the entry's authored rig as its source and the model's rig as its target. Its
// description kind is "PlaySwappableAnimationAction". Main thread only.
//
//     auto& play = actionObject.AddComponent<PlaySwappableAnimationAction>();
//     play._clipSet = waveSet;   // an entry per rig

#include "animation/api/AnimationRigType.h"
#include "animation/api/AnimationSet.h"
#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "cinematics/AnimationHelper.h"
#include "cinematics/CutsceneKinds.h"
#include "cinematics/PlayAnimationAction.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Activities::Incident
{

class PlaySwappableAnimationAction final : public Cinematics::AbstractAction
{
public:
    static constexpr const char* kKindName = "PlaySwappableAnimationAction";
    // An animation set by name; null for an unknown one.
    using SetLookup = std::function<std::shared_ptr<const Animation::AnimationSet>(std::string_view name)>;

    // "cinematics.play_swappable_anim", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    std::shared_ptr<const Animation::AnimationSet> _clipSet;
    Cinematics::AnimationWrapMode _wrapMode = Cinematics::AnimationWrapMode::Default;
    std::int32_t _fadeInFrames = 0;
    std::int32_t _fadeOutFrames = 0;
    // Below 1: added to the clip's length.
    std::int32_t _duration = 0;
    std::int32_t _frameOffset = 0;
    bool _applyRootMotion = false;
    bool _setTranform = true;
    Engine::Vector3 _startPosition;
    Engine::Quaternion _startRotation = Engine::Quaternion::Identity();

    [[nodiscard]] std::unique_ptr<Cinematics::AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    // The description kind's factory: "clipSet" (a set name, resolved by the lookup), "wrapMode" (Default, Once,
    // Loop, PingPong, ClampForever), "fadeInFrames", "fadeOutFrames", "duration", "frameOffset", "applyRootMotion",
    // "setTransform", "startPosition" [x, y, z], "startRotation" [x, y, z, w].
    [[nodiscard]] static Cinematics::CutsceneKinds::ActionFactory Factory(SetLookup sets);

    class Instance;
};

class PlaySwappableAnimationAction::Instance final : public Cinematics::AbstractActionInstance
{
public:
    explicit Instance(const PlaySwappableAnimationAction& action);
    ~Instance() override;

    void Fixup(Cinematics::IPlaybackContext& ctx) override;
    // The clip choice and its load.
    void Load() override;
    [[nodiscard]] bool IsLoaded() const override { return !_isLoadingAddressable; }

    [[nodiscard]] const Animation::AnimationSetEntry* ChosenEntry() const { return _chosenAnimationSet; }
    [[nodiscard]] Animation::AnimationRigType ChosenRigType() const { return _chosenRigType; }
    [[nodiscard]] const Cinematics::AnimationClipRef& Clip() const { return _animationClip; }

protected:
    Cinematics::ActionState DoTick(Cinematics::IAttributeList& dest, float frame) override;
    // Releases the clip's load.
    void OnDispose() override;

private:
    void LoadAnimationClip();

    const PlaySwappableAnimationAction& m_action;
    Cinematics::IPlaybackContext* _ctx = nullptr;
    Cinematics::AnimationClipRef _animationClip;
    Animation::AnimationRigType _chosenRigType = Animation::AnimationRigType::Medium;
    const Animation::AnimationSetEntry* _chosenAnimationSet = nullptr;
    bool _isLoadingAddressable = false;
    float _startFrame = -1.0f;
    bool _playedOneFrame = false;
    std::function<void()> m_release; // gives up the clip's load
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Ruvadi::Activities::Incident
