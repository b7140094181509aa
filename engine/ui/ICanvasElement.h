#pragma once
// An element of the canvas update loop: something queued for a layout or graphic rebuild. The loop calls Rebuild
// once per stage on each queued element, then the completion call. Elements remove themselves from the registry
// when disabled or destroyed. Main thread only.

namespace Ruvadi::Engine
{

class GameObject;

enum class CanvasUpdate
{
    Prelayout = 0,
    Layout = 1,
    PostLayout = 2,
    PreRender = 3,
    LatePreRender = 4,
};

class ICanvasElement
{
public:
    virtual ~ICanvasElement() = default;

    virtual void Rebuild(CanvasUpdate stage) = 0;
    virtual void LayoutComplete() {}
    virtual void GraphicUpdateComplete() {}
    // Skipped by the loop when destroyed or inactive.
    [[nodiscard]] virtual bool IsDestroyedOrInactive() const = 0;
    // The object whose depth orders the layout queue (parents first).
    [[nodiscard]] virtual GameObject* ElementObject() const = 0;
};

} // namespace Ruvadi::Engine
