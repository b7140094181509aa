#pragma once
// The reward preview rows of an activity's screen: one shared reward row per item, ids "{prefix}{index}" from 0,
// handed to the screen's list, and disposed when replaced or dropped. Without the shared screen parts no row is
// made (logged once per fill). Main thread only.
//
//     m_rows.Fill(*_rewardPreviewList, "qg_list_reward_preview.sub_", kId, items);

#include "ui/screens/api/ISharedScreenParts.h"

#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Protos::Inventory
{
class RuvadiInventoryItemProto;
}

namespace Ruvadi::UI::Framework
{
class IListElement;
}

namespace Ruvadi::Activities
{

class RewardPreviewRows
{
public:
    RewardPreviewRows() = default;
    RewardPreviewRows(const RewardPreviewRows&) = delete;
    RewardPreviewRows& operator=(const RewardPreviewRows&) = delete;
    ~RewardPreviewRows() { Clear(); }

    // Disposes the rows held, then makes one per item (null: a row without an item) and sets them as the list's data.
    void Fill(UI::Framework::IListElement& list, std::string_view idPrefix, const std::string& parentControllerId,
              const std::vector<const Protos::Inventory::RuvadiInventoryItemProto*>& items);
    // Disposes the rows held.
    void Clear();
    // Starts each row's show animation, in row order.
    void PlayShowAnimations() const;

    [[nodiscard]] const std::vector<UI::Screens::RewardListRow>& Rows() const { return m_rows; }

private:
    std::vector<UI::Screens::RewardListRow> m_rows;
};

} // namespace Ruvadi::Activities
