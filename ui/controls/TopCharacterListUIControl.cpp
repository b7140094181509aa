/*
 * Fills in the row-building steps of the scroll list base for the carousel: how many rows to
 * build, how each is registered and how its controls are named. Edited list data starts a build,
 * while select-index events arrive separately through a channel subscription held in _chList.
 * Disabling drops the rows but keeps that subscription, which ends in OnCleanup.
 */
#include "ui/controls/TopCharacterListUIControl.h"

#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/WeakRef.h"
#include "ui/controls/TopCharacterContainer.h"
#include "ui/framework/api/EvtSelectIndex.h"
#include "ui/framework/api/IUIControl.h"

#include <algorithm>
#include <memory>
#include <string>

namespace Ruvadi::UI::Controls
{

std::shared_ptr<Engine::Component> TopCharacterListUIControl::Clone() const
{
    auto copy = NewCopy<TopCharacterListUIControl>();
    if (copy == nullptr)
        return nullptr;
    // The subscription is not copied; a copy makes its own in FindComponents.
    CopyListTo(*copy);
    copy->_maxItemsInView = _maxItemsInView;
    return copy;
}

const Core::LogGroup& TopCharacterListUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Trace);
    return s_log;
}

void TopCharacterListUIControl::FindComponents()
{
    // Dropping the earlier subscription first keeps a repeated call from handling each event
    // twice. The handler holds the control weakly, so an event that comes after its destruction
    // does nothing.
    _chList.Dispose();
    const auto self = Engine::MakeWeakRef<Engine::Component>(this);
    _chList.Move(Core::StaticCh<Framework::EvtSelectIndex>::Subscribe(
        [self](const Framework::EvtSelectIndex& evt)
        {
            if (auto* live = static_cast<TopCharacterListUIControl*>(self.Get()))
                live->OnSelectIndex(evt);
        }));
}

void TopCharacterListUIControl::OnListData(const Record& record, bool /*fromRegister*/)
{
    if (!record._listEdited)
        return;
    BuildRowsIfEdited(record);
}

int TopCharacterListUIControl::RowsToBuild(const Record& record) const
{
    // With the default limit of 10, a count of 25 gives 10 rows, 4 gives 4 and -1 gives 0.
    return std::max(std::min(record._count, _maxItemsInView), 0);
}

void TopCharacterListUIControl::PrepareRow(Engine::GameObject& row, int index, const Record& record)
{
    if (auto* container = row.GetComponent<Controls::TopCharacterContainer>())
        container->Register(index, record._count == index + 1);
}

RowControlIdMaker TopCharacterListUIControl::RowIds(const Record& /*record*/)
{
    // The list id and prefix are captured by value, so the maker does not depend on this control
    // staying alive. List id "list", prefix "item", row 2 and control id "name" give
    // "list.item2.name".
    return [listId = Id(), prefix = SubControllerPrefix()](Framework::IUIControl& control, int row)
    {
        return listId + "." + prefix + std::to_string(row) + "." + control.Id();
    };
}

void TopCharacterListUIControl::OnSelectIndex(const Framework::EvtSelectIndex& evt)
{
    if (evt.Id != Id())
        return;
    // The size is made signed so that a negative index compares correctly: with 4 rows, 0 to 3
    // pass silently, while -1 and 4 are logged.
    const auto rows = static_cast<std::int64_t>(InstantiatedObjects().size());
    // An index among the items is the carousel's to act on; any other one, negative included, changes nothing.
    if (evt.IndexToSelect < 0 || evt.IndexToSelect >= rows)
        Log().Error("List with id: {0} was asked to select an index out range. Index: {1}", Id(), evt.IndexToSelect);
}

void TopCharacterListUIControl::OnDisable()
{
    DestroyRows(_instantiatedObjects, Log(), "Destroyed list object ");
    ScrollViewListUIControl::OnDisable();
}

void TopCharacterListUIControl::OnCleanup()
{
    _chList.Dispose();
    ScrollViewListUIControl::OnCleanup();
}

} // namespace Ruvadi::UI::Controls
