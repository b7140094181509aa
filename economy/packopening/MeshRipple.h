#pragma once
// Drives a room-mesh shader's two effects through its renderer's property block: a ripple ("_Amplitude", the ripple
// curve times 0.2 over 1.5 s) and a punch in or out ("_Punch", the punch curve, reversed for punch-out, times 10
// over 1.5 s; the two punches share one timer, so starting one stops the other). The scene's content triggers them;
// development builds also start them from the keyboard (R ripple, P punch-in, O punch-out). Main thread only.

#include "engine/AnimationCurve.h"
#include "engine/Component.h"

#include <memory>

namespace Ruvadi::Engine
{
class MaterialPropertyBlock;
class RendererComponent;
} // namespace Ruvadi::Engine

namespace Ruvadi::Economy::PackOpening
{

class MeshRipple final : public Engine::Component
{
public:
    static constexpr const char* kAmplitudeProperty = "_Amplitude";
    static constexpr const char* kPunchProperty = "_Punch";
    static constexpr const char* kRippleKey = "R";
    static constexpr const char* kPunchInKey = "P";
    static constexpr const char* kPunchOutKey = "O";

    Engine::RendererComponent* Renderer = nullptr; // the object's own renderer when none
    Engine::AnimationCurve RippleTimeline;         // over 0 ... 1
    Engine::AnimationCurve PunchTimeline;          // over 0 ... 1
    float RippleAmplitudeScalar = 0.2f;
    float RippleLifetime = 1.5f;
    float PunchLifetime = 1.5f;
    float PunchScalar = 10.0f;

    void Trigger();
    void PunchIn();
    void PunchOut();

    [[nodiscard]] bool RippleActive() const { return m_rippleActive; }
    [[nodiscard]] bool PunchInActive() const { return m_punchInActive; }
    [[nodiscard]] bool PunchOutActive() const { return m_punchOutActive; }
    [[nodiscard]] float RippleTimer() const { return m_rippleTimer; }
    [[nodiscard]] float PunchTimer() const { return m_punchTimer; }

    // One frame of the effects after `deltaSeconds` (what Update runs with the frame time).
    void Step(float deltaSeconds);

protected:
    void Awake() override;
    void Update() override;
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    [[nodiscard]] Engine::RendererComponent* Target() const;
    void Write(const char* property, float value);
    // The step of one effect: advances its timer and answers t (0 ... 1); the effect ends at 1.
    [[nodiscard]] static float Advance(float& timer, float lifetime, float deltaSeconds, bool& active);

    bool m_rippleActive = false;
    bool m_punchInActive = false;
    bool m_punchOutActive = false;
    float m_rippleTimer = 0.0f;
    float m_punchTimer = 0.0f;
};

} // namespace Ruvadi::Economy::PackOpening
