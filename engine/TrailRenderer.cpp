/*
 * Keeps a queue of timed points behind an object: LateUpdate drops from the front and adds at the
 * back.
 */
#include "engine/TrailRenderer.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace Ruvadi::Engine
{

void TrailRenderer::Clear()
{
    m_points.clear();
    ++m_clears;
}

std::vector<Vector3> TrailRenderer::Positions() const
{
    std::vector<Vector3> positions;
    positions.reserve(m_points.size());
    for (const Point& point : m_points)
        positions.push_back(point.Position);
    return positions;
}

void TrailRenderer::LateUpdate()
{
    const double now = GetRuntime().GameTime();
    // Points are stored in order of birth, so the loop stops at the first young one; it runs
    // before the Emitting test so that a stopped trail still fades.
    while (!m_points.empty() && now - m_points.front().Born > static_cast<double>(Time))
        m_points.pop_front();
    if (!Emitting)
        return;
    const Vector3 here = Owner().GetTransform().Position();
    if (m_points.empty() || Vector3::Distance(here, m_points.back().Position) >= MinVertexDistance)
        m_points.push_back(Point{here, now});
}

// Only settings and materials are copied; the clone starts without points.
std::shared_ptr<Component> TrailRenderer::Clone() const
{
    auto copy = std::make_shared<TrailRenderer>();
    copy->Time = Time;
    copy->MinVertexDistance = MinVertexDistance;
    copy->Emitting = Emitting;
    copy->SetSharedMaterials(SharedMaterials());
    return copy;
}

} // namespace Ruvadi::Engine
