/*
 * Lays children out in a grid whose rect grows to the height of its rows. The vertical input pass
 * counts the rows and resizes the rect, the horizontal pass hands the cells to the base grid, and
 * the vertical pass then places every child on both axes. Without a fixed count the columns follow
 * from the rect's width, so the width must be settled before the row count can be right.
 */
#include "ui/controls/RUVADIGridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cstddef>

namespace Ruvadi::UI::Controls
{
namespace
{

// Lines of `per` cells that `count` cells fill (count itself when a line holds no cell).
int Lines(int count, int per)
{
    // Rounds up: 7 cells at 3 per line give 2 full lines and a rest of 1, so 3.
    return per > 0 ? count / per + (count % per != 0 ? 1 : 0) : count;
}

// The space k cells of a size take with the spacing between them.
float Span(int cells, float cell, float spacing)
{
    return static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * spacing;
}

} // namespace

void RUVADIGridLayoutGroup::CalculateLayoutInputVertical()
{
    const int count = static_cast<int>(RectChildren().size());
    if (GetConstraint() == Constraint::FixedRowCount)
        m_rows = ConstraintCount();
    else if (GetConstraint() == Constraint::FixedColumnCount)
        m_rows = Lines(count, ConstraintCount());
    else
        m_rows = Lines(count, FlexibleColumns(RectSize(0)));
    // Each row brings its own spacing and the one too many is taken off: 3 rows of 100 with
    // spacing 10 give 330 - 10 = 320, plus the padding.
    const float height = Padding().Vertical() + (CellSize().y + Spacing().y) * static_cast<float>(m_rows) - Spacing().y;
    if (Engine::RectTransform* own = GetRectTransform())
        (void)own->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, height);
    SetLayoutInputForAxis(height, height, -1.0f, 1);
}

void RUVADIGridLayoutGroup::SetLayoutHorizontal()
{
    SetCellsAlongAxis(0);
}

void RUVADIGridLayoutGroup::SetLayoutVertical()
{
    const auto& children = RectChildren();
    const int count = static_cast<int>(children.size());
    const Engine::Vector2 cell = CellSize();
    const Engine::Vector2 spacing = Spacing();
    int columns = 1;
    int rows = 1;
    if (GetConstraint() == Constraint::FixedColumnCount)
    {
        columns = ConstraintCount();
        rows = count > columns ? Lines(count, columns) : 1;
    }
    else if (GetConstraint() == Constraint::FixedRowCount)
    {
        rows = ConstraintCount();
        columns = count > rows ? Lines(count, rows) : 1;
    }
    else
    {
        columns = FlexibleColumns(RectSize(0));
        rows = FlexibleRows(RectSize(1));
    }
    const bool horizontal = StartAxis() == Axis::Horizontal;
    // At least 1, because the lines below divide by it.
    const int perLine = std::max(1, horizontal ? columns : rows);
    const int lines = Lines(count, perLine);
    // Cells really used, so that alignment ignores room for columns or rows that stay empty. The
    // inner max keeps the upper bound at 1 or more when there are no children, as std::clamp
    // needs.
    const int actualColumns =
        horizontal ? std::clamp(columns, 1, std::max(1, count)) : std::clamp(columns, 1, std::max(1, lines));
    const int actualRows =
        horizontal ? std::clamp(rows, 1, std::max(1, lines)) : std::clamp(rows, 1, std::max(1, count));
    // The corner's number is read as two flags: odd means right, 2 or 3 means bottom.
    const bool fromRight = static_cast<int>(StartCorner()) % 2 == 1;
    const bool fromBottom = static_cast<int>(StartCorner()) / 2 == 1;
    const int lastLine = count / perLine;
    const int lastLineCells = count % perLine;
    // Across the start axis every line shares the space of the actual cell count.
    const float acrossStart = horizontal ? GetStartOffset(1, Span(actualRows, cell.y, spacing.y))
                                         : GetStartOffset(0, Span(actualColumns, cell.x, spacing.x));
    for (int i = 0; i < count; ++i)
    {
        const int line = i / perLine;
        int place = i % perLine;
        const int cells = line == lastLine && lastLineCells != 0 ? lastLineCells : perLine;
        // A flipped start corner counts a line's places from the far end of its own cells, so a short line stays
        // inside the space it is aligned to.
        int across = line;
        if (horizontal)
        {
            if (fromRight)
                place = cells - 1 - place;
            if (fromBottom)
                across = actualRows - 1 - line;
        }
        else
        {
            if (fromBottom)
                place = cells - 1 - place;
            if (fromRight)
                across = actualColumns - 1 - line;
        }
        // Worked out per line from its own cell count. Centred in 330 without padding, cells of
        // 100 with spacing 10 start at (330 - 320) / 2 = 5 in a full line of 3, and a single last
        // cell at (330 - 100) / 2 = 115.
        const float alongStart = horizontal ? GetStartOffset(0, Span(cells, cell.x, spacing.x))
                                            : GetStartOffset(1, Span(cells, cell.y, spacing.y));
        const int column = horizontal ? place : across;
        const int row = horizontal ? across : place;
        const float x = (horizontal ? alongStart : acrossStart) + (cell.x + spacing.x) * static_cast<float>(column);
        const float y = (horizontal ? acrossStart : alongStart) + (cell.y + spacing.y) * static_cast<float>(row);
        Engine::RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, x, cell.x);
        SetChildAlongAxis(child, 1, y, cell.y);
    }
}

} // namespace Ruvadi::UI::Controls
