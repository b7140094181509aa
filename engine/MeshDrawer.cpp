/*
 * Works out where a drawn mesh lies in the world from its uploaded vertices. Both queries first
 * box the vertices in the mesh's own space, then place that box with the object's local-to-world
 * matrix. Nothing is cached, so each call with a mesh walks its vertices again.
 */
#include "engine/MeshDrawer.h"

#include "engine/GameObject.h"
#include "engine/Matrix4x4.h"
#include "engine/Mesh.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Ruvadi::Engine
{

namespace
{

// The box of the mesh's finite uploaded vertices in the mesh's own space; none without a mesh or such vertices.
std::optional<Bounds> LocalBox(const Mesh* mesh)
{
    if (mesh == nullptr)
        return std::nullopt;
    bool any = false;
    Vector3 low;
    Vector3 high;
    for (const Vector3& v : mesh->DeviceVertices())
    {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            continue;
        // The first finite vertex seeds both corners, so the values low and high start with never
        // widen the box.
        low = any ? Vector3(std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)) : v;
        high = any ? Vector3(std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)) : v;
        any = true;
    }
    if (!any)
        return std::nullopt;
    Bounds box;
    box.SetMinMax(low, high);
    return box;
}

} // namespace

Vector3 MeshDrawer::WorldBoundsCentre() const
{
    const Transform& transform = Owner().GetTransform();
    const auto box = LocalBox(m_mesh.get());
    return box ? transform.LocalToWorldMatrix().MultiplyPoint(box->Center) : transform.Position();
}

Bounds MeshDrawer::WorldBounds() const
{
    const Transform& transform = Owner().GetTransform();
    const auto box = LocalBox(m_mesh.get());
    if (!box)
        return RendererComponent::WorldBounds();
    const Matrix4x4 toWorld = transform.LocalToWorldMatrix();
    const Vector3 low = box->Min();
    const Vector3 high = box->Max();
    Bounds world(toWorld.MultiplyPoint(low), Vector3());
    // Bits 0, 1 and 2 of the counter pick high over low on x, y and z: corner 5 (binary 101) is
    // high x, low y, high z. Corner 0, all low, already seeded the box. All eight are needed
    // because a rotation can make any of them the outermost.
    for (int corner = 1; corner < 8; ++corner)
        world.Encapsulate(toWorld.MultiplyPoint({(corner & 1) != 0 ? high.x : low.x, (corner & 2) != 0 ? high.y : low.y,
                                                 (corner & 4) != 0 ? high.z : low.z}));
    return world;
}

} // namespace Ruvadi::Engine
