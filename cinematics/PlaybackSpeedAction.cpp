/*
 * Ramps or sets the time scale that the cutscene's own frame clock runs on. Fixup keeps the
 * playback context; DoTick then only counts frames (no context, or a simulation), sets the speed
 * at once, or takes one ramp step through SetSpeed. The ramp's progress is kept in the instance
 * from tick to tick.
 */
#include "cinematics/PlaybackSpeedAction.h"

#include "cinematics/AbstractActor.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/IPlaybackContext.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <algorithm>

namespace Ruvadi::Cinematics
{

namespace
{
constexpr float kFramesPerSecond = 30.0f;
}

std::unique_ptr<AbstractActionInstance> PlaybackSpeedAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

void PlaybackSpeedAction::Instance::Fixup(IPlaybackContext& context)
{
    AbstractActionInstance::Fixup(context);
    m_ctx = &context;
}

void PlaybackSpeedAction::Instance::SetSpeed(float speed) const
{
    (void)m_action.Owner().GetRuntime().SetTimeScale(speed);
    const AbstractActor* actor = m_action.Actor();
    if (Cutscene* cutscene = actor != nullptr ? actor->OwningCutscene() : nullptr)
        cutscene->TimeScale = speed;
}

ActionState PlaybackSpeedAction::Instance::DoTick(IAttributeList& /*dest*/, float frame)
{
    const PlaybackSpeedAction& a = m_action;
    if (m_ctx == nullptr || m_ctx->IsSimulation())
        return frame < StartFrame() + static_cast<float>(a._duration) ? ActionState::Running : ActionState::Done;
    if (a._duration < 1)
    {
        SetSpeed(std::max(a._playbackSpeed, MIN_PLAYBACK_SPEED));
        return ActionState::Done;
    }
    const float engineScale = a.Owner().GetRuntime().TimeScale();
    // The first tick only records the starting scale and frame, as there is no earlier frame to
    // measure from; the speed changes from the second tick on.
    if (m_relTime < 0.0f)
    {
        m_startTimescale = engineScale;
        m_relTime = 0.0f;
        m_prevFrame = frame;
        return ActionState::Running;
    }
    // The frame clock runs at the cutscene's speed: frames over (scale × 30) are unscaled seconds.
    const float step = engineScale > 0.0f ? (frame - m_prevFrame) / (engineScale * kFramesPerSecond) : 1.0f;
    // Six frames at scale 2 add 6 / (2 × 30) = 0.1. A scale of zero completes the ramp instead of
    // dividing by zero.
    m_relTime = std::min(1.0f, m_relTime + step);
    // The floor holds during the ramp too: from 1 towards 0, the speed stays at 0.1 from nine
    // tenths of the way.
    const float speed = std::max(m_startTimescale + (a._playbackSpeed - m_startTimescale) * std::max(m_relTime, 0.0f),
                                 MIN_PLAYBACK_SPEED);
    SetSpeed(speed);
    m_prevFrame = frame;
    return m_relTime < 1.0f ? ActionState::Running : ActionState::Done;
}

} // namespace Ruvadi::Cinematics
