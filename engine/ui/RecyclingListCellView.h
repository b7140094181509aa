#pragma once
// The base of a recycling list's row view: a component on the row's root object that the list positions, hides
// into its pool when the row scrolls out of view and hands out again for another row. It keeps which row it shows
// (the cell index, its place in the list, and the data index, the delegate's entry) and the template it was made
// from, so only views of one template are reused for each other. A reused view is initialized afresh by the
// delegate: it keeps no state of the row it showed before. Main thread only.

#include "engine/ui/UIBehaviour.h"

namespace Ruvadi::Engine
{

class ObjectTemplate;
class RecyclingListView;

class RecyclingListCellView : public UIBehaviour
{
public:
    // -1 while the view lies in its list's pool.
    [[nodiscard]] int CellIndex() const { return m_cellIndex; }
    [[nodiscard]] int DataIndex() const { return m_dataIndex; }
    // The template the view was made from (the pool's key); null for a view the list did not make.
    [[nodiscard]] const ObjectTemplate* CellTemplate() const { return m_template; }

    // Called by RecyclingListView::RefreshActiveCellViews on every view in use; redraws from the row's data.
    virtual void RefreshCellView() {}

private:
    friend class RecyclingListView;

    int m_cellIndex = -1;
    int m_dataIndex = -1;
    const ObjectTemplate* m_template = nullptr;
};

} // namespace Ruvadi::Engine
