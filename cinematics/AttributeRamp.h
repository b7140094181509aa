#pragma once
<<<<<<< HEAD
// The two shapes of cutscene actions that change one actor attribute: a ramp, which reads the attribute's value on
// its first running tick and moves it linearly to an authored target over a number of cutscene frames (0: at once),
// and a one-shot setter, which writes a value on its first running tick and finishes. Each action keeps one ramp in
// its running instance; the ramp holds the instance's previous frame and start value. Main thread only.
//
//     ActionState DoTick(IAttributeList& dest, float frame) override
//     {
//         return m_ramp.Tick(frame, StartFrame(), m_action._duration, m_action._intensity,
//                            [&] { return dest.GetFloat(Attribute::LightIntensity); },
//                            [&](float v) { dest.Set(Attribute::LightIntensity, v); });
//     }

#include "cinematics/api/AbstractAction.h"
#include "cinematics/api/AbstractActionInstance.h"
#include "cinematics/api/ActionState.h"
#include "cinematics/api/CutsceneAttribute.h"
#include "cinematics/api/IAttributeList.h"
=======
// The ramp that the ramp actions share (field of view, viewport, light intensity and colour): on its first tick it
// records the attribute's value, then each tick in which the frame moved forward inside the action's span it writes
// start + clamp((frame - start frame) / duration, 0, 1) x (target - start), component by component; the tick that
// reaches the end writes the target exactly. A first tick already at or past the end writes nothing. Running until
// the frame reaches the end, then Done. One per action instance; main thread only.
//
//     ActionState DoTick(IAttributeList& dest, float frame) override
//     {
//         return m_ramp.Tick(frame, StartFrame(), m_action._duration, m_action._fieldOfView,
//                            [&] { return dest.GetFloat(Attribute::FieldOfView); },
//                            [&](float v) { dest.Set(Attribute::FieldOfView, v); });
//     }

#include "cinematics/api/ActionState.h"
>>>>>>> h92b
#include "engine/Vector3.h"
#include "engine/Vector4.h"

#include <algorithm>
#include <cstdint>

namespace Ruvadi::Cinematics
{

<<<<<<< HEAD
// Linear interpolation of attribute values, component-wise for vectors and rectangles (x, y, width, height).
[[nodiscard]] inline float RampMix(float from, float to, float t)
{
    return from + (to - from) * t;
}
[[nodiscard]] inline Engine::Vector3 RampMix(Engine::Vector3 from, Engine::Vector3 to, float t)
{
    return {RampMix(from.x, to.x, t), RampMix(from.y, to.y, t), RampMix(from.z, to.z, t)};
}
[[nodiscard]] inline Engine::Vector4 RampMix(Engine::Vector4 from, Engine::Vector4 to, float t)
{
    return {RampMix(from.x, to.x, t), RampMix(from.y, to.y, t), RampMix(from.z, to.z, t), RampMix(from.w, to.w, t)};
}

template <class T> class AttributeRamp
{
public:
    // One tick at the segment frame; start is the instance's start frame. With a duration of 0 the target is written
    // and the ramp is done. Otherwise the first tick only records the start value (read), and later ticks write
    // start + clamp((frame - start) / duration, 0, 1) x (target - start value) whenever the frame moved forward
    // inside the ramp's span, so the tick that reaches its end writes the target exactly. A first tick already at or
    // past the end writes nothing. Running while frame < start + duration.
    template <class Read, class Write>
    ActionState Tick(float frame, float start, std::int32_t duration, const T& target, Read read, Write write)
=======
namespace RampValues
{
[[nodiscard]] inline float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}
[[nodiscard]] inline Engine::Vector3 Lerp(Engine::Vector3 a, Engine::Vector3 b, float t)
{
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
[[nodiscard]] inline Engine::Vector4 Lerp(Engine::Vector4 a, Engine::Vector4 b, float t)
{
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t), Lerp(a.w, b.w, t)};
}
} // namespace RampValues

template <typename T> class AttributeRamp
{
public:
    // duration in frames; one of 0 writes the target at once and finishes. read gives the attribute's value on
    // the first tick, write sets it.
    template <typename Read, typename Write>
    ActionState Tick(float frame, float startFrame, std::int32_t duration, const T& target, const Read& read,
                     const Write& write)
>>>>>>> h92b
    {
        if (duration == 0)
        {
            write(target);
            return ActionState::Done;
        }
<<<<<<< HEAD
        const float end = start + static_cast<float>(duration);
=======
        const float span = static_cast<float>(duration);
>>>>>>> h92b
        if (m_prevFrame < 0.0f)
        {
            m_prevFrame = frame;
            m_start = read();
        }
<<<<<<< HEAD
        const float advance = std::min(frame, end) - m_prevFrame;
        m_prevFrame = frame;
        if (advance > 0.0f)
            write(RampMix(m_start, target, std::clamp((frame - start) / static_cast<float>(duration), 0.0f, 1.0f)));
        return frame < end ? ActionState::Running : ActionState::Done;
    }

    // The value read on the first tick; T's default before it.
=======
        const float advance = std::min(frame, startFrame + span) - m_prevFrame;
        m_prevFrame = frame;
        if (advance > 0.0f)
            write(RampValues::Lerp(m_start, target, std::clamp((frame - startFrame) / span, 0.0f, 1.0f)));
        return frame < startFrame + span ? ActionState::Running : ActionState::Done;
    }

>>>>>>> h92b
    [[nodiscard]] const T& StartValue() const { return m_start; }

private:
    float m_prevFrame = -1.0f;
    T m_start{};
};

<<<<<<< HEAD
// The running instance of a one-shot setter: writes one float attribute on its first running tick and is done. The
// value is the authored one when the playback made the instance.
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

=======
>>>>>>> h92b
} // namespace Ruvadi::Cinematics
