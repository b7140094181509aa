/*
 * Puts the component on its runtime's fixed-step list at Awake, makes it eligible for steps at
 * Start and takes it off at OnDestroy.
 */
#include "engine/FixedStepBehaviour.h"

#include "engine/FixedStepPass.h"

namespace Ruvadi::Engine
{

double FixedStepBehaviour::FixedDeltaTime() const
{
    return FixedStepPass::Of(GetRuntime()).StepSeconds();
}

double FixedStepBehaviour::FixedTime() const
{
    return FixedStepPass::Of(GetRuntime()).FixedTime();
}

void FixedStepBehaviour::Awake()
{
    // Joins before OnCreated runs, so a component of this kind created inside that hook steps
    // after this one.
    FixedStepPass::Of(GetRuntime()).AddBehaviour(*this);
    m_joined = true;
    OnCreated();
}

void FixedStepBehaviour::Start()
{
    m_started = true;
    OnStarted();
}

void FixedStepBehaviour::OnDestroy()
{
    OnGone();
    if (m_joined)
        FixedStepPass::Of(GetRuntime()).RemoveBehaviour(*this);
    m_joined = false;
}

} // namespace Ruvadi::Engine
