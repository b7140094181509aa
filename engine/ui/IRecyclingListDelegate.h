#pragma once
// What a recycling list asks of its data source, in this order on every layout: how many rows there are, the size
// of each row along the list's axis, and then a view for each row that comes into view (taken from the list's pool
// through RecyclingListView::GetCellView and initialized with the row's data). Main thread only.

namespace Ruvadi::Engine
{

class RecyclingListCellView;
class RecyclingListView;

class IRecyclingListDelegate
{
public:
    virtual ~IRecyclingListDelegate() = default;

    [[nodiscard]] virtual int GetNumberOfCells(RecyclingListView& list) = 0;
    [[nodiscard]] virtual float GetCellViewSize(RecyclingListView& list, int dataIndex) = 0;
    // A view for the row, or null to leave the row empty (its space stays).
    [[nodiscard]] virtual RecyclingListCellView* GetCellView(RecyclingListView& list, int dataIndex, int cellIndex) = 0;
};

} // namespace Ruvadi::Engine
