#include "engine/tween/AnimationDriver.h"

#include "engine/Runtime.h"
#include "engine/tween/AnimationSteps.h"
#include "engine/tween/Animator.h"
#include "engine/tween/ParticleSystem.h"

namespace Ruvadi::Engine
{
namespace
{

// Steps every live, active and enabled component of the list and forgets the ones that are gone. Indexed and
// locked one at a time: a step may add to the list.
template <typename C, typename F> void StepAll(std::vector<std::weak_ptr<C>>& list, F step)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (const auto component = list[i].lock(); component && component->IsActiveAndEnabled())
            step(*component);
    std::erase_if(list, [](const std::weak_ptr<C>& entry) { return entry.expired(); });
}

} // namespace

AnimationDriver::~AnimationDriver()
{
    // A runtime on its way out has let go of its steps already.
    if (m_runtime != nullptr)
        if (auto* steps = m_runtime->FindExtension<AnimationSteps>())
            steps->Remove(m_stage);
}

void AnimationDriver::AttachTo(Runtime& runtime)
{
    if (m_runtime != nullptr)
        if (auto* steps = m_runtime->FindExtension<AnimationSteps>())
            steps->Remove(m_stage);
    m_runtime = &runtime;
    // Before the animation graphs of the same step, whenever they were made.
    m_stage = runtime.Extension<AnimationSteps>().Add(
        AnimationSteps::Group::Animators, "animators",
        [this] { Step(m_runtime->DeltaSeconds(), m_runtime->UnscaledDeltaSeconds()); });
}

void AnimationDriver::Step(double gameSeconds, double unscaledSeconds)
{
    StepAll(m_animators, [gameSeconds](Animator& animator) { animator.Advance(gameSeconds); });
    StepAll(m_systems,
            [gameSeconds, unscaledSeconds](ParticleSystem& system) { system.Advance(gameSeconds, unscaledSeconds); });
}

} // namespace Ruvadi::Engine
