#pragma once
// A component with a fixed-step callback: FixedStep runs once per step of the runtime's fixed-step pass
// (engine/FixedStepPass.h) while the component is started, enabled and its object active, in the order such
// components were created, after the pass's receivers and before the physics simulation. Disabling the component
// pauses its steps; enabling it resumes them. Main thread only.
//
//     class Spinner final : public FixedStepBehaviour
//     {
//         void FixedStep(float step) override { Owner().GetTransform().Rotate({0, 0, 10 * step}); }
//     };

#include "engine/Component.h"

namespace Ruvadi::Engine
{

class FixedStepBehaviour : public Component
{
public:
    // The pass's step length and fixed time, for use inside FixedStep (FixedStepPass::StepSeconds, FixedTime).
    [[nodiscard]] double FixedDeltaTime() const;
    [[nodiscard]] double FixedTime() const;

protected:
    FixedStepBehaviour() = default;
    // One step of the given length.
    virtual void FixedStep(float stepSeconds) = 0;
    // What a component would do in Awake, Start and OnDestroy; the base uses those to join the pass, to start
    // stepping and to leave the pass.
    virtual void OnCreated() {}
    virtual void OnStarted() {}
    virtual void OnGone() {}

    void Awake() final;
    void Start() final;
    void OnDestroy() final;

private:
    friend class FixedStepPass;
    bool m_joined = false;
    bool m_started = false;
};

} // namespace Ruvadi::Engine
