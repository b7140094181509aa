#pragma once
// A component of a model that knows its attach points and what hangs on them: props, weapons and effects are
// attached at a point (the node becomes the point's child at its origin), found again by id (ignoring letter case)
// or by point, and detached. Implementers give the points' nodes; Mesh::AttachPointProvider keeps the records.
// Main thread only.
//
//     if (provider.Has(AttachPoint::Prop_R_Hand))
//         provider.Attach(AttachPoint::Prop_R_Hand, sword);
//     for (IAttachable* held : provider.GetAttachablesWithId("3f2a...Prop_R_Hand")) ...

#include "avatar/mesh/AttachPoint.h"
#include "avatar/mesh/IDisposable.h"
#include "core/geometry/Xform.h"

#include <span>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Transform;
}

namespace Ruvadi::Avatar::Mesh
{

class IAttachable;

class IAttachPointProvider : public IDisposable
{
public:
    // The transform of that attach point on the model. When the model lacks the point some providers give null,
    // others the model root: ask Has first.
    [[nodiscard]] virtual Engine::Transform* QueryTransformComponent(AttachPoint attachPoint) = 0;
    [[nodiscard]] virtual bool Has(AttachPoint attachPoint) = 0;
    // The point's world placement; the model root's placement when the model lacks the point.
    [[nodiscard]] virtual Core::Geometry::Xform Query(AttachPoint attachPoint) = 0;
    // The world placement of the point's node, without an offset that has not been made a node yet; the model
    // root's placement when the model lacks the point.
    [[nodiscard]] virtual Core::Geometry::Xform QueryOriginalJoint(AttachPoint attachPoint) = 0;
    // Whether it hangs on that point here.
    [[nodiscard]] virtual bool HasAttached(AttachPoint attachPoint, const IAttachable& attachable) = 0;
    // Nothing when it is already attached at that point; otherwise it leaves any other point, its node becomes the
    // point's child with zero local position, identity local rotation and unit local scale, it is recorded and told
    // AfterAttached. A point the model lacks attaches nothing.
    virtual void Attach(AttachPoint attachPoint, IAttachable& attachable) = 0;
    // Removes every record of it, tells it BeforeDetached and unparents its node keeping its world placement;
    // whether it was attached.
    virtual bool Detach(IAttachable& attachable) = 0;
    // Detaches and gives the first attached object (in attach order) whose id equals id ignoring letter case; null
    // when none does.
    virtual IAttachable* DetachAndGetFirstAttachableWithId(std::string_view id) = 0;
    // Every attached object with that id (ignoring letter case), in attach order.
    [[nodiscard]] virtual std::vector<IAttachable*> GetAttachablesWithId(std::string_view id) = 0;
    // Every object attached at the point, in attach order.
    [[nodiscard]] virtual std::vector<IAttachable*> GetAttachablesFromAttachPoint(AttachPoint attachPoint) = 0;
    // Every object attached at any of the points, in attach order.
    [[nodiscard]] virtual std::vector<IAttachable*>
    GetAttachablesFromAttachPoints(std::span<const AttachPoint> points) = 0;
    // Disposes what hangs on it, the last attached first.
    void Dispose() override = 0;
};

} // namespace Ruvadi::Avatar::Mesh
