#pragma once
// Walks a polyline of a fixed number of points by distance: the spline action samples one curve segment into it and
// moves along the chords, so the speed along the path is what it asks for. Main thread only.
//
//     LinearMover mover(17);
//     SplineInterpolation::Eval(mover.AllPositions(), p1, p2, t1, t2);
//     const float moved = mover.Move(0.25f);     // less than asked only at the end
//     actor.Set(Attribute::Position, mover.Position());

#include "core/LogGroup.h"
#include "engine/Vector3.h"

#include <span>
#include <vector>

namespace Ruvadi::Cinematics
{

class LinearMover
{
public:
    // "cinematics.action.simple_spline", from Error.
    [[nodiscard]] static Core::LogGroup& Log();

    // pointCount points, all zero; at the start.
    explicit LinearMover(int pointCount);

    // The points, for the caller to fill.
    [[nodiscard]] std::span<Engine::Vector3> AllPositions() { return _pos; }
    [[nodiscard]] std::span<const Engine::Vector3> AllPositions() const { return _pos; }
    // The current point, or between it and the next by the fraction travelled; zero for a mover without points.
    [[nodiscard]] Engine::Vector3 Position() const;
    // The fraction of the points passed, (index + fraction) / (points - 1); 0 with fewer than two points.
    [[nodiscard]] float RelTime() const;
    // At or before 0 the start, at or past 1 the last point, otherwise the place that fraction of the points in.
    void RelTime(float value);
    [[nodiscard]] bool IsAtEnd() const;
    void ResetToStart();
    // Moves forward along the chords, crossing points while the distance lasts, and answers the distance moved:
    // less than asked only when the last point was reached. A zero-length chord is crossed without dividing.
    float Move(float moveDist);
    // The length of the way from here to the last point.
    [[nodiscard]] float RemainingDistance() const;

private:
    [[nodiscard]] int LastIndex() const { return static_cast<int>(_pos.size()) - 1; }

    std::vector<Engine::Vector3> _pos;
    int _curPos = 0;
    float _relPos = 0.0f;
};

} // namespace Ruvadi::Cinematics
