/*
 * Keeps a place on a polyline as a point index, _curPos, and a fraction of the chord after it,
 * _relPos. Move advances that pair by distance, while RelTime reads and sets it by share of
 * points, so equal steps of the two differ where the chords have unequal lengths. At the last
 * point the index alone gives the position, and no next point is read.
 */
#include "cinematics/LinearMover.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Ruvadi::Cinematics
{

Core::LogGroup& LinearMover::Log()
{
    static Core::LogGroup& log = Core::LogGroup::Create("cinematics.action.simple_spline", Core::LogLevel::Error);
    return log;
}

// A negative count gives a mover without points, whose LastIndex is -1.
LinearMover::LinearMover(int pointCount) : _pos(static_cast<std::size_t>(std::max(pointCount, 0))) {}

Engine::Vector3 LinearMover::Position() const
{
    if (_pos.empty())
        return {};
    const auto at = static_cast<std::size_t>(_curPos);
    if (_curPos >= LastIndex())
        return _pos[at];
    const float t = std::clamp(_relPos, 0.0f, 1.0f);
    return _pos[at] + (_pos[at + 1] - _pos[at]) * t;
}

float LinearMover::RelTime() const
{
    const int last = LastIndex();
    return last > 0 ? (_relPos + static_cast<float>(_curPos)) / static_cast<float>(last) : 0.0f;
}

void LinearMover::RelTime(float value)
{
    // Without points LastIndex is -1, but the stored index must not go below 0.
    const int last = std::max(LastIndex(), 0);
    // Not above 0 (NaN included) is the start.
    if (!(value > 0.0f))
    {
        ResetToStart();
        return;
    }
    if (value >= 1.0f)
    {
        _curPos = last;
        _relPos = 0.0f;
        return;
    }
    // With five points and a value of 0.6, scaled is 2.4, which gives index 2 and fraction 0.4.
    const float scaled = static_cast<float>(last) * value;
    _curPos = std::min(static_cast<int>(std::floor(scaled)), last);
    _relPos = scaled - static_cast<float>(_curPos);
}

bool LinearMover::IsAtEnd() const
{
    return _curPos >= LastIndex();
}

void LinearMover::ResetToStart()
{
    _curPos = 0;
    _relPos = 0.0f;
}

float LinearMover::Move(float moveDist)
{
    float moved = 0.0f;
    const int last = LastIndex();
    // Chords of length 1 and 2 walked by 2 from the start: the first uses up 1, the remaining 1 is
    // half of the second, so the walk ends at index 1 with fraction 0.5.
    while (moveDist > 0.0f && _curPos < last)
    {
        const auto at = static_cast<std::size_t>(_curPos);
        const float length = Engine::Vector3::Distance(_pos[at], _pos[at + 1]);
        const float left = length * (1.0f - _relPos);
        Log().Debug("{0}/{1} md {2} left {3}", _curPos, last, moveDist, left);
        if (moveDist >= left || length <= 0.0f)
        {
            ++_curPos;
            _relPos = 0.0f;
            Log().Debug("next pos, move left {0}", moveDist - left);
            moved += left;
            moveDist -= left;
        }
        else
        {
            _relPos += moveDist / length;
            moved += moveDist;
            break;
        }
    }
    return moved;
}

float LinearMover::RemainingDistance() const
{
    const int last = LastIndex();
    if (_curPos >= last)
        return 0.0f;
    const auto at = static_cast<std::size_t>(_curPos);
    // Measured from Position() and not from the point before it, so the part of this chord already
    // walked is not counted.
    float rest = Engine::Vector3::Distance(Position(), _pos[at + 1]);
    for (auto i = at + 1; i + 1 < _pos.size(); ++i)
        rest += Engine::Vector3::Distance(_pos[i], _pos[i + 1]);
    return rest;
}

} // namespace Ruvadi::Cinematics
