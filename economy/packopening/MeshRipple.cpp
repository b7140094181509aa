/*
 * Turns elapsed time into two shader values on a renderer. The trigger methods only set flags and
 * rewind a timer; Update passes the frame time to Step, which moves each running effect on through
 * Advance, evaluates its curve and stores the result with Write.
 */
#include "economy/packopening/MeshRipple.h"

#include "engine/GameObject.h"
#include "engine/MaterialPropertyBlock.h"
#include "engine/RendererComponent.h"
#include "engine/Runtime.h"

#if RUVADI_DEVELOPMENT_BUILD
#include "engine/ui/InputState.h"
#endif

#include <algorithm>

namespace Ruvadi::Economy::PackOpening
{

void MeshRipple::Awake()
{
    m_rippleActive = m_punchInActive = m_punchOutActive = false;
    if (Engine::RendererComponent* target = Target())
    {
        auto block = std::make_shared<Engine::MaterialPropertyBlock>();
        block->SetFloat(kAmplitudeProperty, 0.0f);
        block->SetFloat(kPunchProperty, 0.0f);
        target->SetPropertyBlock(std::move(block));
    }
}

Engine::RendererComponent* MeshRipple::Target() const
{
    // An assigned renderer that has been destroyed gives null, not the owner's own renderer; Write
    // then does nothing while the timers run on.
    if (Renderer != nullptr)
        return Renderer->IsDestroyed() ? nullptr : Renderer;
    return Owner().GetComponent<Engine::RendererComponent>();
}

void MeshRipple::Trigger()
{
    m_rippleActive = true;
    m_rippleTimer = 0.0f;
}

void MeshRipple::PunchIn()
{
    // Both punches write the same property, so raising one flag lowers the other. A call during a
    // running punch restarts it from 0.
    m_punchInActive = true;
    m_punchOutActive = false;
    m_punchTimer = 0.0f;
}

void MeshRipple::PunchOut()
{
    m_punchOutActive = true;
    m_punchInActive = false;
    m_punchTimer = 0.0f;
}

void MeshRipple::Update()
{
#if RUVADI_DEVELOPMENT_BUILD
    const auto& input = GetRuntime().Extension<Engine::InputState>();
    if (input.GetKeyDown(kRippleKey))
        Trigger();
    if (input.GetKeyDown(kPunchInKey))
        PunchIn();
    if (input.GetKeyDown(kPunchOutKey))
        PunchOut();
#endif
    Step(GetRuntime().DeltaTime());
}

float MeshRipple::Advance(float& timer, float lifetime, float deltaSeconds, bool& active)
{
    timer += deltaSeconds;
    // A lifetime of 0 or less ends the effect at its end value at once.
    const float t = lifetime > 0.0f ? std::min(timer / lifetime, 1.0f) : 1.0f;
    // The flag drops in the same step that reaches 1, so the caller still writes the end value
    // once. With a lifetime of 1.5, a timer at 1.8 gives t = 1, not 1.2. The negated test also
    // ends the effect for a NaN t.
    if (!(t < 1.0f))
        active = false;
    return std::clamp(t, 0.0f, 1.0f);
}

void MeshRipple::Step(float deltaSeconds)
{
    if (m_rippleActive)
    {
        const float t = Advance(m_rippleTimer, RippleLifetime, deltaSeconds, m_rippleActive);
        Write(kAmplitudeProperty, RippleTimeline.Evaluate(t) * RippleAmplitudeScalar);
    }
    if (m_punchInActive)
    {
        const float t = Advance(m_punchTimer, PunchLifetime, deltaSeconds, m_punchInActive);
        Write(kPunchProperty, PunchTimeline.Evaluate(t) * PunchScalar);
    }
    if (m_punchOutActive)
    {
        const float t = Advance(m_punchTimer, PunchLifetime, deltaSeconds, m_punchOutActive);
        // Punch-out reads the curve backwards: at 0.5 s of 1.5 s, t is 1/3 and the curve is read
        // at 2/3.
        Write(kPunchProperty, PunchTimeline.Evaluate(1.0f - t) * PunchScalar);
    }
}

void MeshRipple::Write(const char* property, float value)
{
    Engine::RendererComponent* target = Target();
    if (target == nullptr)
        return;
    // Read, change, write back: the block may carry other values, and may be shared with other renderers.
    const auto& current = target->GetPropertyBlock();
    auto block = current != nullptr ? std::make_shared<Engine::MaterialPropertyBlock>(*current)
                                    : std::make_shared<Engine::MaterialPropertyBlock>();
    block->SetFloat(property, value);
    target->SetPropertyBlock(std::move(block));
}

std::shared_ptr<Engine::Component> MeshRipple::Clone() const
{
    // The tuning values are copied; flags and timers keep their defaults, so a clone starts with
    // no effect running.
    auto copy = std::make_shared<MeshRipple>();
    copy->RippleTimeline = RippleTimeline;
    copy->PunchTimeline = PunchTimeline;
    copy->RippleAmplitudeScalar = RippleAmplitudeScalar;
    copy->RippleLifetime = RippleLifetime;
    copy->PunchLifetime = PunchLifetime;
    copy->PunchScalar = PunchScalar;
    return copy;
}

} // namespace Ruvadi::Economy::PackOpening
