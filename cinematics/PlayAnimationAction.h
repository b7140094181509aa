#pragma once
// Plays one clip on a mesh actor (or any actor that takes the animation attributes): fade-in by the weight,
// fade-out by handing the clip over as the previous clip, wrap modes, a frame offset into the clip, root motion and
// an optional start pose. Lasts its authored frames, or the clip's length (twice that in PingPong), or until a
// target action is done. Running, then Ending while it fades out, then Done. Main thread only.
//
//     auto& play = cutsceneObject.AddComponent<PlayAnimationAction>();
//     play._clip = wave;
//     play._fadeInFrames = 10;

#include "animation/api/AnimationRigType.h"
#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "cinematics/AnimationHelper.h"
#include "cinematics/TargetAction.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Cinematics
{

enum class AnimationWrapMode : std::int32_t
{
    Default = 0,
    Once = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,
};

class PlayAnimationAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "PlayAnimationAction";

    AnimationClipRef _clip;
    Animation::AnimationRigType _rigType = Animation::AnimationRigType::Child;
    bool _useRigType = false;
    AnimationWrapMode _wrapMode = AnimationWrapMode::Default;
    std::int32_t _fadeInFrames = 0;
    std::int32_t _fadeOutFrames = 0;
    // 0 or less: the clip's length.
    std::int32_t _duration = 0;
    std::int32_t _frameOffset = 0;
    bool _applyRootMotion = true;
    bool _setTranform = true;
    Engine::Vector3 _startPosition;
    Engine::Quaternion _startRotation;
    bool _useTargetActionDuration = false;
    // The action whose end ends this one (with _useTargetActionDuration); none names no action.
    TargetAction _target;

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    class Instance;
};

class PlayAnimationAction::Instance final : public AbstractActionInstance
{
public:
    explicit Instance(const PlayAnimationAction& action) : AbstractActionInstance(action), m_action(action) {}

    // The base's, then the target action's instance; the clip's animation events are loaded for the actor's model.
    void Fixup(IPlaybackContext& context) override;
    // The frame of the first step; -1 before it.
    [[nodiscard]] float FirstStepFrame() const { return m_startFrame; }

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;

private:
    // The target action's instance is done, or there is none.
    [[nodiscard]] bool TargetIsDone() const { return m_target.State() == ActionState::Done; }

    const PlayAnimationAction& m_action;
    TargetAction::Instance m_target;
    float m_startFrame = -1.0f;
};

} // namespace Ruvadi::Cinematics
