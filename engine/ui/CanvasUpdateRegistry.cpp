/*
 * Runs the per-frame canvas update as a runtime frame stage. Canvases are placed first because
 * layout needs their rects, then the layout queue and the graphic queue are served through one
 * shared routine, and the will-render listeners come last. Callbacks may register or remove things
 * while the update runs, so the loops work on copies or on a separate serving list.
 */
#include "engine/ui/CanvasUpdateRegistry.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiCheck.h"

#include <algorithm>
#include <span>

namespace Ruvadi::Engine
{
namespace
{

// Counts the ancestors of the element's object: 0 for a root, and also for an element without an
// object.
int Depth(const ICanvasElement* element)
{
    int depth = 0;
    const GameObject* object = element->ElementObject();
    if (object == nullptr)
        return 0;
    for (const Transform* t = object->GetTransform().Parent(); t != nullptr; t = t->Parent())
        ++depth;
    return depth;
}

bool Queue(std::vector<ICanvasElement*>& queue, ICanvasElement& element)
{
    if (std::find(queue.begin(), queue.end(), &element) != queue.end())
        return false;
    queue.push_back(&element);
    return true;
}

} // namespace

CanvasUpdateRegistry::CanvasUpdateRegistry(Runtime& runtime) : m_runtime(runtime)
{
    // The stage captures this, so the destructor has to remove it before the registry goes away.
    m_stage = m_runtime.AddFrameStage(FrameStage::CanvasUpdate, "canvas update", [this] { PerformUpdate(); });
}

CanvasUpdateRegistry::~CanvasUpdateRegistry()
{
    m_runtime.RemoveFrameStage(m_stage);
}

void CanvasUpdateRegistry::RegisterCanvas(Canvas& canvas)
{
    if (std::find(m_canvases.begin(), m_canvases.end(), &canvas) == m_canvases.end())
        m_canvases.push_back(&canvas);
}

void CanvasUpdateRegistry::UnregisterCanvas(Canvas& canvas)
{
    std::erase(m_canvases, &canvas);
}

bool CanvasUpdateRegistry::RegisterForLayoutRebuild(ICanvasElement& element)
{
    return Queue(m_layoutQueue, element);
}

bool CanvasUpdateRegistry::RegisterForGraphicRebuild(ICanvasElement& element)
{
    return Queue(m_graphicQueue, element);
}

void CanvasUpdateRegistry::UnregisterElement(ICanvasElement& element)
{
    std::erase(m_layoutQueue, &element);
    std::erase(m_graphicQueue, &element);
    // Nulled instead of erased, so the index loops in RunQueue neither skip an element nor touch
    // the removed one.
    std::replace(m_serving.begin(), m_serving.end(), &element, static_cast<ICanvasElement*>(nullptr));
}

bool CanvasUpdateRegistry::IsQueuedForLayout(const ICanvasElement& element) const
{
    return std::find(m_layoutQueue.begin(), m_layoutQueue.end(), &element) != m_layoutQueue.end();
}

bool CanvasUpdateRegistry::IsQueuedForGraphics(const ICanvasElement& element) const
{
    return std::find(m_graphicQueue.begin(), m_graphicQueue.end(), &element) != m_graphicQueue.end();
}

std::uint64_t CanvasUpdateRegistry::AddWillRenderListener(std::function<void()> listener)
{
    const std::uint64_t id = m_nextListenerId++;
    m_willRender.emplace(id, std::move(listener));
    return id;
}

void CanvasUpdateRegistry::RemoveWillRenderListener(std::uint64_t id)
{
    m_willRender.erase(id);
}

void CanvasUpdateRegistry::PerformUpdate()
{
    PlaceCanvases();
    RunQueue(m_layoutQueue, QueueKind::Layout);
    RunQueue(m_graphicQueue, QueueKind::Graphic);
    // The ids are copied because a listener may add or remove listeners. One added now waits for
    // the next update; one removed before its turn is not found and is skipped.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, listener] : m_willRender)
        ids.push_back(id);
    for (const std::uint64_t id : ids)
        if (const auto found = m_willRender.find(id); found != m_willRender.end())
        {
            // Held as a copy so that a listener that removes itself does not destroy the function
            // while it is running.
            const auto listener = found->second;
            GuardedCall("will render", listener);
        }
}

void CanvasUpdateRegistry::PlaceCanvases()
{
    // Iterates a copy, since placing a canvas can change the registered list.
    for (Canvas* canvas : std::vector<Canvas*>(m_canvases))
    {
        // Looked up again before any dereference: a canvas unregistered earlier in this loop may
        // no longer exist.
        if (std::find(m_canvases.begin(), m_canvases.end(), canvas) == m_canvases.end() || !canvas->IsActive() ||
            !canvas->IsRootCanvas())
            continue;
        GuardedCall("canvas placement",
                    [canvas]
                    {
                        // Scaling comes before placement because the root rect is computed from
                        // the scale factor.
                        if (auto* scaler = canvas->Owner().GetComponent<CanvasScaler>();
                            scaler != nullptr && scaler->IsActive())
                            scaler->Handle();
                        canvas->UpdatePlacement();
                    });
    }
}

void CanvasUpdateRegistry::RunQueue(std::vector<ICanvasElement*>& queue, QueueKind kind)
{
    if (queue.empty())
        return;
    // Swapped, not moved: both vectors keep their storage, so a steady frame that dirties the same elements
    // allocates nothing here.
    m_serving.swap(queue);
    // Requests made by the callbacks below land in this emptied queue and wait for the next
    // update. A graphic request made during layout is still served in this one, as the graphic
    // queue runs afterwards.
    queue.clear();
    // Layout goes parents before children, with equal depths in request order; graphics keep
    // request order throughout.
    const bool layout = kind == QueueKind::Layout;
    if (layout)
        std::stable_sort(m_serving.begin(), m_serving.end(),
                         [](const ICanvasElement* a, const ICanvasElement* b) { return Depth(a) < Depth(b); });
    (layout ? m_rebuildingLayout : m_rebuildingGraphics) = true;
    static constexpr CanvasUpdate kLayoutStages[] = {CanvasUpdate::Prelayout, CanvasUpdate::Layout,
                                                     CanvasUpdate::PostLayout};
    static constexpr CanvasUpdate kGraphicStages[] = {CanvasUpdate::PreRender, CanvasUpdate::LatePreRender};
    const std::span<const CanvasUpdate> stages =
        layout ? std::span<const CanvasUpdate>(kLayoutStages) : std::span<const CanvasUpdate>(kGraphicStages);
    // The whole list finishes one stage before the next begins, so no element reaches Layout until
    // the others have had Prelayout.
    for (const CanvasUpdate stage : stages)
        for (std::size_t i = 0; i < m_serving.size(); ++i)
        {
            // Read afresh in each stage, since an earlier callback may have nulled the slot or
            // deactivated the element.
            ICanvasElement* element = m_serving[i];
            if (element == nullptr || element->IsDestroyedOrInactive())
                continue;
            GuardedCall(layout ? "layout rebuild" : "graphic rebuild", [element, stage] { element->Rebuild(stage); });
        }
    // Completion is also told to elements that were skipped as inactive; only nulled slots are
    // left out.
    for (std::size_t i = 0; i < m_serving.size(); ++i)
        if (ICanvasElement* element = m_serving[i])
            GuardedCall(layout ? "layout complete" : "graphic complete",
                        [element, layout] { layout ? element->LayoutComplete() : element->GraphicUpdateComplete(); });
    // Clearing keeps the capacity, which the next swap hands back to a queue.
    m_serving.clear();
    (layout ? m_rebuildingLayout : m_rebuildingGraphics) = false;
}

} // namespace Ruvadi::Engine
