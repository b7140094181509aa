#pragma once
// An authored condition of an animation-event entry: whether the entry handles an event for this model, judged
// from the model's transform and its contexts. A condition that needs a context the model lacks answers false.
// Conditions are shared authored assets: evaluating one changes nothing. Main thread only.

#include <string>

namespace Ruvadi::Engine
{
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Events
{

class IAnimEventContextList;

class IAnimEventCondition
{
public:
    virtual ~IAnimEventCondition() = default;

    // src: the model's transform (may be none); ctx: its context list (may be none: then every context is absent).
    [[nodiscard]] virtual bool IsTrue(Engine::Transform* src, const IAnimEventContextList* ctx) const = 0;
    // The asset's name, for the authoring tools and the log.
    [[nodiscard]] virtual const std::string& Name() const = 0;
};

} // namespace Ruvadi::Animation::Events
