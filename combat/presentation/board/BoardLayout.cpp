/*
 * Computes cell points from the origin and two axes, and remembers the point of each added cell.
 * Changing the origin, axes or spacings later therefore moves only cells not yet added.
 */
#include "combat/presentation/board/BoardLayout.h"

namespace Ruvadi::Combat::Presentation
{

BoardLayout::BoardLayout(Engine::Vector3 origin, Engine::Vector3 horizontalDirection, Engine::Vector3 verticalDirection,
                         float rowSpacing, float columnSpacing)
    : LayoutOrigin(origin), HorizontalDirection(horizontalDirection), VerticalDirection(verticalDirection),
      RowSpacing(rowSpacing), ColumnSpacing(columnSpacing)
{
}

// With origin (0,0,0), horizontal direction (2,0,0) and column spacing 1.5, column 2 of row 0 lies
// at (3,0,0): the direction's length does not count.
Engine::Vector3 BoardLayout::PointOf(BoardPosition position) const
{
    // Normalized gives the zero vector for a direction of no length, so a degenerate axis adds no offset.
    return LayoutOrigin + HorizontalDirection.Normalized() * (ColumnSpacing * static_cast<float>(position.col)) +
           VerticalDirection.Normalized() * (RowSpacing * static_cast<float>(position.row));
}

Engine::Vector3 BoardLayout::AddElement(BoardPosition position)
{
    if (const Engine::Vector3* existing = Layout.Find(position))
        return *existing;
    const Engine::Vector3 world = PointOf(position);
    Layout.Insert(position, world);
    return world;
}

std::optional<Engine::Vector3> BoardLayout::Get(BoardPosition position) const
{
    // A cell never added gives none, even though PointOf could compute its point.
    if (const Engine::Vector3* point = Layout.Find(position))
        return *point;
    return std::nullopt;
}

} // namespace Ruvadi::Combat::Presentation
