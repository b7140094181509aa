#pragma once
// Base of the tracker's components that turn native callbacks into main-thread work: each frame's Update runs at
// most one action of the component's callback queue, so queued completions run one per frame in arrival order, and
// RunAtEndOfFrame defers a step to the end of the current frame (after rendering). A failing action is logged on
// the "Stride Link" channel with the component's name and the next frame goes on. Main thread, except the queue.

#include "device/stridelink/CallbackQueue.h"
#include "engine/Component.h"
#include "engine/FrameStage.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Corvane::Platform::StrideLink
{

class QueuedCallbackComponent : public Ruvadi::Engine::Component
{
public:
    // The queue callbacks put their work in; the queue outlives the component while a callback still holds it.
    [[nodiscard]] const std::shared_ptr<CallbackQueue>& Queue() const { return m_queue; }
    // Any thread: the action runs on the main thread in a later frame's Update.
    void EnqueueAction(CallbackQueue::Action action) { m_queue->Enqueue(std::move(action)); }

protected:
    explicit QueuedCallbackComponent(std::string_view name) : m_name(name) {}

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Runs the step at the end of the current frame; outside a frame (or without the end-of-frame stage) it runs at
    // the end of the next one.
    void RunAtEndOfFrame(std::function<void()> step);

    // Runs one action with the component's guard; false when the queue was empty.
    bool RunOneAction();

private:
    void RunGuarded(const std::function<void()>& action) const;
    void RunEndOfFrame();

    std::string_view m_name;
    std::shared_ptr<CallbackQueue> m_queue = std::make_shared<CallbackQueue>();
    std::vector<std::function<void()>> m_endOfFrame;
    Ruvadi::Engine::FrameStageId m_endOfFrameStage = 0;
    bool m_stageAdded = false;
};

} // namespace Corvane::Platform::StrideLink
