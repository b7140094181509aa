#pragma once
// Where one side's board cells stand in the combat scene: an origin, the unit directions of lanes and rows and their
// spacings, and the world point of every cell placed so far. Built empty by its board view; points are added as
// actors are placed. Main thread only.
//
//     BoardLayout layout(origin, right, -forward, rowSpacing, laneSpacing);
//     layout.AddElement({1, 0});               // lane 1, row 0: origin + right * laneSpacing

#include "combat/presentation/board/BoardMap.h"
#include "combat/presentation/board/BoardPosition.h"
#include "engine/Vector3.h"

#include <optional>

namespace Ruvadi::Combat::Presentation
{

class BoardLayout
{
public:
    BoardMap<Engine::Vector3> Layout;
    Engine::Vector3 LayoutOrigin;
    Engine::Vector3 HorizontalDirection;
    Engine::Vector3 VerticalDirection;
    float RowSpacing = 0.0f;
    float ColumnSpacing = 0.0f;

    BoardLayout() = default;
    BoardLayout(Engine::Vector3 origin, Engine::Vector3 horizontalDirection, Engine::Vector3 verticalDirection,
                float rowSpacing, float columnSpacing);

    // The cell's world point, origin + lane direction * (ColumnSpacing * col) + row direction * (RowSpacing * row);
    // a direction of no length (not above 1e-5) adds nothing. Adds it to Layout and gives it; a cell that is
    // already there keeps its point.
    Engine::Vector3 AddElement(BoardPosition position);
    // The world point the cell would have, without adding it.
    [[nodiscard]] Engine::Vector3 PointOf(BoardPosition position) const;
    [[nodiscard]] std::optional<Engine::Vector3> Get(BoardPosition position) const;
};

} // namespace Ruvadi::Combat::Presentation
