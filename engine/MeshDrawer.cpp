#include "engine/MeshDrawer.h"

#include "engine/GameObject.h"
#include "engine/Matrix4x4.h"
#include "engine/Mesh.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Engine
{

Vector3 MeshDrawer::WorldBoundsCentre() const
{
    const Transform& transform = Owner().GetTransform();
    const Mesh* mesh = m_mesh.get();
    if (mesh == nullptr)
        return transform.Position();
    bool any = false;
    Vector3 low;
    Vector3 high;
    for (const Vector3& v : mesh->DeviceVertices())
    {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            continue;
        low = any ? Vector3(std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)) : v;
        high = any ? Vector3(std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)) : v;
        any = true;
    }
    if (!any)
        return transform.Position();
    return transform.LocalToWorldMatrix().MultiplyPoint((low + high) * 0.5f);
}

} // namespace Ruvadi::Engine
