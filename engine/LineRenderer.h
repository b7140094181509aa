#pragma once
// A line through a list of points, drawn by the renderer as a strip: positions (in world space, or in the object's
// local space when not), a width from start to end times a multiplier, a colour from start to end, and whether the
// last point joins the first. Headless it is data. Main thread only.

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector3.h"

#include <memory>
#include <span>
#include <vector>

namespace Ruvadi::Engine
{

class Material;

class LineRenderer final : public Component
{
public:
    [[nodiscard]] int PositionCount() const { return static_cast<int>(m_positions.size()); }
    // Grows with points at the origin or drops the last ones; a negative count is refused with one error.
    bool SetPositionCount(int count);
    // An index outside the list reads the origin (and a write is refused with one error); a point with a value
    // that is not finite is refused with one error.
    [[nodiscard]] Vector3 GetPosition(int index) const;
    bool SetPosition(int index, Vector3 position);
    // Replaces every point; refused whole (one error) when one of them is not finite.
    bool SetPositions(std::span<const Vector3> positions);
    [[nodiscard]] const std::vector<Vector3>& Positions() const { return m_positions; }
    // The points in world space, whatever space they are kept in.
    [[nodiscard]] std::vector<Vector3> WorldPositions() const;

    bool UseWorldSpace = true;
    bool Loop = false;
    float StartWidth = 1.0f;
    float EndWidth = 1.0f;
    float WidthMultiplier = 1.0f;
    Color StartColor = Color::White();
    Color EndColor = Color::White();
    // Extra vertices that round each corner (0: mitred corners) and each end (0: square ends at the end points).
    int NumCornerVertices = 0;
    int NumCapVertices = 0;
    // The materials it draws with, first the main one: recorded for the effects that set their values (the
    // headless renderer draws lines in their colours).
    std::vector<std::shared_ptr<Material>> Materials;

    // The width at a place along the line, 0 (start) to 1 (end).
    [[nodiscard]] float WidthAt(float t) const;

private:
    std::vector<Vector3> m_positions;
};

} // namespace Ruvadi::Engine
