#pragma once
// The layout pass over one layout root, one per runtime (Runtime::Extension). Marking a rect walks up to the
// outermost layout group that drives it and queues that root once in the canvas update; a root that is queued or
// being rebuilt takes no second request until its rebuild completes. A rebuild computes the layout inputs bottom-up
// and runs the layout controllers top-down, horizontal before vertical. Main thread only.
//
//     LayoutRebuilder::MarkLayoutForRebuild(rect);          // rebuilt in this frame's canvas update
//     LayoutRebuilder::ForceRebuildLayoutImmediate(content); // rebuilt now

#include "engine/WeakRef.h"
#include "engine/ui/ICanvasElement.h"

#include <map>
#include <memory>
#include <set>

namespace Ruvadi::Engine
{

class RectTransform;
class Runtime;

class LayoutRebuilder
{
public:
    explicit LayoutRebuilder(Runtime& runtime);
    LayoutRebuilder(const LayoutRebuilder&) = delete;
    LayoutRebuilder& operator=(const LayoutRebuilder&) = delete;
    ~LayoutRebuilder();

    static void MarkLayoutForRebuild(RectTransform& rect);
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // The whole layout pass over the rect and the controlled rects below it.
    static void Rebuild(RectTransform& root);
    // Layout rebuilds run so far (for tests and benchmarks: a frame without changes adds none).
    [[nodiscard]] std::int64_t RebuildCount() const { return m_rebuilds; }

private:
    class Root;

    void Mark(RectTransform& rect);
    void Run(RectTransform& root);

    Runtime& m_runtime;
    std::map<const RectTransform*, std::unique_ptr<Root>> m_roots;
    std::set<const RectTransform*> m_running; // roots being rebuilt now
    std::int64_t m_rebuilds = 0;
};

} // namespace Ruvadi::Engine
