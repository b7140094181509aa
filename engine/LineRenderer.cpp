/*
 * Keeps a line's points and checks them on the way in: SetPosition and SetPositions test for
 * finite values before storing, so a refused call leaves the line as it was. Reads are lenient
 * instead: a bad index or place gives a fallback value without an error. World positions and
 * widths are worked out anew on each call from the current transform and fields.
 */
#include "engine/LineRenderer.h"

#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/Matrix4x4.h"
#include "engine/Transform.h"

#include <cmath>
#include <string>

namespace Ruvadi::Engine
{

namespace
{
bool Finite(Vector3 p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

void Refuse(const LineRenderer& line, const std::string& what)
{
    // A destroyed line is not asked for its owner, so errors can still be reported for it.
    const std::string object = line.IsDestroyed() ? std::string("(destroyed)") : line.Owner().Name();
    EngineLog::Write(LogType::Error, "line renderer on '" + object + "': " + what);
}
} // namespace

bool LineRenderer::SetPositionCount(int count)
{
    if (count < 0)
    {
        Refuse(*this, "PositionCount refused, negative");
        return false;
    }
    m_positions.resize(static_cast<std::size_t>(count));
    return true;
}

Vector3 LineRenderer::GetPosition(int index) const
{
    return index >= 0 && index < PositionCount() ? m_positions[static_cast<std::size_t>(index)] : Vector3{};
}

bool LineRenderer::SetPosition(int index, Vector3 position)
{
    if (index < 0 || index >= PositionCount())
    {
        Refuse(*this, "position " + std::to_string(index) + " refused, outside the " + std::to_string(PositionCount()) +
                          " points");
        return false;
    }
    if (!Finite(position))
    {
        Refuse(*this, "position " + std::to_string(index) + " refused, not a finite number");
        return false;
    }
    m_positions[static_cast<std::size_t>(index)] = position;
    return true;
}

bool LineRenderer::SetPositions(std::span<const Vector3> positions)
{
    // The whole input is checked before the assignment, so a bad last point cannot leave the line
    // half replaced.
    for (const Vector3& position : positions)
        if (!Finite(position))
        {
            Refuse(*this, "positions refused, not a finite number");
            return false;
        }
    m_positions.assign(positions.begin(), positions.end());
    return true;
}

std::vector<Vector3> LineRenderer::WorldPositions() const
{
    // A destroyed line has no owner to take a matrix from here, so its points come back as stored,
    // even when they are local.
    if (UseWorldSpace || IsDestroyed())
        return m_positions;
    const Matrix4x4 toWorld = Owner().GetTransform().LocalToWorldMatrix();
    std::vector<Vector3> world;
    world.reserve(m_positions.size());
    for (const Vector3& position : m_positions)
        world.push_back(toWorld.MultiplyPoint(position));
    return world;
}

float LineRenderer::WidthAt(float t) const
{
    // NaN and both infinities read as the start; only finite values are clamped, so 5 reads as the
    // end.
    const float clamped = std::isfinite(t) ? std::fmin(1.0f, std::fmax(0.0f, t)) : 0.0f;
    // Widths 1 to 3 with a multiplier of 2 give (1 + 2 * 0.5) * 2 = 4 at the middle.
    return (StartWidth + (EndWidth - StartWidth) * clamped) * WidthMultiplier;
}

} // namespace Ruvadi::Engine
