#pragma once
// A smooth curve through a list of control points (centripetal Catmull-Rom), each segment taking an equal share
// of t. Segments are computed once per change of the points and the polyline length is cached. Main thread only.

#include "core/geometry/ICurve.h"

#include <vector>

namespace Ruvadi::Core::Geometry
{

class CatmullRomCurve final : public ICurve
{
public:
    // One segment's cubic P(t) = a + b t + c t^2 + d t^3 for t in [0, 1].
    struct Coeff
    {
        Coeff(Engine::Vector3 p0, Engine::Vector3 p1, Engine::Vector3 p2, Engine::Vector3 p3);
        [[nodiscard]] Engine::Vector3 Eval(float t) const;

        Engine::Vector3 a;
        Engine::Vector3 b;
        Engine::Vector3 c;
        Engine::Vector3 d;
    };

    void Clear();
    void Add(Engine::Vector3 p);

    // The length of the polyline through the control points.
    [[nodiscard]] float EstimatedLength() const override;
    // The zero vector without points, the point itself with one; t is clamped to [0, 1].
    [[nodiscard]] Engine::Vector3 EvalPosition(float t) const override;
    // The unit direction at t from a central difference of 0.001, or zero when the curve does not move there.
    [[nodiscard]] Engine::Vector3 EvalForward(float t) const override;
    // EvalPosition and EvalForward at t = i / count for i = 0 ... count (t = 0 alone when count is 0), into the two
    // arrays, resized to count + 1: the same values, with the segments checked once rather than three times a t.
    void EvalEvenly(int count, std::vector<Engine::Vector3>& positions, std::vector<Engine::Vector3>& forwards) const;

    [[nodiscard]] const std::vector<Engine::Vector3>& Points() const { return m_points; }

private:
    void BuildSegments() const;
    // EvalPosition once the segments are built.
    [[nodiscard]] Engine::Vector3 PositionAt(float t) const;

    std::vector<Engine::Vector3> m_points;
    mutable std::vector<Coeff> m_coeff; // cache: rebuilt when it holds fewer than points - 1 segments
    mutable float m_estLength = -1.0f;  // cache: -1 until computed
};

} // namespace Ruvadi::Core::Geometry
