/*
 * Small lookups shared by the mission row, the hero slot and the details panel. Each turns missing
 * managers, records or templates into an empty value, a zero or a null, so the screens can draw
 * without the data. None of them keeps state apart from the log group.
 */
#include "progression/missions/AwayMissionReading.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "protocol/gmt/RewardBox.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "ui/screens/PopupUtils.h"

#include <algorithm>

namespace Ruvadi::Progression::Missions
{
namespace
{

// The log group is created on the first message and the same reference is used from then on.
const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.away_mission", Core::LogLevel::Warning);
    return s_log;
}

} // namespace

std::string SlotRequirement(const Protos::Gmt::AwayMissionProto& mission, int index)
{
    const auto& requirements = mission.RefCondCharacterRequirements;
    // The sign is tested before the cast, so only an index of zero or more is converted to the
    // unsigned size type.
    if (index < 0 || static_cast<std::size_t>(index) >= requirements.size())
        return {};
    return requirements[static_cast<std::size_t>(index)];
}

std::optional<std::string> MissionRewardImage(const Protos::Gmt::AwayMissionProto& mission)
{
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // Get: absent before the templates
    if (mission.RefRbRewards.empty() || templates == nullptr)
        return std::nullopt;
    const auto* box = templates->TryGet<Protos::Gmt::RewardBoxProto>(mission.RefRbRewards);
    if (box == nullptr || box->Items.empty())
        return std::nullopt;
    // Only the first item decides: a vault item further down the box is not looked for.
    const auto& first = box->Items.front();
    using Kind = Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase;
    // The outer kind is checked first and || stops there, so Item() is read only when the reward
    // really holds an item.
    if (first.RewardTypeCase() != Protos::Gmt::RewardBoxItemProto::RewardTypeOneofCase::Item ||
        first.Item().TypeCase() != Kind::PlayerVaultItem)
        return std::nullopt;
    return UI::Screens::PopupUtils::GetRewardImagePath(first.Item().PlayerVaultItem(), true);
}

int OwnedCharges()
{
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // Get: none before the login
    const auto* charges =
        inventory != nullptr ? inventory->Get<Protos::Inventory::PlayerVaultItem>(kChargeItemId) : nullptr;
    return charges != nullptr ? charges->Quantity : 0;
}

// The pointer leads into the template manager's data. Both callers copy the mission at once
// instead of keeping the pointer.
const Protos::Gmt::AwayMissionProto* FindAwayMission(std::string_view awayMissionId, std::string_view who)
{
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // Get: absent before the templates
    const auto* mission = templates != nullptr && !awayMissionId.empty()
                              ? templates->TryGet<Protos::Gmt::AwayMissionProto>(awayMissionId)
                              : nullptr;
    if (mission == nullptr)
        Log().Warning("{0}: the away mission \"{1}\" has no template; it is not shown", who, awayMissionId);
    return mission;
}

std::string PictureAddress(std::string_view poiImagePath)
{
    constexpr std::string_view kScheme = "https://";
    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text, would be
    // negative and fail the comparison with 0x20.
    const bool printable = std::all_of(poiImagePath.begin(), poiImagePath.end(),
                                       [](char c) { return static_cast<unsigned char>(c) > 0x20 && c != 0x7f; });
    // The size must exceed the scheme's 8 characters, so a bare scheme is refused. The comparison
    // is case-sensitive, so an upper-case scheme is refused too.
    if (poiImagePath.size() > kScheme.size() && poiImagePath.starts_with(kScheme) && printable)
        return std::string(poiImagePath);
    // An empty address simply means no picture and is not logged.
    if (!poiImagePath.empty())
        Log().Warning("an away mission picture address that is not plain HTTPS is not loaded");
    return {};
}

} // namespace Ruvadi::Progression::Missions
