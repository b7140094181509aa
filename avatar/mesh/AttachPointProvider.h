#pragma once
// What every attach point provider component shares: the pairs of point and attachable in the order of attaching,
// and the attach, detach, look-up and disposal rules over them. A derived provider says where its points are: by
// default a point is the node QueryTransformComponent gives (null for a point the model lacks), its pose that node's
// and the root's for a missing point. Ids match ignoring letter case. Attachables whose objects are gone drop out of
// the pairs before every use, so a freed one is never called. Main thread only.
//
//     class HeroPoints final : public Mesh::AttachPointProvider
//     {
//         Engine::Transform* QueryTransformComponent(AttachPoint point) override { return m_points[point]; }
//     };

#include "avatar/mesh/AttachPoint.h"
#include "avatar/mesh/IAttachPointProvider.h"
#include "avatar/mesh/IAttachable.h"
#include "core/LogGroup.h"
#include "core/geometry/Xform.h"
#include "engine/Component.h"

#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Avatar::Mesh
{

// Letter case ignored (ids are GUID texts and enumerator names).
[[nodiscard]] bool AttachIdEquals(std::string_view a, std::string_view b);

class AttachPointProvider : public Engine::Component, public IAttachPointProvider
{
public:
    static inline Core::LogGroup& s_log = Core::LogGroup::Create("mesh.attach_point_provider", Core::LogLevel::Error);

    [[nodiscard]] bool Has(AttachPoint attachPoint) override { return QueryTransformComponent(attachPoint) != nullptr; }
    [[nodiscard]] Core::Geometry::Xform Query(AttachPoint attachPoint) override;
    [[nodiscard]] Core::Geometry::Xform QueryOriginalJoint(AttachPoint attachPoint) override
    {
        return Query(attachPoint);
    }
    [[nodiscard]] bool HasAttached(AttachPoint attachPoint, const IAttachable& attachable) override;
    // Nothing when it already hangs there. Otherwise it is first taken off this provider wherever it hangs; then,
    // when the model has the point, its node goes under the point at zero local position, identity rotation and
    // unit scale, the pair is recorded and it is told AfterAttached. A point the model lacks leaves it detached.
    void Attach(AttachPoint attachPoint, IAttachable& attachable) override;
    bool Detach(IAttachable& attachable) override;
    IAttachable* DetachAndGetFirstAttachableWithId(std::string_view id) override;
    // An empty result logs a warning naming the id and the provider.
    [[nodiscard]] std::vector<IAttachable*> GetAttachablesWithId(std::string_view id) override;
    [[nodiscard]] std::vector<IAttachable*> GetAttachablesFromAttachPoint(AttachPoint attachPoint) override;
    [[nodiscard]] std::vector<IAttachable*>
    GetAttachablesFromAttachPoints(std::span<const AttachPoint> points) override;
    // Disposes the attachables from the last pair to the first.
    void Dispose() override;

    [[nodiscard]] std::size_t AttachedCount();

protected:
    // The node an attachable at the point goes under (an offset point's node is made here); null when the model
    // lacks the point.
    [[nodiscard]] virtual Engine::Transform* AttachNode(AttachPoint attachPoint)
    {
        return QueryTransformComponent(attachPoint);
    }
    [[nodiscard]] virtual const Core::LogGroup& Log() const { return s_log; }
    // The model's root, whose pose a missing point has: the component's own node.
    [[nodiscard]] virtual Engine::Transform* RootTransform();
    // Whether an attachable without an id can match an id look-up.
    [[nodiscard]] virtual bool MatchesEmptyIds() const { return true; }
    // Called once the attachables are disposed.
    virtual void AfterDispose() {}
    void OnDestroy() override;
    void ClearPairs() { m_pairs.clear(); }

private:
    struct Pair
    {
        AttachPoint Point;
        IAttachable* Attachable;
        std::weak_ptr<const void> Life;
    };
    void Prune();
    [[nodiscard]] bool Matches(const IAttachable& attachable, std::string_view id) const;

    std::vector<Pair> m_pairs;
};

} // namespace Ruvadi::Avatar::Mesh
