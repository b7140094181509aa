/*
 * Holds a shader keyword, a lookup texture and a blend weight in the runtime's shared shader
 * globals for one span of frames. The first live tick turns the keyword on, each live tick before
 * the end writes the weight, and the tick that reaches the end turns the keyword off. OnDispose
 * covers a span that was cut short.
 */
#include "cinematics/SceneLUTAction.h"

#include "cinematics/api/IPlaybackContext.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ShaderGlobals.h"

namespace Ruvadi::Cinematics
{

Core::LogGroup& SceneLUTAction::Log()
{
    static Core::LogGroup& log = Core::LogGroup::Create("vfx.scene_lut", Core::LogLevel::Error);
    return log;
}

std::unique_ptr<AbstractActionInstance> SceneLUTAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

// With a span of 90 and blends of 15, frame 0 gives 1, frame 5 gives (1 - 5/15)² ≈ 0.44, frames 15
// to 75 give 0 and frame 85 gives 0.44 again. Within the span a blend of 0 frames never reaches
// its division. Where the blends overlap, the blend-in wins.
float SceneLUTAction::Weight(float rel) const
{
    if (_disableBlend)
        return 0.0f;
    const auto squared = [](float v)
    {
        return v * v;
    };
    if (rel < static_cast<float>(_blendInDuration))
        return squared(1.0f - rel / static_cast<float>(_blendInDuration));
    if (rel > static_cast<float>(_envBlendDuration - _blendOutDuration))
        return squared(1.0f - (static_cast<float>(_envBlendDuration) - rel) / static_cast<float>(_blendOutDuration));
    return 0.0f;
}

void SceneLUTAction::Instance::Fixup(IPlaybackContext& context)
{
    AbstractActionInstance::Fixup(context);
    _ctx = &context;
}

void SceneLUTAction::Instance::SwitchOff()
{
    auto& globals = m_action.Owner().GetRuntime().Extension<Engine::ShaderGlobals>();
    globals.DisableKeyword(kKeyword);
    m_keywordOn = false;
    Log().Trace("Disabled {0} Cutscene Env LUT", m_action._envBlendLUT);
}

ActionState SceneLUTAction::Instance::DoTick(IAttributeList& /*dest*/, float frame)
{
    if (_ctx == nullptr || _ctx->IsSimulation())
        return ActionState::Done;
    auto& globals = m_action.Owner().GetRuntime().Extension<Engine::ShaderGlobals>();
    // A negative _startFrame marks the first live tick; the span is counted from that tick's
    // frame.
    if (_startFrame < 0.0f)
    {
        _startFrame = frame;
        globals.EnableKeyword(kKeyword);
        globals.SetGlobalTexture(kLutTexture, m_action._envBlendLUT);
        m_keywordOn = true;
        Log().Trace("Started using {0} Cutscene Env LUT", m_action._envBlendLUT);
    }
    const float rel = frame - _startFrame;
    if (rel >= static_cast<float>(m_action._envBlendDuration))
    {
        SwitchOff();
        return ActionState::Done;
    }
    globals.SetGlobalFloat(kWeight, m_action.Weight(rel));
    return ActionState::Running;
}

void SceneLUTAction::Instance::OnDispose()
{
    // Set only between the first live tick and SwitchOff, so an instance that never started or
    // already finished leaves the globals alone.
    if (!m_keywordOn)
        return;
    // Cut short: the grading must not outlive its scene; the weight goes back to the plain picture.
    m_action.Owner().GetRuntime().Extension<Engine::ShaderGlobals>().SetGlobalFloat(kWeight, 1.0f);
    SwitchOff();
}

} // namespace Ruvadi::Cinematics
