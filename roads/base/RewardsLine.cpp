#include "roads/base/RewardsLine.h"

#include "core/Singleton.h"
#include "protocol/core/CharacterRankExperience.msg.h"
#include "protocol/inventory/PlayerCharacter.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/IRosterManager.h"
#include "ui/framework/UILocsHelpers.h"
#include "ui/framework/api/ITextManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Kind = Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase;

// The resolved text of a name key; where the tables have none (or there are no tables), the key without its last
// part, the field, so the item is still named by its table and id.
std::string ResolvedName(const std::string& key)
{
    std::string text;
    if (const auto* texts = Core::Singleton<UI::Framework::ITextManager>::Get(); // Get: a run without the texts
        texts != nullptr && texts->TryResolveString(key, text) && !text.empty())
        return text;
    const auto dot = key.rfind('.');
    return dot == std::string::npos || dot == 0 ? key : key.substr(0, dot);
}

// The hero's name as the roster gives it (the screens' text); a run without the roster, or a hero it does not
// know, names the hero by its id.
std::string HeroName(const std::string& id)
{
    const auto* roster = Core::Singleton<State::IRosterManager>::Get(); // Get: a run without the roster
    const auto name = roster != nullptr ? roster->GetCharacterName(id) : std::nullopt;
    return name && !name->empty() ? *name : id;
}

std::int64_t CountOf(const Protos::Inventory::RuvadiInventoryItemProto& item)
{
    switch (item.TypeCase())
    {
    case Kind::PlayerVaultItem:
        return item.PlayerVaultItem().Quantity;
    case Kind::PlayerVault:
        return item.PlayerVault().ExpandedSlots;
    case Kind::CharacterRankExperience:
        return item.CharacterRankExperience().RankExperience;
    default:
        return 1;
    }
}

struct Entry
{
    Kind What;
    std::string Name;
    std::int64_t Count;
};

void Add(std::vector<Entry>& entries, const Protos::Rpc::AwardedItemProto& award)
{
    const auto& item = award.Item.Get();
    std::string name = RewardsLine::ItemName(item);
    const std::int64_t count = CountOf(item);
    for (auto& entry : entries)
        if (entry.What == item.TypeCase() && entry.Name == name)
        {
            entry.Count += count;
            return;
        }
    entries.push_back({item.TypeCase(), std::move(name), count});
}

std::string LineOf(const std::vector<Entry>& entries)
{
    std::string line = "rewards: ";
    if (entries.empty())
        return line + "none";
    for (std::size_t i = 0; i < entries.size(); ++i)
        line += (i > 0 ? ", " : "") + entries[i].Name + " x" + std::to_string(entries[i].Count);
    return line;
}

} // namespace

std::string RewardsLine::ItemName(const Protos::Inventory::RuvadiInventoryItemProto& item)
{
    switch (item.TypeCase())
    {
    case Kind::PlayerVaultItem:
    case Kind::PlayerVault:
    case Kind::PlayerEquipable:
    case Kind::RiftRescueShotItem:
    case Kind::PlayerAvatarCollectable:
        return ResolvedName(UI::Framework::UILocsHelpers::GetNameLocsKey(&item));
    case Kind::CharacterRankExperience:
        return HeroName(item.CharacterRankExperience().RefCiCharacterId) + " " +
               std::string(UI::Framework::UILocsHelpers::KUDOS_STRING);
    case Kind::PlayerCharacter:
        return HeroName(item.PlayerCharacter().RefCiCharacterInfo);
    default:
        return Protocol::EnumNameOrNumber(item.TypeCase());
    }
}

std::string RewardsLine::Of(std::span<const Protos::Rpc::AwardedItemProto> items)
{
    std::vector<Entry> entries;
    for (const auto& award : items)
        Add(entries, award);
    return LineOf(entries);
}

std::string RewardsLine::Of(std::span<const Protos::Rpc::RewardBoxResultsProto> boxes)
{
    std::vector<Entry> entries;
    for (const auto& box : boxes)
        for (const auto& award : box.Reward)
            Add(entries, award);
    return LineOf(entries);
}

} // namespace Ruvadi::App
