#pragma once
// One entry of an event dispatcher: whether it will handle an event for this model (its conditions, against the
// model and its contexts) and the action template it runs. AnimEventEntry is the authored one; combat adds its
// own. Dispatchers are shared templates: asking one changes nothing. Main thread only.

namespace Ruvadi::Engine
{
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Events
{

class ComponentReferenceAnimEventAction;
class IAnimEventContextList;

class IAnimEventDispatcher
{
public:
    virtual ~IAnimEventDispatcher() = default;

    [[nodiscard]] virtual bool WillHandleEvent(Engine::Transform* src, const IAnimEventContextList* ctx) const = 0;
    // The action template this entry runs; none for an entry without one (it still ends a first-valid dispatch).
    [[nodiscard]] virtual const ComponentReferenceAnimEventAction* EventAction() const = 0;
};

} // namespace Ruvadi::Animation::Events
