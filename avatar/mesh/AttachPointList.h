#pragma once
// The attach points of a model made by an assembler: a helper beside the assembler that installs, on every new
// model's root, an AttachPointListInstance set up from its entries (a node path below the root, with an optional
// offset that becomes a node of its own, named "a." and the point's name, at the first attach there). Logs on
// "mesh.attach_point_list". Main thread only.
//
//     auto& points = templateRoot.AddComponent<AttachPointList>();
//     points.Entries.push_back({AttachPoint::Prop_R_Hand, "Root/Spine/R_Hand", {0.1f, 0, 0}, {}});

#include "avatar/mesh/AttachPoint.h"
#include "avatar/mesh/AttachPointProvider.h"
#include "avatar/mesh/IMeshAssemblerHelper.h"
#include "core/LogGroup.h"
#include "core/geometry/Xform.h"
#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Avatar::Mesh
{

// One point of the list: where it is below the model root (child names joined by "/", no deep search; empty for
// the root itself) and its offset and rotation from that node, in the node's space.
struct AttachPointEntry
{
    AttachPoint Type = static_cast<AttachPoint>(0);
    std::string Transform;
    Engine::Vector3 TransformOffset;
    // The rotation and the Euler angles (degrees) it was set from.
    Engine::Quaternion Rotation = Engine::Quaternion::Identity();
    Engine::Vector3 RotationEuler;

    // No offset and no rotation, each by the engine's vector equality.
    [[nodiscard]] bool IsSimple() const;
    // The node's pose turned into the point's: the pose's matrix times the offset's translation and rotation.
    void AppendTo(Core::Geometry::Xform& pose) const;
};

class AttachPointListInstance;

class AttachPointList final : public Engine::Component, public IMeshAssemblerHelper
{
public:
    static constexpr const char* kTypeName = "Ruvadi.Avatar.Mesh.AttachPointList";
    static constexpr const char* kModuleName = "ruvadi_avatar_mesh";
    static inline Core::LogGroup& s_log = Core::LogGroup::Create("mesh.attach_point_list", Core::LogLevel::Error);

    // Installs the points on the new model's root; nothing without entries or without a root.
    void SetInstanceData(IMeshInstance& instance) override;
    [[nodiscard]] const std::vector<AttachPointEntry>& GetEntries() const { return Entries; }

    std::vector<AttachPointEntry> Entries;

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

// The provider on one model root: its points by value (direct table look-up), what hangs on them, and the entries
// whose offsets are not nodes yet.
class AttachPointListInstance final : public AttachPointProvider
{
public:
    static constexpr const char* kTypeName = "Ruvadi.Avatar.Mesh.AttachPointListInstance";
    static constexpr const char* kModuleName = "ruvadi_avatar_mesh";

    // Resolves every entry's node below the owner; a path that does not resolve is logged and leaves that point
    // absent.
    void Setup(const std::vector<AttachPointEntry>& entries);

    // The point's node; the root's own when the model lacks it.
    [[nodiscard]] Engine::Transform* QueryTransformComponent(AttachPoint attachPoint) override;
    [[nodiscard]] bool Has(AttachPoint attachPoint) override;
    // The node's pose with the point's offset, made a node or not yet.
    [[nodiscard]] Core::Geometry::Xform Query(AttachPoint attachPoint) override;
    [[nodiscard]] Core::Geometry::Xform QueryOriginalJoint(AttachPoint attachPoint) override;

protected:
    [[nodiscard]] Engine::Transform* AttachNode(AttachPoint attachPoint) override;
    [[nodiscard]] const Core::LogGroup& Log() const override { return AttachPointList::s_log; }

private:
    [[nodiscard]] Engine::Transform* Slot(AttachPoint attachPoint) const;

    std::vector<Engine::Transform*> m_attach;
    std::vector<std::weak_ptr<const void>> m_attachLife;
    std::vector<std::optional<AttachPointEntry>> m_extra;
};

} // namespace Ruvadi::Avatar::Mesh
