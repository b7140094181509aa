/*
 * Turns a list of point entries into a table on a model's root, indexed by the point's numeric
 * value, that tells where a point is and which node to hang things on. Setup fills three parallel
 * vectors (node, life token, pending offset) of equal length, and look-ups go through Slot, which
 * refuses values outside the table and nodes that are gone. An offset stays plain data that Query
 * applies on the fly until the first AttachNode makes it a node and points the table there.
 */
#include "avatar/mesh/AttachPointList.h"

#include "avatar/mesh/IMeshInstance.h"
#include "engine/GameObject.h"
#include "engine/Matrix4x4.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <algorithm>

namespace Ruvadi::Avatar::Mesh
{

namespace
{

// The engine's vector equality: the squared length of the difference below 1e-5 squared.
bool NearlyEqual(Engine::Vector3 a, Engine::Vector3 b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    // Squared lengths are compared, so no root is taken: a difference of 0.000005 gives 2.5e-11
    // and counts as equal, 0.00002 gives 4e-10 and does not.
    return dx * dx + dy * dy + dz * dz < 9.99999944e-11f;
}

std::size_t Index(AttachPoint attachPoint)
{
    return static_cast<std::size_t>(static_cast<std::int32_t>(attachPoint));
}

bool InTable(AttachPoint attachPoint, std::size_t size)
{
    return static_cast<std::int32_t>(attachPoint) >= 0 && Index(attachPoint) < size;
}

} // namespace

bool AttachPointEntry::IsSimple() const
{
    // Reads RotationEuler while AppendTo uses Rotation, so the two must be set together: with only
    // Rotation set the entry counts as simple and Setup keeps no offset for it.
    return NearlyEqual(TransformOffset, {}) && NearlyEqual(RotationEuler, {});
}

void AttachPointEntry::AppendTo(Core::Geometry::Xform& pose) const
{
    const Engine::Matrix4x4 offset = Engine::Matrix4x4::TRS(TransformOffset, Rotation, {1.0f, 1.0f, 1.0f});
    // The offset stands on the right, so it acts in the node's space: an unscaled node at (5, 0,
    // 0) turned 180 degrees about Z with offset (1, 0, 0) gives (4, 0, 0).
    pose = Core::Geometry::Xform::FromMatrix(pose.ToMatrix() * offset);
}

void AttachPointList::SetInstanceData(IMeshInstance& instance)
{
    Engine::GameObject* root = instance.Mesh();
    if (Entries.empty() || root == nullptr)
        return;
    root->AddComponent<AttachPointListInstance>().Setup(Entries);
}

std::shared_ptr<Engine::Component> AttachPointList::Clone() const
{
    auto copy = std::make_shared<AttachPointList>();
    copy->Entries = Entries;
    return copy;
}

void AttachPointListInstance::Setup(const std::vector<AttachPointEntry>& entries)
{
    std::size_t size = 0;
    // The table ends one past the highest value used: entries with values 2 and 5 give size 6, and
    // the slots between stay null.
    for (const AttachPointEntry& entry : entries)
    {
        // A negative value cast to size_t is huge; adding 1 would wrap to 0 or ask for an enormous
        // table.
        if (static_cast<std::int32_t>(entry.Type) >= 0)
            size = std::max(size, Index(entry.Type) + 1);
    }
    m_attach.assign(size, nullptr);
    m_attachLife.assign(size, {});
    m_extra.assign(size, std::nullopt);
    Engine::Transform& root = Owner().GetTransform();
    for (const AttachPointEntry& entry : entries)
    {
        if (!InTable(entry.Type, size))
            continue;
        Engine::Transform* node = entry.Transform.empty() ? &root : root.Find(entry.Transform);
        if (node == nullptr)
        {
            AttachPointList::s_log.Error("Can't find {0} for {1} in {2}", entry.Transform, AttachPointName(entry.Type),
                                         Owner().Name());
            continue;
        }
        m_attach[Index(entry.Type)] = node;
        m_attachLife[Index(entry.Type)] = node->Owner().LifeToken();
        if (!entry.IsSimple())
            m_extra[Index(entry.Type)] = entry;
    }
}

Engine::Transform* AttachPointListInstance::Slot(AttachPoint attachPoint) const
{
    if (!InTable(attachPoint, m_attach.size()))
        return nullptr;
    const std::size_t index = Index(attachPoint);
    // The token is tested before the pointer is followed, since the node may already be freed;
    // IsDestroyed then catches one that is marked but still in memory.
    if (m_attach[index] == nullptr || m_attachLife[index].expired() || m_attach[index]->Owner().IsDestroyed())
        return nullptr;
    return m_attach[index];
}

Engine::Transform* AttachPointListInstance::QueryTransformComponent(AttachPoint attachPoint)
{
    if (Engine::Transform* node = Slot(attachPoint))
        return node;
    return &Owner().GetTransform();
}

// Asks Slot instead of using the base's null test, because QueryTransformComponent here falls back
// to the root and would make every point look present.
bool AttachPointListInstance::Has(AttachPoint attachPoint)
{
    return Slot(attachPoint) != nullptr;
}

Core::Geometry::Xform AttachPointListInstance::QueryOriginalJoint(AttachPoint attachPoint)
{
    return Core::Geometry::Xform::FromWorldTransform(*QueryTransformComponent(attachPoint));
}

Core::Geometry::Xform AttachPointListInstance::Query(AttachPoint attachPoint)
{
    Core::Geometry::Xform pose = QueryOriginalJoint(attachPoint);
    // The Slot test keeps the index inside m_extra and keeps the offset off the root's pose when
    // the point is missing.
    if (Slot(attachPoint) != nullptr && m_extra[Index(attachPoint)].has_value())
        m_extra[Index(attachPoint)]->AppendTo(pose);
    return pose;
}

Engine::Transform* AttachPointListInstance::AttachNode(AttachPoint attachPoint)
{
    Engine::Transform* joint = Slot(attachPoint);
    if (joint == nullptr)
        return nullptr;
    std::optional<AttachPointEntry>& extra = m_extra[Index(attachPoint)];
    if (!extra.has_value())
        return joint;
    // The offset becomes a node once; from then on the point is a plain node.
    Engine::GameObject& offsetNode = GetRuntime().CreateObject("a." + std::string(AttachPointName(attachPoint)));
    // Parented before the world pose is written, so that pose holds whatever parenting does to the
    // node's placement.
    offsetNode.GetTransform().SetParent(joint);
    Core::Geometry::Xform pose = Core::Geometry::Xform::FromWorldTransform(*joint);
    extra->AppendTo(pose);
    pose.ToWorldTransform(offsetNode.GetTransform());
    // From here the joint is forgotten: if the offset node is destroyed later, the point counts as
    // missing.
    m_attach[Index(attachPoint)] = &offsetNode.GetTransform();
    m_attachLife[Index(attachPoint)] = offsetNode.LifeToken();
    // Without this, Query would add the offset to a node that already includes it, so 0.1 would
    // show as 0.2.
    extra.reset();
    return &offsetNode.GetTransform();
}

} // namespace Ruvadi::Avatar::Mesh
