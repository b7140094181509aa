#pragma once
// Draws a circle with the line renderer of its object: a radius, a line width and a centre given in pixels of a
// reference resolution, scaled to the screen and turned into world points one unit in front of a camera. The ring
// keeps its points until the next DrawRing or Reset. Main thread only.
//
//     auto& ring = object.AddComponent<RingDrawerUI>();   // the object has a line renderer (and maybe a canvas)
//     ring.Configure(camera);
//     ring.DrawRing(/*radius*/ 200.0f, /*lineWidth*/ 12.0f, /*center*/ {562.5f, 1218.0f});

#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/WeakRef.h"
#include "ui/framework/controls/UIScalingHelper.h"

#include <memory>
#include <optional>
#include <vector>

namespace Ruvadi::Engine
{
class Camera;
class LineRenderer;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls
{

class RingDrawerUI : public Engine::Component
{
public:
    static constexpr int kDefaultSegments = 90;

    [[nodiscard]] int TotalSegments() const { return _totalSegments; }
    // Segments of the circle; fewer than 3 is refused with an error and the count stays.
    bool SetTotalSegments(int segments);
    [[nodiscard]] Engine::Vector2 ReferenceResolution() const { return _referenceResolution; }
    // Taken by the next Configure.
    void SetReferenceResolution(Engine::Vector2 resolution) { _referenceResolution = resolution; }

    // BaseConfigure: the drawer of a game that adds its own set-up runs the base one too.
    virtual void Configure(const std::shared_ptr<Engine::Camera>& camera) { BaseConfigure(camera); }
    // Finds the line renderer, makes the scaling helper, keeps the camera and gives it to the object's canvas.
    void BaseConfigure(const std::shared_ptr<Engine::Camera>& camera);
    // A closed circle of TotalSegments() + 1 points, the last on the first. Before Configure: an error, no points.
    void DrawRing(float radius, float lineWidth, Engine::Vector2 center);
    // The line gets no points.
    void Reset();

private:
    int _totalSegments = kDefaultSegments;
    Engine::Vector2 _referenceResolution{1125.0f, 2436.0f};
    std::optional<Framework::UIScalingHelper> _helper;
    Engine::WeakRef<Engine::LineRenderer> _lineRenderer;
    Engine::WeakRef<Engine::Camera> _camera;
    std::vector<Engine::Vector3> m_points; // the last ring's points, reused by the next draw
};

} // namespace Ruvadi::UI::Controls
