/*
 * Runs a row that owns a nested list. SetData rebuilds the items and hands them to the list; a
 * press travels from an item through this row to the stored action. Dispose cuts that path and
 * empties the list.
 */
#include "ui/screens/sandbox/SandboxListSubController2.h"

#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"

#include <utility>

namespace Ruvadi::UI::Screens::Sandbox
{

SandboxListSubController2::SandboxListSubController2(std::string id, const std::string& parentControllerId)
    : BaseSubController(std::move(id)), _parentControllerId(parentControllerId),
      _subParent(Framework::MakeElement<Framework::RectElement>(ElementId("list_subparent"), parentControllerId, true)),
      _subList(Framework::MakeElement<Framework::ListElement>(ElementId("list_sublist"), parentControllerId))
{
}

void SandboxListSubController2::SetData(int index, SandboxListSubSubController::PressAction onButtonPressed)
{
    _index = index;
    _onButtonPressed = std::move(onButtonPressed);
    // Items of an earlier SetData are disposed before they are dropped, so a button still held
    // elsewhere no longer calls into them.
    for (const auto& item : _items)
        item->Dispose();
    _items.clear();
    auto rows = std::make_shared<std::vector<std::shared_ptr<Framework::ISubController>>>();
    for (int item = 0; item < kItemCount; ++item)
    {
        // Item 3 ends in list_sublist.list_sublist_sub_3, matching the prefix the view sets on the
        // inner list.
        auto sub = std::make_shared<SandboxListSubSubController>(
            ElementId(std::string("list_sublist.list_sublist_sub_") + std::to_string(item)), _parentControllerId);
        // The press goes through this row, so an item of a disposed row reaches nothing.
        sub->SetData(index, item,
                     [this](int parentIndex, int itemIndex)
                     {
                         if (_onButtonPressed)
                             _onButtonPressed(parentIndex, itemIndex);
                     });
        // Kept here for disposal, while the list gets its own vector typed by the interface.
        _items.push_back(sub);
        rows->push_back(std::move(sub));
    }
    _subList->SetListData(std::move(rows));
}

void SandboxListSubController2::Dispose()
{
    _onButtonPressed = nullptr;
    for (const auto& item : _items)
        item->Dispose();
    _items.clear();
    _subList->SetListData(nullptr);
}

} // namespace Ruvadi::UI::Screens::Sandbox
