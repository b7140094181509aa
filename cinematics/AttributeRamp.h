#pragma once
// The ramp that the ramp actions share (field of view, viewport, light intensity and colour): on its first tick it
// records the attribute's value, then each tick in which the frame moved forward inside the action's span it writes
// start + clamp((frame - start frame) / duration, 0, 1) x (target - start), component by component; the tick that
// reaches the end writes the target exactly. A first tick already at or past the end writes nothing. Running until
// the frame reaches the end, then Done. One per action instance. Beside it the running instance that the one-shot
// setters share (clear mode, freeze, depth, particles, comic filter): it writes one float attribute on its first
// running tick and finishes. Main thread only.
//
//     ActionState DoTick(IAttributeList& dest, float frame) override
//     {
//         return m_ramp.Tick(frame, StartFrame(), m_action._duration, m_action._fieldOfView,
//                            [&] { return dest.GetFloat(Attribute::FieldOfView); },
//                            [&](float v) { dest.Set(Attribute::FieldOfView, v); });
//     }

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "cinematics/api/ActionState.h"
#include "cinematics/api/CutsceneAttribute.h"
#include "cinematics/api/IAttributeList.h"
#include "engine/Vector3.h"
#include "engine/Vector4.h"

#include <algorithm>
#include <cstdint>

namespace Ruvadi::Cinematics
{

// The component-wise mix of the values a ramp moves.
struct RampValues
{
    RampValues() = delete;
    [[nodiscard]] static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    [[nodiscard]] static Engine::Vector3 Lerp(Engine::Vector3 a, Engine::Vector3 b, float t)
    {
        return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
    }
    [[nodiscard]] static Engine::Vector4 Lerp(Engine::Vector4 a, Engine::Vector4 b, float t)
    {
        return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t), Lerp(a.w, b.w, t)};
    }
};

template <typename T> class AttributeRamp
{
public:
    // duration in frames; one of 0 writes the target at once and finishes. read gives the attribute's value on
    // the first tick, write sets it.
    template <typename Read, typename Write>
    ActionState Tick(float frame, float startFrame, std::int32_t duration, const T& target, const Read& read,
                     const Write& write)
    {
        if (duration == 0)
        {
            write(target);
            return ActionState::Done;
        }
        const float span = static_cast<float>(duration);
        if (m_prevFrame < 0.0f)
        {
            m_prevFrame = frame;
            m_start = read();
        }
        const float advance = std::min(frame, startFrame + span) - m_prevFrame;
        m_prevFrame = frame;
        if (advance > 0.0f)
            write(RampValues::Lerp(m_start, target, std::clamp((frame - startFrame) / span, 0.0f, 1.0f)));
        return frame < startFrame + span ? ActionState::Running : ActionState::Done;
    }

    [[nodiscard]] const T& StartValue() const { return m_start; }

private:
    float m_prevFrame = -1.0f;
    T m_start{};
};

// The value is the authored one when the playback made the instance.
class SetAttributeOnceInstance final : public AbstractActionInstance
{
public:
    SetAttributeOnceInstance(const AbstractAction& action, Attribute attribute, float value)
        : AbstractActionInstance(action), m_attribute(attribute), m_value(value)
    {
    }

protected:
    ActionState DoTick(IAttributeList& dest, float /*frame*/) override
    {
        dest.Set(m_attribute, m_value);
        return ActionState::Done;
    }

private:
    Attribute m_attribute;
    float m_value;
};

} // namespace Ruvadi::Cinematics
