#include "animation/events/AnimEventQueue.h"

#include "animation/events/AnimEventHandler.h"
#include "engine/Runtime.h"
#include "engine/tween/AnimationSteps.h"

#include <utility>

namespace Ruvadi::Animation::Events
{

AnimEventQueue::AnimEventQueue(Engine::Runtime& runtime) : m_runtime(runtime)
{
    m_step = runtime.Extension<Engine::AnimationSteps>().Add(Engine::AnimationSteps::Group::Events, "animation events",
                                                             [this] { Run(); });
}

AnimEventQueue::~AnimEventQueue()
{
    if (auto* steps = m_runtime.FindExtension<Engine::AnimationSteps>())
        steps->Remove(m_step);
}

void AnimEventQueue::Enlist(AnimEventHandler& handler)
{
    m_enlisted.push_back(Engine::MakeWeakRef(&handler));
}

void AnimEventQueue::Run()
{
    // A dispatch may make a handler receive events again: it enlists into the emptied list for the next run.
    std::swap(m_running, m_enlisted);
    for (const auto& entry : m_running)
        if (AnimEventHandler* handler = entry.Get())
            handler->ProcessQueue();
    m_running.clear();
}

} // namespace Ruvadi::Animation::Events
