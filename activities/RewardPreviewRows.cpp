/*
 * Turns inventory items into reward rows, keeps them and hands their controllers to a list
 * element. Fill replaces the whole set, and PlayShowAnimations then works on whatever the last
 * Fill left in m_rows.
 */
#include "activities/RewardPreviewRows.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "ui/framework/elements/ListElement.h"

#include <memory>
#include <optional>
#include <utility>

namespace Ruvadi::Activities
{

namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.activity_reward_preview", Core::LogLevel::Error);
    return s_log;
}

} // namespace

void RewardPreviewRows::Fill(UI::Framework::IListElement& list, std::string_view idPrefix,
                             const std::string& parentControllerId,
                             const std::vector<const Protos::Inventory::RuvadiInventoryItemProto*>& items)
{
    Clear();
    // Get: none in a boot without the shared screens (a sample): no reward picture or row
    const auto* parts = Core::Singleton<UI::Screens::ISharedScreenParts>::Get();
    if (parts == nullptr && !items.empty())
        Log().Error("No shared screen parts: the {0} rewards of {1} are not listed", items.size(), parentControllerId);
    auto rows = std::make_shared<std::vector<std::shared_ptr<UI::Framework::ISubController>>>();
    if (parts != nullptr)
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            std::optional<Protos::Inventory::RuvadiInventoryItemProto> item;
            // The item is copied so the row gets its own; a null pointer leaves the optional
            // empty, and its index is still used up.
            if (items[i] != nullptr)
                item = *items[i];
            auto row = parts->MakeRewardListRow(std::string(idPrefix) + std::to_string(i), parentControllerId,
                                                std::move(item));
            // The list gets only results that have a controller, while m_rows keeps every result
            // for its animation, so the list may be shorter than m_rows.
            if (row.Row != nullptr)
                rows->push_back(row.Row);
            m_rows.push_back(std::move(row));
        }
    // Reached without shared parts too: the list then gets an empty set in place of the rows that
    // Clear disposed.
    list.SetListData(std::move(rows));
}

void RewardPreviewRows::Clear()
{
    for (const auto& row : m_rows)
        if (row.Row != nullptr)
            row.Row->Dispose();
    m_rows.clear();
}

void RewardPreviewRows::PlayShowAnimations() const
{
    for (const auto& row : m_rows)
        if (row.PlayShowAnimation)
            row.PlayShowAnimation();
}

} // namespace Ruvadi::Activities
