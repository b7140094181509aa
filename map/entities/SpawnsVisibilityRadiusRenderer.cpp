/*
 * Draws a spawn's visibility and interaction radii as two flat rings around the object.
 * UpdateRadiusData stores the data, switches and colours both line renderers through Show, and
 * then has DrawRing compute the points. Either renderer may be absent.
 */
#include "map/entities/SpawnsVisibilityRadiusRenderer.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace Ruvadi::Map::Entities
{

namespace
{
void Show(Engine::LineRenderer* renderer, bool shown, Engine::Color color)
{
    if (renderer == nullptr)
        return;
    renderer->SetEnabled(shown);
    if (!shown)
        return;
    renderer->StartColor = color;
    renderer->EndColor = color;
}
} // namespace

void SpawnsVisibilityRadiusRenderer::Start()
{
    if (Engine::LineRenderer* visibility = _visibilityLineRenderer.Get())
        visibility->SetEnabled(false);
}

void SpawnsVisibilityRadiusRenderer::OnDestroy()
{
    _chList.Dispose();
}

void SpawnsVisibilityRadiusRenderer::UpdateRadiusData(const EvtSpawnsRadiusData& data)
{
    _currData = data;
    Engine::LineRenderer* visibility = _visibilityLineRenderer.Get();
    Engine::LineRenderer* interaction = _interactionLineRenderer.Get();
    Show(visibility, data.Active, _visibilityColor);
    Show(interaction, data.Active, _interactionColor);
    // Comes after both Show calls, so inactive data still hides the rings; the object's position
    // is read only past this point.
    if (!data.Active || IsDestroyed())
        return;
    const Engine::Vector3 center = Owner().GetTransform().Position();
    if (visibility != nullptr)
        DrawRing(*visibility, data.VisibilityRadius, 1.0f, center);
    // The inner ring is redrawn only when it is strictly smaller: 70 and 40 draw it, 40 and 40 do
    // not.
    if (interaction != nullptr && data.VisibilityRadius > data.InteractionRadius)
        DrawRing(*interaction, data.InteractionRadius, 1.0f, center);
}

void SpawnsVisibilityRadiusRenderer::DrawRing(Engine::LineRenderer& renderer, float radius, float lineWidth,
                                              Engine::Vector3 center) const
{
    renderer.StartWidth = lineWidth;
    renderer.EndWidth = lineWidth;
    // A ring needs at least one segment; fewer authored segments draw nothing rather than dividing by zero.
    if (_totalSegments <= 0)
    {
        renderer.SetPositionCount(0);
        return;
    }
    std::vector<Engine::Vector3> points;
    points.reserve(static_cast<std::size_t>(_totalSegments) + 1);
    // The end is included so that the last point meets the first and closes the ring. Four
    // segments give five points at 0, 90, 180, 270 and 360 degrees, starting on the +z side of the
    // centre.
    for (std::int32_t i = 0; i <= _totalSegments; ++i)
    {
        const double theta = static_cast<double>(i) * 2.0 * std::numbers::pi / _totalSegments;
        // The height is fixed at 1, whatever the centre's own height is.
        points.emplace_back(center.x + static_cast<float>(std::sin(theta)) * radius, 1.0f,
                            center.z + static_cast<float>(std::cos(theta)) * radius);
    }
    renderer.SetPositions(points);
}

} // namespace Ruvadi::Map::Entities
