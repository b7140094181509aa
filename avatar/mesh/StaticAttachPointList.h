#pragma once
// An attach point provider whose nodes are wired on the model directly: a few entries of point and node, scanned in
// order (the first entry of a point wins). No offsets: a point's pose is its node's. Logs on
// "mesh.static_attach_point_list". Main thread only.
//
//     auto& points = prop.AddComponent<StaticAttachPointList>();
//     points.Entries = {{AttachPoint::VFX_Muzzle01, &muzzle}};

#include "avatar/mesh/AttachPoint.h"
#include "avatar/mesh/AttachPointProvider.h"
#include "core/LogGroup.h"

#include <vector>

namespace Ruvadi::Avatar::Mesh
{

class StaticAttachPointList final : public AttachPointProvider
{
public:
    static constexpr const char* kTypeName = "Ruvadi.Avatar.Mesh.StaticAttachPointList";
    static constexpr const char* kModuleName = "ruvadi_avatar_mesh";
    static inline Core::LogGroup& s_log =
        Core::LogGroup::Create("mesh.static_attach_point_list", Core::LogLevel::Error);

    struct Entry
    {
        AttachPoint Type = AttachPoint::None;
        Engine::Transform* Transform = nullptr;
    };

    // The first entry's node of the point; the component's own node when no entry names it.
    [[nodiscard]] Engine::Transform* QueryTransformComponent(AttachPoint attachPoint) override;
    [[nodiscard]] bool Has(AttachPoint attachPoint) override;
    [[nodiscard]] Core::Geometry::Xform Query(AttachPoint attachPoint) override;
    [[nodiscard]] Core::Geometry::Xform QueryOriginalJoint(AttachPoint attachPoint) override;

    std::vector<Entry> Entries;

protected:
    [[nodiscard]] Engine::Transform* AttachNode(AttachPoint attachPoint) override;
    [[nodiscard]] const Core::LogGroup& Log() const override { return s_log; }
    [[nodiscard]] bool MatchesEmptyIds() const override { return false; }
    void AfterDispose() override { ClearPairs(); }
};

} // namespace Ruvadi::Avatar::Mesh
