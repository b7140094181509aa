#include "ui/framework/elements/ListElement.h"

#include "core/LogGroup.h"

namespace Ruvadi::UI::Framework
{

namespace
{

std::int32_t CountOf(const SubControllerList& data)
{
    return data == nullptr ? 0 : static_cast<std::int32_t>(data->size());
}

} // namespace

const Core::LogGroup& ListElement::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.list_element", Core::LogLevel::Error);
    return s_log;
}

ListElement::ListElement(ElementKey key, std::string id, std::string controllerId)
    : BaseElement(key, std::move(id), std::move(controllerId))
{
    _data = ListElementData(_id, 0, false);
}

void ListElement::SetListData(SubControllerList data)
{
    _data._count = CountOf(data);
    Pulse(_data._listEdited, true, false);
}

void ListElement::SetListData(SubControllerList data, IdList idList)
{
    const std::int32_t count = CountOf(data);
    if (idList != nullptr && static_cast<std::int32_t>(idList->size()) != count)
    {
        // Rows and ids that do not pair up would show one row under another's id: the list stays as it was.
        Log().Error("Character id list has count {0} and data list has count {1}. The counts must match.",
                    idList->size(), count);
        return;
    }
    _data._count = count;
    _data._idList = std::move(idList);
    Pulse(_data._listEdited, true, false);
}

void ListElement::ReorderList(IdList idList)
{
    _data._idList = std::move(idList);
    Pulse(_data._orderHasChanged, true, false);
}

void ListElement::ForceClearList()
{
    Pulse(_data._clearList, true, false);
}

void ListElement::RefreshList()
{
    ++_data._refreshValue;
    TriggerUpdateImmediate();
}

void ListElement::FinishRefreshing()
{
    _data._doneRefreshing = true;
    TriggerUpdateImmediate();
}

void ListElement::JumpToIndex(int index)
{
    Pulse(_data._jumpToIndex, std::int32_t{index}, std::int32_t{-1});
}

void ListElement::OnInteraction()
{
    // A copy: the action may set the next one while it runs.
    const std::function<void()> action = _data._onRefreshAction;
    RunInteraction(action);
}

void ListElement::OnInteraction(int index)
{
    // The tutorial manager may keep the continuation until the server confirms the step, so it keeps the element
    // too; the snapped-item action is the one set when the continuation runs.
    auto self = std::static_pointer_cast<ListElement>(shared_from_this());
    TutorialGate(_data._elementId, index,
                 [self, index]
                 {
                     // A copy: the action may set the next one while it runs.
                     const std::function<void(int)> action = self->_onSnappedItemAction;
                     self->RunInteraction(
                         [&]
                         {
                             if (action)
                                 action(index);
                         });
                 });
}

} // namespace Ruvadi::UI::Framework
