/*
 * OnListData sends each record one of two ways: ReorderListWithIds keeps the objects and registers
 * them under new ids, while ProcessNewData may destroy and rebuild the grid. _instantiatedObjects
 * holds rows and cells for destruction, m_itemObjects only the cells, in item order, which is what
 * reordering relies on. BuildGrid also switches on and remembers the layout components, and the
 * next LateUpdate switches them off once _layoutCalculated is set. _isProcessingData keeps a build
 * or reorder from starting inside another.
 */
#include "ui/controls/GridListUIControl.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/controls/ProcessingGuard.h"

#include <algorithm>
#include <memory>

namespace Ruvadi::UI::Controls
{
// For 7 items, limits of 3 columns and 0 rows give (7 + 2) / 3 = 3 rows, the last with one cell.
// With a limit of 2 rows the grid holds 6 cells and the seventh item gets none. With 0 columns it
// is one row of 7.
GridListUIControl::Shape GridListUIControl::GridShape(int count, int maxColumns, int maxRows)
{
    count = std::max(count, 0);
    maxColumns = std::max(maxColumns, 0);
    maxRows = std::max(maxRows, 0);
    Shape shape;
    shape.Columns = maxColumns != 0 ? maxColumns : count;
    shape.Rows = maxColumns != 0 ? maxRows : 1;
    if (shape.Rows == 0)
        shape.Rows = (count + shape.Columns - 1) / shape.Columns; // Columns > 0 here: maxColumns was not 0
    return shape;
}

std::shared_ptr<Engine::Component> GridListUIControl::Clone() const
{
    auto copy = NewCopy<GridListUIControl>();
    if (copy == nullptr)
        return nullptr;
    CopyListTo(*copy);
    // The copy shares the row template with this list; only the pointer is copied.
    copy->_rowPrefab = _rowPrefab;
    copy->_maxColumns = _maxColumns;
    copy->_maxRows = _maxRows;
    return copy;
}

const Core::LogGroup& GridListUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void GridListUIControl::OnListData(const Record& record, bool fromRegister)
{
    // Registration bypasses both the reorder and the refresh check, and leaves _currRefreshValue
    // as it was.
    if (fromRegister)
    {
        ProcessNewData(record, true);
        return;
    }
    if (record._orderHasChanged)
        ReorderListWithIds(record);
    else
        ProcessNewData(record, false);
    // The value works as a rising counter: after 2 has been handled, 3 refreshes once, and further
    // records with 3 or less do not.
    if (record._refreshValue > _currRefreshValue)
    {
        RefreshLayout();
        _currRefreshValue = record._refreshValue;
    }
}

void GridListUIControl::ProcessNewData(const Record& newData, bool fromRegister)
{
    // Clearing comes before the edited test, so a record can empty the grid without bringing new
    // rows.
    if (newData._clearList)
        DestroyGrid();
    if (!newData._listEdited && !fromRegister)
        return;
    // Registering cells during a build may lead back here; a nested rebuild would destroy the
    // cells the outer loops are still adding.
    if (newData._listEdited && !_isProcessingData)
    {
        const ProcessingGuard guard(_isProcessingData);
        BuildGrid(newData);
    }
    ApplyOverrides(newData);
    _layoutCalculated = true;
}

void GridListUIControl::DestroyGrid()
{
    m_itemObjects.clear();
    DestroyRows(_instantiatedObjects, Log(), "Destroyed list object ");
}

void GridListUIControl::BuildGrid(const Record& newData)
{
    // The old grid goes before any of the early returns below, so a record with no items or a list
    // without templates ends up with an empty grid.
    DestroyGrid();
    Engine::RectTransform* content = Content();
    if (content == nullptr)
    {
        Log().Warning("Content for list with id {0} is missing.", Id());
        return;
    }
    // The layout as it is now is what the late step freezes; everything in it computes this frame.
    _contentSizeFittersInChildren.clear();
    _layoutGroupsInChildren.clear();
    for (auto* fitter :
         content->Owner().GetComponentsInChildren<Engine::ContentSizeFitter>(Engine::IncludeInactive::Yes))
    {
        // The late step after the previous build left these disabled, so they must be switched on
        // again for the new rows to be laid out.
        fitter->SetEnabled(true);
        _contentSizeFittersInChildren.push_back(Engine::MakeWeakRef(fitter));
    }
    for (auto* group : content->Owner().GetComponentsInChildren<Engine::LayoutGroup>(Engine::IncludeInactive::Yes))
    {
        group->SetEnabled(true);
        _layoutGroupsInChildren.push_back(Engine::MakeWeakRef(group));
    }

    const Shape shape = GridShape(newData._count, _maxColumns, _maxRows);
    if (shape.Rows < 1 || newData._count < 1)
        return;
    if (_rowPrefab == nullptr || _prefab == nullptr)
    {
        Log().Warning("Prefab for list with id {0} is null.", Id());
        return;
    }
    const RowControlIdMaker makeId = RowIds(newData);
    // Runs on across rows, so it is both the cell's index in the list and the stop for both loops:
    // 5 items in 2 columns fill rows with items 0-1, 2-3 and 4.
    int item = 0;
    for (int row = 0; row < shape.Rows && item < newData._count; ++row)
    {
        Engine::GameObject& rowObject = _rowPrefab->Instantiate(GetRuntime(), &content->Owner().GetTransform());
        _instantiatedObjects.emplace_back(&rowObject);
        Engine::Transform* cells = &rowObject.GetTransform();
        // In a row that scrolls by itself the cells belong under its scroll content; otherwise
        // they sit directly under the row object.
        if (const auto* rowView = rowObject.GetComponent<Engine::ScrollRect>())
        {
            if (Engine::RectTransform* rowContent = rowView->Content())
                cells = &rowContent->Owner().GetTransform();
        }
        for (int column = 0; column < shape.Columns && item < newData._count; ++column, ++item)
        {
            Engine::GameObject& cell = _prefab->Instantiate(GetRuntime(), cells);
            _instantiatedObjects.emplace_back(&cell);
            m_itemObjects.emplace_back(&cell);
            (void)RegisterRowControls(cell, item, makeId, false, Log());
        }
    }
}

void GridListUIControl::ReorderListWithIds(const Record& newData)
{
    // Only the item objects show rows of the list; the row objects that hold them take no ids.
    const std::size_t ids = newData._idList != nullptr ? newData._idList->size() : 0;
    // Ids are matched to cells by position, so a differing count changes nothing at all, the
    // active state included. A null id list counts as 0 and matches only an empty grid.
    if (ids != m_itemObjects.size())
    {
        Log().Warning("New id list has count {0} but there are {1} objects instantiated. The two must match.", ids,
                      m_itemObjects.size());
        return;
    }
    if (_isProcessingData)
        return;
    const ProcessingGuard guard(_isProcessingData);
    const RowControlIdMaker makeId = RowIds(newData);
    for (std::size_t item = 0; item < m_itemObjects.size(); ++item)
    {
        // A destroyed cell is skipped but keeps its position, so the cells after it still get
        // their own ids.
        if (Engine::GameObject* cell = m_itemObjects[item].Get())
            (void)RegisterRowControls(*cell, static_cast<int>(item), makeId, true, Log());
    }
    // This path does not go through ApplyOverrides, so the record's active state is applied here.
    Owner().SetActive(newData._isActive);
}

void GridListUIControl::LateUpdate()
{
    ScrollViewListUIControl::LateUpdate();
    if (!_layoutCalculated)
        return;
    for (const auto& fitter : _contentSizeFittersInChildren)
    {
        // The references are weak because an object may be destroyed between the build and this
        // step.
        if (auto* live = fitter.Get())
            live->SetEnabled(false);
    }
    for (const auto& group : _layoutGroupsInChildren)
    {
        if (auto* live = group.Get())
            live->SetEnabled(false);
    }
    // Makes the freeze happen once per processed record; otherwise each frame would switch the
    // components off again.
    _layoutCalculated = false;
}

void GridListUIControl::RefreshLayout()
{
    // The Controls:: qualifier is needed, as this method's own name hides the free function.
    if (Engine::RectTransform* content = Content())
        Controls::RefreshLayout(content->Owner().GetComponent<Engine::ContentSizeFitter>(), *content);
}

void GridListUIControl::OnCleanup()
{
    m_itemObjects.clear();
    ScrollViewListUIControl::OnCleanup();
}

} // namespace Ruvadi::UI::Controls
