#pragma once
// A grid of list rows: row objects of up to _maxColumns cells each (all items in one row when 0), at most _maxRows
// of them (as many as needed when 0), each cell an item object named and registered for its item. The layout is
// computed in the frame of a rebuild and then frozen: the late step after a rebuild switches the layout groups and
// size fitters below the content off until the next rebuild or RefreshLayout. A new id order re-registers the
// items by position. Main thread only.

#include "core/LogGroup.h"
#include "engine/WeakRef.h"
#include "ui/controls/ScrollViewListUIControl.h"

#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
class ContentSizeFitter;
class LayoutGroup;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls
{

class GridListUIControl final : public ScrollViewListUIControl<kPlainListTraits>
{
public:
    static constexpr const char* kLogGroup = "ui.grid_list_ui_control";

    // The grid's extent for `count` items: columns (the count when maxColumns is 0) and rows (1 when maxColumns is
    // 0, else maxRows, or as many as the items need when that is 0). Negative limits count as 0.
    struct Shape
    {
        int Columns = 0;
        int Rows = 0;
    };
    [[nodiscard]] static Shape GridShape(int count, int maxColumns, int maxRows);

    void SetRowPrefab(std::shared_ptr<const Engine::ObjectTemplate> prefab) { _rowPrefab = std::move(prefab); }
    void SetMaxColumns(int columns) { _maxColumns = columns; }
    void SetMaxRows(int rows) { _maxRows = rows; }
    // A copy for a copy of the object: a list's template settings, the row template and the grid's limits.
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
    // The item objects of the last rebuild, by item (the row objects are in InstantiatedObjects too).
    [[nodiscard]] const std::vector<Engine::ObjectRef>& ItemObjects() const { return m_itemObjects; }
    // Switches the content's size fitter on, rebuilds the content's layout at once, and switches the fitter off.
    void RefreshLayout();

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    void OnListData(const Record& record, bool fromRegister) override;
    void LateUpdate() override;
    void OnCleanup() override;

private:
    void ProcessNewData(const Record& newData, bool fromRegister);
    void BuildGrid(const Record& newData);
    void ReorderListWithIds(const Record& newData);
    void DestroyGrid();

    std::shared_ptr<const Engine::ObjectTemplate> _rowPrefab;
    int _maxColumns = 0;
    int _maxRows = 0;
    bool _isProcessingData = false;
    int _currRefreshValue = 0;
    bool _layoutCalculated = false;
    // The size fitters and layout groups of the content and below it, as the last rebuild found them.
    std::vector<Engine::WeakRef<Engine::ContentSizeFitter>> _contentSizeFittersInChildren;
    std::vector<Engine::WeakRef<Engine::LayoutGroup>> _layoutGroupsInChildren;
    std::vector<Engine::ObjectRef> m_itemObjects;
};

} // namespace Ruvadi::UI::Controls
