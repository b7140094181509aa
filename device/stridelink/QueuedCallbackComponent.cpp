/*
 * Brings queued callbacks into the frame loop: Update runs at most one action per frame, and steps
 * put off with RunAtEndOfFrame run in a stage that Awake adds and OnDestroy removes. Both go
 * through RunGuarded, so an action that throws is logged and the remaining ones still run.
 */
#include "device/stridelink/QueuedCallbackComponent.h"

#include "device/stridelink/SlLog.h"
#include "engine/Runtime.h"

#include <exception>
#include <string>

namespace Corvane::Platform::StrideLink
{

void QueuedCallbackComponent::Awake()
{
    m_endOfFrameStage = GetRuntime().AddFrameStage(Ruvadi::Engine::FrameStage::EndOfFrame,
                                                   std::string(m_name) + " end of frame", [this] { RunEndOfFrame(); });
    m_stageAdded = true;
}

void QueuedCallbackComponent::OnDestroy()
{
    // The stage's lambda holds this, so it must not outlast the component. The flag covers a
    // destroy without Awake.
    if (m_stageAdded)
        GetRuntime().RemoveFrameStage(m_endOfFrameStage);
    m_stageAdded = false;
    m_endOfFrame.clear();
}

void QueuedCallbackComponent::Update()
{
    RunOneAction();
}

bool QueuedCallbackComponent::RunOneAction()
{
    auto action = m_queue->TryDequeue();
    if (!action)
        return false;
    RunGuarded(*action);
    return true;
}

void QueuedCallbackComponent::RunAtEndOfFrame(std::function<void()> step)
{
    m_endOfFrame.push_back(std::move(step));
}

void QueuedCallbackComponent::RunEndOfFrame()
{
    if (m_endOfFrame.empty())
        return;
    // Steps deferred by these steps wait for the next frame's end.
    auto steps = std::move(m_endOfFrame);
    m_endOfFrame.clear();
    // Walks the local list, since a step may add to m_endOfFrame and invalidate its iterators.
    for (const auto& step : steps)
        RunGuarded(step);
}

void QueuedCallbackComponent::RunGuarded(const std::function<void()>& action) const
{
    try
    {
        action();
    }
    catch (const std::exception& e)
    {
        SlLog::Error("{0}: queued action failed: {1}", m_name, e.what());
    }
    catch (...)
    {
        SlLog::Error("{0}: queued action failed: unknown exception", m_name);
    }
}

} // namespace Corvane::Platform::StrideLink
