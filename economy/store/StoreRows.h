#pragma once
// What the slot store's views share: the UI manager's colours (none in a run without screens: the views keep their
// colours), a button element under a controller, and the rows of a list refreshed in place by position. Main thread.
//
//     SyncRows(m_slots, record.Slots.size(), [&](auto& row, std::size_t i) { row.Update(record.Slots[i]); },
//              [&](std::size_t i) { return std::make_shared<Slot>(...); }, *m_list);

#include "core/Singleton.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ElementBase.h"
#include "ui/framework/elements/ListElement.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Economy::Store
{

[[nodiscard]] inline const UI::Framework::ColorConfig* StoreColors()
{
    const auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // Get: a run without screens
    return ui != nullptr ? ui->ColorConfig() : nullptr;
}

[[nodiscard]] inline std::shared_ptr<UI::Framework::ButtonElement>
MakeStoreButton(std::string id, const std::string& controllerId, std::function<void()> onClick)
{
    return UI::Framework::MakeElement<UI::Framework::ButtonElement>(std::move(id), controllerId, std::string(),
                                                                    std::string(), std::move(onClick),
                                                                    UI::Framework::TextReferenceList());
}

// Rows reused by position: update(row, i) for the rows kept, make(i) appended for new positions, the surplus disposed
// from the end; the list is handed the rows only when one was made or dropped.
template <class Row, class Update, class Make>
void SyncRows(std::vector<std::shared_ptr<Row>>& rows, std::size_t count, const Update& update, const Make& make,
              UI::Framework::ListElement& list)
{
    bool changed = false;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i < rows.size())
        {
            update(*rows[i], i);
            continue;
        }
        rows.push_back(make(i));
        changed = true;
    }
    while (rows.size() > count)
    {
        rows.back()->Dispose();
        rows.pop_back();
        changed = true;
    }
    if (changed)
        list.SetListData(
            std::make_shared<std::vector<std::shared_ptr<UI::Framework::ISubController>>>(rows.begin(), rows.end()));
}

} // namespace Ruvadi::Economy::Store
