#pragma once
// The model side of a scrolling list: the number of rows and their ids, and the one-shot requests to the list
// control (rows replaced, re-ordered, cleared, a row to scroll to). The rows' sub-controllers, whose elements the
// row controls bind to, are the feature code's; the list counts them. The control reports a pull-down-to-refresh
// and a row snapped into place through OnInteraction. Main thread only.
//
//     auto list = MakeElement<ListElement>("list_heroes", controllerId);
//     list->SetListData(rows, ids);   // one pulse of _listEdited
//     list->JumpToIndex(3);

#include "ui/framework/api/ISubController.h"
#include "ui/framework/api/IUIElementInteractable.h"
#include "ui/framework/elements/BaseElement.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{

// The rows of a list as the feature code keeps them; null: no list.
using SubControllerList = std::shared_ptr<const std::vector<std::shared_ptr<ISubController>>>;
// Row ids (character ids for character rows); null: none.
using IdList = std::shared_ptr<const std::vector<std::string>>;

struct ListElementData : IElementData
{
    ListElementData() = default;
    ListElementData(std::string id, std::int32_t count, bool listEdited)
        : _elementId(std::move(id)), _count(count), _listEdited(listEdited)
    {
    }

    std::string _elementId;
    std::int32_t _count = 0;
    bool _listEdited = false; // one-shot: the rows were replaced
    bool _isActive = true;
    bool _orderHasChanged = false;          // one-shot: the rows were re-ordered by _idList
    std::function<void()> _onRefreshAction; // run on pull-down-to-refresh
    bool _doneRefreshing = false;           // the refresh the list started has finished; the element never resets it
    IdList _idList = std::make_shared<const std::vector<std::string>>();
    std::int32_t _jumpToIndex = -1; // one-shot: the row to scroll to; -1: none
    std::int32_t _refreshValue = 0; // each increase asks the control to rebuild its layout
    bool _clearList = false;        // one-shot: remove all rows
};

class IListElement
{
public:
    virtual ~IListElement() = default;

    [[nodiscard]] virtual bool Visible() const = 0;
    virtual void SetActive(bool active) = 0;
    virtual void SetListData(SubControllerList data) = 0;
    // An id list whose count differs from the rows' is refused with an error and changes nothing.
    virtual void SetListData(SubControllerList data, IdList idList) = 0;
    virtual void ReorderList(IdList idList) = 0;
    virtual void ForceClearList() = 0;
    virtual void RefreshList() = 0;
    virtual void SetRefreshAction(std::function<void()> action) = 0;
    virtual void FinishRefreshing() = 0;
    // Handed to the control as it is: the control knows how many rows it shows.
    virtual void JumpToIndex(int index) = 0;
    virtual void SetOnSnappedItemAction(std::function<void(int)> action) = 0;
};

class ListElement final : public BaseElement<ListElementData>,
                          public IListElement,
                          public IUIElementInteractable<>,
                          public IUIElementInteractable<int>
{
public:
    ListElement(ElementKey key, std::string id, std::string controllerId);

    [[nodiscard]] bool Visible() const override { return _data._isActive; }
    void SetActive(bool active) override
    {
        _data._isActive = active;
        TriggerUpdateDeferred();
    }
    void SetListData(SubControllerList data) override;
    void SetListData(SubControllerList data, IdList idList) override;
    void ReorderList(IdList idList) override;
    void ForceClearList() override;
    void RefreshList() override;
    void SetRefreshAction(std::function<void()> action) override { _data._onRefreshAction = std::move(action); }
    void FinishRefreshing() override;
    void JumpToIndex(int index) override;
    void SetOnSnappedItemAction(std::function<void(int)> action) override { _onSnappedItemAction = std::move(action); }

    // Pull-down-to-refresh: the refresh action between the triggers, without the tutorial gate.
    void OnInteraction() override;
    // A row snapped into place: through the tutorial gate on the list's id with the row's index.
    void OnInteraction(int index) override;

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    std::function<void(int)> _onSnappedItemAction;
};

} // namespace Ruvadi::UI::Framework
