/*
 * Turns reward data into image ids and splits display names into two lines. The three image
 * overloads form a chain: the inventory item picks its case, a vault item hands on its template
 * id, and the string overload decides by substring. Nothing is kept between calls apart from the
 * log group, which is created on first use.
 */
#include "ui/screens/PopupUtils.h"

#include "core/LogGroup.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"

#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.popup_util", Core::LogLevel::Error);
    return s_log;
}

// The white space of the name splitter's "\s".
bool IsSpace(char c)
{
    // A fixed ASCII set: unlike std::isspace it ignores the locale and takes the negative char
    // values of UTF-8 bytes without undefined behaviour.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string Join(const std::vector<std::string_view>& parts, std::size_t from, std::size_t to)
{
    std::string joined;
    for (std::size_t i = from; i < to; ++i)
    {
        if (i > from)
            joined += ' ';
        joined += parts[i];
    }
    return joined;
}

} // namespace

std::string PopupUtils::GetRewardImagePath(const Protos::Inventory::PlayerVaultItem& vaultItem, bool /*incidentReward*/)
{
    return GetRewardImagePath(vaultItem.RefViId);
}

std::string PopupUtils::GetRewardImagePath(std::string_view vaultItemRefId)
{
    if (vaultItemRefId.find(SHARD_REWARD_ID) != std::string_view::npos)
    {
        // Copies the id without its "Shard_" marks, wherever they stand: "Shard_HERO_X" skips six
        // characters and leaves "HERO_X". Near the end substr yields fewer characters, which
        // cannot match, so the tail is copied one by one.
        std::string hero;
        for (std::size_t at = 0; at < vaultItemRefId.size();)
        {
            if (vaultItemRefId.substr(at, SHARD_REWARD_ID.size()) == SHARD_REWARD_ID)
            {
                at += SHARD_REWARD_ID.size();
                continue;
            }
            hero += vaultItemRefId[at++];
        }
        return Framework::UIAssetLoadHelper::GetPortraitId(hero);
    }
    if (vaultItemRefId.find(XP_REWARD_ID) != std::string_view::npos)
        return std::string(XP_ID);
    if (vaultItemRefId.find(CHARGE_REWARD_ID) != std::string_view::npos)
        return std::string(CHARGE_ID);
    return Framework::UIAssetLoadHelper::GetVaultItemIconId(vaultItemRefId);
}

std::string PopupUtils::GetRewardImagePath(const Protos::Inventory::RuvadiInventoryItemProto& item)
{
    using Case = Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase;
    switch (item.TypeCase())
    {
    case Case::PlayerVaultItem:
        return GetRewardImagePath(item.PlayerVaultItem());
    case Case::CharacterRankExperience:
        return std::string(KUDOS_ID);
    case Case::LocalMapEntity:
        return {};
    default:
        Log().Error("Trying to display an item that isn't handled");
        return {};
    }
}

std::array<std::string, 2> PopupUtils::GetTopAndBottomNames(std::string_view name)
{
    // As a regular-expression split: a leading or trailing run gives an empty part at that end.
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    for (std::size_t at = 0; at < name.size();)
    {
        if (!IsSpace(name[at]))
        {
            ++at;
            continue;
        }
        parts.push_back(name.substr(begin, at - begin));
        while (at < name.size() && IsSpace(name[at]))
            ++at;
        begin = at;
    }
    // The rest after the last run is added even when empty, so there is always at least one part
    // and front() below is valid for an empty name.
    parts.push_back(name.substr(begin));
    if (parts.size() == 1)
        return {std::string(parts.front()), std::string()};
    // Three parts give 3 / 2 = 1 on top and two below. "Doctor Of " also has three, the last one
    // empty, so the bottom line is "Of " with its blank kept.
    const std::size_t top = parts.size() / 2;
    return {Join(parts, 0, top), Join(parts, top, parts.size())};
}

} // namespace Ruvadi::UI::Screens
