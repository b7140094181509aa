/*
 * Turns a radius, a line width and a centre in reference pixels into a closed loop of world points
 * on a line renderer. BaseConfigure has to run first, since it supplies the line renderer, the
 * camera and the scaling helper that DrawRing needs. DrawRing then scales the values, walks the
 * circle in equal angle steps and hands over the points, while Reset only empties the line.
 */
#include "ui/controls/RingDrawerUI.h"

#include "core/LogGroup.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/ui/Canvas.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.ring_drawer", Core::LogLevel::Error);
    return s_log;
}

} // namespace

bool RingDrawerUI::SetTotalSegments(int segments)
{
    // Three points are the least that enclose an area, so 2 is refused and 3 accepted.
    if (segments < 3)
    {
        Log().Error("Ring on {0}: {1} segments refused; {2} kept", Owner().Name(), segments, _totalSegments);
        return false;
    }
    _totalSegments = segments;
    return true;
}

void RingDrawerUI::BaseConfigure(const std::shared_ptr<Engine::Camera>& camera)
{
    _lineRenderer = Engine::MakeWeakRef(Owner().GetComponent<Engine::LineRenderer>());
    _helper.emplace(_referenceResolution);
    _camera = camera;
    if (auto* canvas = Owner().GetComponent<Engine::Canvas>())
        canvas->SetWorldCamera(camera);
}

void RingDrawerUI::DrawRing(float radius, float lineWidth, Engine::Vector2 center)
{
    Engine::LineRenderer* line = _lineRenderer.Get();
    Engine::Camera* camera = _camera.Get();
    // Two of these are weak references, so they can be null even after a successful configuration,
    // once their targets are gone.
    if (line == nullptr || camera == nullptr || !_helper)
    {
        Log().Error("Ring on {0} is drawn without a line renderer or camera; configure it first", Owner().Name());
        return;
    }
    const float radiusPixels = _helper->GetFixedValueFromScreenWidth(radius, *camera);
    const float widthPixels = _helper->GetFixedValueFromScreenWidth(lineWidth, *camera);
    const Engine::Vector2 centre = _helper->GetFixedScreenPoint(center);
    line->StartWidth = widthPixels;
    line->EndWidth = widthPixels;
    // The buffer is kept between draws: a ring redrawn every frame allocates nothing once warm.
    std::vector<Engine::Vector3>& points = m_points;
    points.clear();
    points.reserve(static_cast<std::size_t>(_totalSegments) + 1);
    for (int i = 0; i < _totalSegments; ++i)
    {
        // With 90 segments the step is 4 degrees: i = 45 gives pi, the leftmost point. The loop
        // stops short of the full turn, which would repeat i = 0.
        const double angle = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(_totalSegments);
        const Engine::Vector3 screen(centre.x + radiusPixels * static_cast<float>(std::cos(angle)),
                                     centre.y + radiusPixels * static_cast<float>(std::sin(angle)), 1.0f);
        points.push_back(camera->ScreenToWorldPoint(screen));
    }
    // The closing point is the first one itself, not a second sum that rounds differently.
    points.push_back(points.front());
    (void)line->SetPositions(points);
}

void RingDrawerUI::Reset()
{
    // The point buffer is left alone, and without a line renderer nothing happens.
    if (Engine::LineRenderer* line = _lineRenderer.Get())
        (void)line->SetPositionCount(0);
}

} // namespace Ruvadi::UI::Controls
