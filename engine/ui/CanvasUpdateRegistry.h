#pragma once
// The canvas update of every frame, one per runtime (Runtime::Extension): root canvases are scaled and placed, then
// the layout queue is rebuilt (before layout, layout, after layout; shallow elements first), then the graphic
// queue (pre-render, late pre-render), then the will-render listeners run. An element queued twice is rebuilt
// once; a destroyed or inactive one is skipped; a request made while the loop runs joins the next frame's loop; a
// frame with nothing queued does no layout work. Main thread only.
//
//     GetRuntime().Extension<CanvasUpdateRegistry>().RegisterForLayoutRebuild(element);

#include "engine/Runtime.h"
#include "engine/ui/ICanvasElement.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace Ruvadi::Engine
{

class Canvas;

class CanvasUpdateRegistry
{
public:
    explicit CanvasUpdateRegistry(Runtime& runtime);
    CanvasUpdateRegistry(const CanvasUpdateRegistry&) = delete;
    CanvasUpdateRegistry& operator=(const CanvasUpdateRegistry&) = delete;
    ~CanvasUpdateRegistry();

    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    // The enabled canvases, in the order they were enabled.
    [[nodiscard]] const std::vector<Canvas*>& Canvases() const { return m_canvases; }

    // False when the element is already queued for the coming loop.
    bool RegisterForLayoutRebuild(ICanvasElement& element);
    bool RegisterForGraphicRebuild(ICanvasElement& element);
    // Takes the element out of both queues (the one being served included).
    void UnregisterElement(ICanvasElement& element);
    [[nodiscard]] bool IsRebuildingLayout() const { return m_rebuildingLayout; }
    [[nodiscard]] bool IsRebuildingGraphics() const { return m_rebuildingGraphics; }
    [[nodiscard]] bool IsQueuedForLayout(const ICanvasElement& element) const;
    [[nodiscard]] bool IsQueuedForGraphics(const ICanvasElement& element) const;

    // Runs after the graphic rebuilds of every canvas update; returns an id for RemoveWillRenderListener.
    std::uint64_t AddWillRenderListener(std::function<void()> listener);
    void RemoveWillRenderListener(std::uint64_t id);

    // The whole canvas update (the runtime's canvas stage calls it once a frame).
    void PerformUpdate();

private:
    void PlaceCanvases();
    enum class QueueKind
    {
        Layout,
        Graphic,
    };
    void RunQueue(std::vector<ICanvasElement*>& queue, QueueKind kind);

    Runtime& m_runtime;
    Runtime::StageId m_stage = 0;
    std::vector<Canvas*> m_canvases;
    std::vector<ICanvasElement*> m_layoutQueue;
    std::vector<ICanvasElement*> m_graphicQueue;
    // The queue being served: entries removed while it runs are nulled, not erased.
    std::vector<ICanvasElement*> m_serving;
    bool m_rebuildingLayout = false;
    bool m_rebuildingGraphics = false;
    std::map<std::uint64_t, std::function<void()>> m_willRender;
    std::uint64_t m_nextListenerId = 1;
};

} // namespace Ruvadi::Engine
