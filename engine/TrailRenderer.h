#pragma once
// A trail behind a moving object: once per frame after the frame's updates, while it emits, it records the object's
// world position as a new point when the object has moved at least MinVertexDistance from the newest point, and
// drops the points older than Time seconds (game time). Clear removes every point at once (a trail that jumps to a
// new place starts afresh). Trails draw nothing headless: the points, the clears and the materials are recorded.
// Main thread only.
//
//     auto& trail = finger.AddComponent<TrailRenderer>();
//     trail.Time = 0.3f;
//     trail.Clear();   // before the object jumps

#include "engine/RendererComponent.h"
#include "engine/Vector3.h"

#include <deque>
#include <vector>

namespace Ruvadi::Engine
{

class TrailRenderer final : public RendererComponent
{
public:
    static constexpr const char* kTypeName = "Ruvadi.Engine.TrailRenderer";
    static constexpr const char* kModuleName = "ruvadi_engine";

    float Time = 5.0f;              // seconds a point lives
    float MinVertexDistance = 0.1f; // world units between recorded points
    bool Emitting = true;

    // Removes every point.
    void Clear();
    [[nodiscard]] int ClearCount() const { return m_clears; }
    // The live points, oldest first, in world space.
    [[nodiscard]] std::vector<Vector3> Positions() const;
    [[nodiscard]] std::size_t PositionCount() const { return m_points.size(); }

    void LateUpdate() override;

protected:
    [[nodiscard]] std::shared_ptr<Component> Clone() const override;

private:
    struct Point
    {
        Vector3 Position;
        double Born = 0.0; // game time when recorded
    };
    std::deque<Point> m_points;
    int m_clears = 0;
};

} // namespace Ruvadi::Engine
