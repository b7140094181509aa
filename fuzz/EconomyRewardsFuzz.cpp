// Feeds arbitrary templates to the reward lookup: the input is an upload of game-master templates (the server's
// data) after four control bytes (stars earned, encounter source kind, challenge level or difficulty, quantity).
// Every box, table and mapping the templates hold is looked up by id, every option kind asked, the reward boxes'
// items sorted as awards and as reward items, and each vault item's quantity split by stars. Each answer is a list
// or an error value: never a crash, a hang (a box that contains itself ends) or a split that does not add up.

#include "core/Singleton.h"
#include "economy/rewards/RewardHelper.h"
#include "fuzz/FuzzSupport.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/rules/GmtStore.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace
{

namespace Gmt = Ruvadi::Protos::Gmt;
using Ruvadi::Economy::Rewards::RewardHelper;
using Ruvadi::Fuzz::Require;
using Kind = Gmt::RuvadiGMTProto::MessageTypeOneofCase;

std::string NameOf(const std::string& templateId)
{
    const auto cut = templateId.find('_');
    return cut == std::string::npos ? templateId : templateId.substr(cut + 1);
}

void SplitAddsUp(const Ruvadi::Protos::Inventory::PlayerVaultItem& item, int stars,
                 const Ruvadi::Protos::Common::EncounterSource& source)
{
    const auto split = RewardHelper::GetEncounterStarRewardList(item, stars, source);
    if (!split)
        return;
    Require(!split->empty());
    std::int64_t sum = 0;
    for (const auto step : *split)
        sum += step;
    Require(sum == item.Quantity);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    const int stars = data[0] % 8;
    const int sourceKind = data[1] % 7;
    const int level = static_cast<std::int8_t>(data[2]);
    const int quantity = static_cast<std::int8_t>(data[3]) * 37;
    const auto upload = Gmt::UploadGameMasterTemplateRequest::ParseFrom(
        std::string_view(reinterpret_cast<const char*>(data + 4), size - 4));
    if (!upload)
        return 0;

    Ruvadi::State::Rules::GmtStore store;
    store.SetTemplates(upload->Template);
    const auto swap = Ruvadi::Core::Singleton<Ruvadi::State::IGmtManager>::Temp(store);

    Ruvadi::Protos::Common::EncounterSource source;
    if (sourceKind == 1)
        source.MutableSpawn().CrLevel = level;
    else if (sourceKind == 3)
        source.MutableCampaign().DifficultyIdx = level;
    else if (sourceKind == 2)
        source.MutableDaily();

    std::vector<Ruvadi::Protos::Rpc::AwardedItemProto> awards;
    std::vector<Gmt::RewardBoxItemProto> boxItems;
    for (const auto& envelope : upload->Template)
    {
        const std::string name = NameOf(envelope.TemplateId);
        const std::vector<std::string> key{name};
        Gmt::RewardOptionProto option;
        switch (envelope.MessageTypeCase())
        {
        case Kind::RewardBox:
            (void)RewardHelper::GetRewardBoxItemListFromRewardBoxId(name);
            (void)RewardHelper::GetSortedRewardItemProtosByPriority(envelope.RewardBox().Items);
            for (const auto& item : envelope.RewardBox().Items)
            {
                boxItems.push_back(item);
                if (item.RewardTypeCase() == Gmt::RewardBoxItemProto::RewardTypeOneofCase::Item)
                {
                    auto& award = awards.emplace_back();
                    award.Item = item.Item();
                }
            }
            break;
        case Kind::RewardTable:
            (void)RewardHelper::GetRewardBoxItemListFromRewardTableId(name);
            (void)RewardHelper::GetMainVaultItemRewardFromRewardTableId(name);
            break;
        case Kind::CrimeTypeToRewardMapping:
            option.SetRefCtrpCrimeTypeToRewardMappingId(name);
            for (const auto& entry : envelope.CrimeTypeToRewardMapping().Entries)
            {
                const std::vector<std::string> crime{entry.RefCtpCrimeType};
                (void)RewardHelper::GetRewardsFromRewardOption(option, crime);
            }
            (void)RewardHelper::GetRewardsFromRewardOption(option, {});
            break;
        case Kind::GearCategoryToRewardMapping:
            option.SetRefGcrpGearCategoryToRewardMappingId(name);
            for (const auto& entry : envelope.GearCategoryToRewardMapping().Entries)
            {
                const std::vector<std::string> gear{entry.RefGcpGearCategory};
                (void)RewardHelper::GetRewardsFromRewardOption(option, gear);
            }
            break;
        case Kind::VaultItem:
        {
            Ruvadi::Protos::Inventory::PlayerVaultItem item;
            item.RefViId = name;
            item.Quantity = quantity;
            SplitAddsUp(item, stars, source);
            break;
        }
        default:
            break;
        }
    }
    // A flattened list holds reward records only: every nested box was expanded (or the whole lookup failed).
    if (const auto flat = RewardHelper::FlattenNestedBoxList(boxItems))
        for (const auto& item : *flat)
            Require(item.RewardTypeCase() == Gmt::RewardBoxItemProto::RewardTypeOneofCase::Item);
    (void)RewardHelper::GetSortedAwardedItemProtosByPriority(awards);
    (void)RewardHelper::ShouldHaveMainReward(awards);
    return 0;
}
