/*
 * Turns reward references into flat lists of box items, sorts reward records by priority, and
 * splits a vault item's quantity into the parts earned by stars. A reward option leads to a box, a
 * table or a mapping; a mapping entry leads on to a box or a table, and the box reached is
 * expanded by Flatten. Sorting reads one key per record through KeyOf and compares keys with
 * Before. The functions keep no reward data between calls and fetch the template manager anew. In
 * the list look-ups an empty or unknown id gives an empty list, while an absent template manager
 * or a box that cannot be expanded gives an error.
 */
#include "economy/rewards/RewardHelper.h"

#include "core/Format.h"
#include "core/Singleton.h"
#include "economy/api/IRewardHelper.h"
#include "protocol/gmt/CrimeTypeToReward.msg.h"
#include "protocol/gmt/GearCategoryToReward.msg.h"
#include "protocol/gmt/RewardBox.msg.h"
#include "protocol/gmt/RewardScaling.msg.h"
#include "protocol/gmt/RewardTable.msg.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "protocol/heroes/VaultItemClass.msg.h"
#include "state/api/IGmtManager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <utility>

namespace Ruvadi::Economy::Rewards
{
namespace
{

namespace Gmt = Protos::Gmt;
using Core::ErrorCode;
using Kind = Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase;
using BoxItems = RewardHelper::BoxItems;

template <class T> Core::Result<T> Fail(ErrorCode code, std::string message)
{
    return Core::Result<T>::Fail(code, std::move(message));
}

// A successful result never holds null, so callers test the result once and then dereference the
// pointer inside it.
Core::Result<const State::IGmtManager*> Templates()
{
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // absent before the templates are up
    if (templates == nullptr)
        return Fail<const State::IGmtManager*>(ErrorCode::NotFound, "no template manager is installed");
    return templates;
}

// Expands items into out, depth first. path holds the boxes being expanded, outermost first: a nested box already on
// it reaches itself. The same box reached twice side by side is no cycle and gives its items twice.
std::optional<Core::Error> Flatten(const State::IGmtManager& templates, std::span<const Gmt::RewardBoxItemProto> items,
                                   std::vector<std::string>& path, BoxItems& out)
{
    using Entry = Gmt::RewardBoxItemProto::RewardTypeOneofCase;
    // Order is kept: if box A holds x, nested box B and y, and B holds z, out receives x, z, y. On
    // an error out may already hold some items; the callers drop it and return the error alone.
    for (const auto& item : items)
    {
        if (item.RewardTypeCase() == Entry::Item)
        {
            out.push_back(item);
            continue;
        }
        // An entry that is neither an item nor a nested box adds nothing.
        if (item.RewardTypeCase() != Entry::NestedBox)
            continue;
        const std::string& boxId = item.NestedBox().RefRbBoxId;
        // Tested before the depth, so a loop is reported as a loop. With A holding B and B holding
        // A, the path is [A, B] when A comes up again, and the expansion stops there.
        if (std::find(path.begin(), path.end(), boxId) != path.end())
            return Core::Error{ErrorCode::InvalidInput, Core::Format("reward box '{0}' contains itself", boxId)};
        // The limit counts the boxes on the path, including the outermost one when FlattenBox put
        // it there. It bounds the recursion even where no box repeats.
        if (static_cast<int>(path.size()) >= RewardHelper::kMaxNestedBoxDepth)
            return Core::Error{ErrorCode::InvalidInput,
                               Core::Format("reward box '{0}' is nested more than {1} boxes deep", boxId,
                                            RewardHelper::kMaxNestedBoxDepth)};
        // Two outcomes are kept apart: a look-up that fails passes its own error on, while one
        // that succeeds with null becomes NotFound.
        auto box = templates.Find<Gmt::RewardBoxProto>(boxId);
        if (!box)
            return box.Error();
        if (*box == nullptr)
            return Core::Error{ErrorCode::NotFound,
                               Core::Format("No {0} entry named '{1}' found", "RewardBoxProto", boxId)};
        path.push_back(boxId);
        auto failed = Flatten(templates, (*box)->Items, path, out);
        // Popped before the result is tested, so the path is back to its earlier content on
        // success and failure alike. That is what lets a sibling entry name the same box again.
        path.pop_back();
        if (failed)
            return failed;
    }
    return std::nullopt;
}

// A box's items flattened, with the box itself on the path.
Core::Result<BoxItems> FlattenBox(const State::IGmtManager& templates, std::string_view boxId,
                                  const Gmt::RewardBoxProto& box)
{
    BoxItems out;
    // Starting with the box's own id catches a box that directly nests itself at its first nested
    // entry.
    std::vector<std::string> path{std::string(boxId)};
    if (auto failed = Flatten(templates, box.Items, path, out))
        return std::move(*failed);
    return out;
}

// The sort key of one record: kind priority (higher first), then, for a vault item, its class priority (lower first;
// no class: equal to every other vault item, which a key of its own cannot express, so the class is absent).
struct SortKey
{
    // Zero is also the priority of a missing record, which therefore sorts among the other kinds,
    // after characters and vault items.
    int KindPriority = 0;
    std::optional<std::int32_t> ClassPriority;
};

// Reads what the order needs from one record. A vault item without a template fails the whole
// sort, whereas a missing class merely leaves ClassPriority absent.
Core::Result<SortKey> KeyOf(const State::IGmtManager& templates,
                            const Protos::Inventory::RuvadiInventoryItemProto* record)
{
    SortKey key;
    if (record == nullptr)
        return key;
    key.KindPriority = RewardHelper::GetItemTypePriority(*record);
    if (record->TypeCase() != Kind::PlayerVaultItem)
        return key;
    const std::string& itemId = record->PlayerVaultItem().RefViId;
    auto item = templates.Find<Gmt::VaultItemProto>(itemId);
    if (!item)
        return item.Error();
    if (*item == nullptr)
        return Fail<SortKey>(ErrorCode::NotFound,
                             Core::Format("No {0} entry named '{1}' found", "VaultItemProto", itemId));
    // TryGet is enough here because an absent class is an accepted case that Before knows how to
    // place.
    if (const auto* itemClass = templates.TryGet<Gmt::VaultItemClassProto>((*item)->RefVicClass))
        key.ClassPriority = itemClass->Priority;
    return key;
}

// The one order on records. Two vault items compare by class only when both classes exist; a missing class makes
// them equal, so "before" must not be transitive through such an item: vault items without a class form one group
// that sorts after the ranked ones of the same kind, which keeps the order strict and weak and leaves every pair of
// ranked items as the class priorities say.
bool Before(const SortKey& a, const SortKey& b)
{
    if (a.KindPriority != b.KindPriority)
        return a.KindPriority > b.KindPriority;
    // The 1 is the value GetItemTypePriority gives to vault items, so the two must change
    // together. Records of other kinds with equal priority count as equal.
    if (a.KindPriority != 1)
        return false;
    // Exactly one of the two has a class, and that one goes first. A character, vault items of
    // class priority 1 and 5, a vault item without a class and a record of another kind sort in
    // just that order.
    if (a.ClassPriority.has_value() != b.ClassPriority.has_value())
        return a.ClassPriority.has_value();
    return a.ClassPriority.has_value() && *a.ClassPriority < *b.ClassPriority;
}

// Sorts values by the keys read once for each before sorting.
template <class T, class RecordOf>
std::optional<Core::Error> SortByPriority(const State::IGmtManager& templates, std::vector<T>& values,
                                          RecordOf recordOf)
{
    // Each key carries the index of its value, so the values themselves stay in place during the
    // sort.
    std::vector<std::pair<SortKey, std::size_t>> keys;
    keys.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        // The keys are all read before a value is moved, so an error returns with the caller's
        // vector unchanged.
        auto key = KeyOf(templates, recordOf(values[i]));
        if (!key)
            return key.Error();
        keys.emplace_back(*key, i);
    }
    // The sort is stable: records with equal keys keep the order they came in.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return Before(a.first, b.first); });
    std::vector<T> sorted;
    sorted.reserve(values.size());
    // Each index occurs once, so each value is moved from once. If the sorted keys carry the
    // indices 2, 0, 1, the result is the third value, then the first, then the second.
    for (const auto& key : keys)
        sorted.push_back(std::move(values[key.second]));
    values = std::move(sorted);
    return std::nullopt;
}

// The pointer refers into the award itself and is used only while its key is read, before
// SortByPriority moves the values.
const Protos::Inventory::RuvadiInventoryItemProto* RecordOfAward(const Protos::Rpc::AwardedItemProto& award)
{
    return award.Item ? &*award.Item : nullptr;
}

// A nested box has no record of its own and would get the lowest key, which is why the lists are
// flattened before they are sorted.
const Protos::Inventory::RuvadiInventoryItemProto* RecordOfBoxItem(const Gmt::RewardBoxItemProto& item)
{
    return item.RewardTypeCase() == Gmt::RewardBoxItemProto::RewardTypeOneofCase::Item ? &item.Item() : nullptr;
}

// The two mappings are one procedure on two template kinds.
struct MappingTexts
{
    // These texts appear only in the warnings; the look-up does not depend on them.
    std::string_view Operation;
    std::string_view MappingIdName;
    std::string_view KeyName;
    std::string_view TemplateName;
};

// Finds the entry for key in one mapping and follows its reward to a box or a table. TMapping
// selects the template kind, and keyOf returns the text of an entry that is compared with key.
template <class TMapping, class TKeyOf>
Core::Result<BoxItems> MappingLookup(std::string_view mappingId, std::string_view key, const MappingTexts& texts,
                                     TKeyOf keyOf)
{
    const auto& log = RewardHelper::LogGroup();
    if (mappingId.empty())
    {
        log.Warning("[{0}] Can't get reward box item list. {1} value is null or empty", texts.Operation,
                    texts.MappingIdName);
        return BoxItems{};
    }
    // An empty key is refused here; otherwise it would match an entry whose own key is empty.
    if (key.empty())
    {
        log.Warning("[{0}] Can't get reward box item list. {1} value is null or empty", texts.Operation, texts.KeyName);
        return BoxItems{};
    }
    auto templates = Templates();
    if (!templates)
        return templates.Error();
    const auto* mapping = (*templates)->TryGet<TMapping>(mappingId);
    if (mapping == nullptr)
    {
        log.Warning("[{0}] Can't get reward box item list. {1} from ID: {2} return null", texts.Operation,
                    texts.TemplateName, mappingId);
        return BoxItems{};
    }
    for (const auto& entry : mapping->Entries)
    {
        // The first entry with the key decides. If it names neither a table nor a box, the answer
        // is an empty list and later entries with the same key are not tried.
        if (keyOf(entry) != key)
            continue;
        using Case = typename std::decay_t<decltype(entry)>::RewardTypeOneofCase;
        switch (entry.RewardTypeCase())
        {
        case Case::RefRtRewardTableId:
            return RewardHelper::GetRewardBoxItemListFromRewardTableId(entry.RefRtRewardTableId());
        case Case::RefRbRewardBoxId:
            return RewardHelper::GetRewardBoxItemListFromRewardBoxId(entry.RefRbRewardBoxId());
        default:
            return BoxItems{};
        }
    }
    // A key that the mapping does not list gives an empty list without a warning.
    return BoxItems{};
}

// The lookup of the folders before the economy: this helper's answers.
class InstalledRewardHelper final : public Economy::IRewardHelper
{
public:
    Core::Result<std::vector<Protos::Rpc::AwardedItemProto>*>
    GetSortedAwardedItemProtosByPriority(std::vector<Protos::Rpc::AwardedItemProto>& awards) const override
    {
        return RewardHelper::GetSortedAwardedItemProtosByPriority(awards);
    }
    Core::Result<BoxItems> GetRewardsFromRewardOption(const Gmt::RewardOptionProto& option,
                                                      std::span<const std::string> additionalData) const override
    {
        return RewardHelper::GetRewardsFromRewardOption(option, additionalData);
    }
    Core::Result<std::vector<std::int32_t>>
    GetEncounterStarRewardList(const Protos::Inventory::PlayerVaultItem& vaultItem, int starsEarned,
                               const Protos::Common::EncounterSource& encounterSource) const override
    {
        return RewardHelper::GetEncounterStarRewardList(vaultItem, starsEarned, encounterSource);
    }
    Core::Result<BoxItems> FlattenNestedBoxList(std::span<const Gmt::RewardBoxItemProto> items) const override
    {
        return RewardHelper::FlattenNestedBoxList(items);
    }
};

} // namespace

// Installs a forwarder without state, so a call through IRewardHelper and a direct call to the
// static functions give the same results.
void RewardHelper::Create()
{
    Core::Singleton<Economy::IRewardHelper>::Set(std::make_shared<InstalledRewardHelper>());
}

const Core::LogGroup& RewardHelper::LogGroup()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("helpers.reward", Core::LogLevel::Error);
    return s_log;
}

// A higher number sorts earlier. Before relies on vault items having 1, and a new kind given that
// number would be compared by class as well.
int RewardHelper::GetItemTypePriority(const Protos::Inventory::RuvadiInventoryItemProto& item)
{
    switch (item.TypeCase())
    {
    case Kind::PlayerCharacter:
        return 2;
    case Kind::PlayerVaultItem:
        return 1;
    default:
        return 0;
    }
}

// Sorts the caller's vector in place and returns its address, so the result is valid only as long
// as that vector. On an error the vector keeps its incoming order.
Core::Result<std::vector<Protos::Rpc::AwardedItemProto>*>
RewardHelper::GetSortedAwardedItemProtosByPriority(std::vector<Protos::Rpc::AwardedItemProto>& listToSort)
{
    auto templates = Templates();
    if (!templates)
        return templates.Error();
    if (auto failed = SortByPriority(**templates, listToSort, RecordOfAward))
        return std::move(*failed);
    return &listToSort;
}

// Works on a flattened copy and leaves the input as it is. The result can be longer than the
// input, since each nested box is replaced by its items.
Core::Result<BoxItems>
RewardHelper::GetSortedRewardItemProtosByPriority(std::span<const Gmt::RewardBoxItemProto> listToSort)
{
    auto flat = FlattenNestedBoxList(listToSort);
    if (!flat)
        return flat;
    auto templates = Templates();
    if (!templates)
        return templates.Error();
    if (auto failed = SortByPriority(**templates, *flat, RecordOfBoxItem))
        return std::move(*failed);
    return flat;
}

Core::Result<BoxItems> RewardHelper::FlattenNestedBoxList(std::span<const Gmt::RewardBoxItemProto> items)
{
    auto templates = Templates();
    if (!templates)
        return templates.Error();
    BoxItems out;
    // The path starts empty because a loose list is no box itself; the depth is counted from the
    // first nested box.
    std::vector<std::string> path;
    if (auto failed = Flatten(**templates, items, path, out))
        return std::move(*failed);
    return out;
}

// Splits the quantity, taken as the total with the stars already counted in, into a base part
// followed by the parts the stars added. The parts add up to the quantity again, because each step
// records exactly what the division took away and the remainder is appended last.
Core::Result<std::vector<std::int32_t>>
RewardHelper::GetEncounterStarRewardList(const Protos::Inventory::PlayerVaultItem& vaultItem, int starsEarned,
                                         const Protos::Common::EncounterSource& encounterSource)
{
    using Source = Protos::Common::EncounterSource::SourceTypeOneofCase;
    using Result = Core::Result<std::vector<std::int32_t>>;
    const std::int32_t quantity = vaultItem.Quantity;
    // The answer wherever no scaling applies: one part holding the whole quantity.
    const std::vector<std::int32_t> unscaled{quantity};

    // The kind of encounter picks the scaling template; a source that is neither campaign nor
    // spawn has none and is an error.
    std::string_view scalingId;
    if (encounterSource.SourceTypeCase() == Source::Campaign)
        scalingId = CampaignRewardScalingId;
    else if (encounterSource.SourceTypeCase() == Source::Spawn)
        scalingId = SpawnRewardScalingId;
    else
        return Fail<std::vector<std::int32_t>>(ErrorCode::InvalidInput,
                                               Core::Format("no star scaling for an encounter source of kind {0}",
                                                            static_cast<int>(encounterSource.SourceTypeCase())));

    auto templates = Templates();
    if (!templates)
        return templates.Error();
    const auto* scaling = (*templates)->TryGet<Gmt::RewardScalingProto>(scalingId);
    if (scaling == nullptr)
        return unscaled; // a run whose templates scale nothing shows the quantity as it is

    const auto* item = (*templates)->TryGet<Gmt::VaultItemProto>(vaultItem.RefViId);
    // Scaling applies only to vault items whose class the template lists; an item without a
    // template is left unscaled.
    const bool scaled =
        item != nullptr && std::find(scaling->RefVicRewardsToScale.begin(), scaling->RefVicRewardsToScale.end(),
                                     item->RefVicClass) != scaling->RefVicRewardsToScale.end();
    if (!scaled)
        return unscaled;

    using Feature = Gmt::RewardScalingProto::FeatureTypeOneofCase;
    // Stays 0 when no difficulty matches or the challenge level is below 1. The offset is then
    // zero too, and the star scalars act by themselves.
    float multiplier = 0.0F;
    const std::vector<float>* starScalars = nullptr;
    if (encounterSource.SourceTypeCase() == Source::Campaign)
    {
        // The accessor below fits only this feature, so a template that carries another one scales
        // nothing.
        if (scaling->FeatureTypeCase() != Feature::CampaignRewardScaling)
            return unscaled;
        const auto& campaign = scaling->CampaignRewardScaling();
        const auto difficulty = encounterSource.Campaign().DifficultyIdx;
        // The first entry for the difficulty is used and later duplicates are ignored.
        for (const auto& data : campaign.DifficultyData)
            if (static_cast<std::int32_t>(data.Difficulty) == difficulty)
            {
                multiplier = data.RewardMultiplier;
                break;
            }
        starScalars = &campaign.StarRewardScalar;
    }
    else
    {
        if (scaling->FeatureTypeCase() != Feature::SpawnRewardScaling)
            return unscaled;
        const auto& spawn = scaling->SpawnRewardScaling();
        const auto crLevel = encounterSource.Spawn().CrLevel;
        if (crLevel >= 1)
        {
            // Levels count from 1 and the list from 0: with three multipliers, level 3 reads index
            // 2 and level 4 is an error.
            if (static_cast<std::size_t>(crLevel) > spawn.CrRewardScalar.size())
                return Fail<std::vector<std::int32_t>>(
                    ErrorCode::InvalidInput, Core::Format("challenge level {0} is beyond the {1} multipliers of {2}",
                                                          crLevel, spawn.CrRewardScalar.size(), scalingId));
            multiplier = spawn.CrRewardScalar[static_cast<std::size_t>(crLevel - 1)];
        }
        starScalars = &spawn.StarRewardScalar;
    }
    // Comes after the level check, so a level out of range is an error even without stars. It also
    // keeps a negative count from turning into a huge unsigned number in the next test.
    if (starsEarned <= 0)
        return unscaled;
    if (static_cast<std::size_t>(starsEarned) > starScalars->size())
        return Fail<std::vector<std::int32_t>>(
            ErrorCode::InvalidInput,
            Core::Format("{0} stars earned but {1} has {2} star scalars", starsEarned, scalingId, starScalars->size()));

    // The offset is kept as the templates' authors wrote it: a multiplier m below 1 gives -m, not m - 1.
    const float offset = multiplier >= 1.0F ? multiplier - 1.0F : -multiplier;
    // With multiplier 1 the offset is 0. For scalars 1, 1.5 and 2, three stars and a quantity of
    // 120, the loop computes 120 / 2 = 60 (step 60), 60 / 1.5 = 40 (step 20) and 40 / 1 = 40 (no
    // step). Appending 40 and reversing gives 40, 20, 60, which add up to 120.
    std::vector<std::int32_t> steps;
    std::int32_t current = quantity;
    // Runs from the highest star down, since each division undoes the last scaling still contained
    // in current.
    for (int star = starsEarned - 1; star >= 0; --star)
    {
        const float denominator = offset + (*starScalars)[static_cast<std::size_t>(star)];
        // Written as a negated comparison so that a NaN is caught along with zero and negative
        // values. The steps gathered so far are discarded.
        if (!(denominator > 0.0F))
        {
            LogGroup().Warning("[GetEncounterStarRewardList] star scalar {0} plus offset {1} of {2} is not above 0; "
                               "the quantity is shown unscaled",
                               star, offset, scalingId);
            return unscaled;
        }
        const float quotient = static_cast<float>(current) / denominator;
        // Truncation toward zero into 32 bits; a quotient that does not fit (a denominator near 0) is no split.
        constexpr float kLimit = 2147483648.0F;
        // Must come before the cast, because converting a float outside the integer's range is
        // undefined. The upper limit 2147483648 is itself excluded, while its negative still fits.
        if (!std::isfinite(quotient) || quotient >= kLimit || quotient < -kLimit)
            return Fail<std::vector<std::int32_t>>(
                ErrorCode::InvalidInput,
                Core::Format("star scalar {0} of {1} splits {2} beyond 32 bits", star, scalingId, quantity));
        const auto next = static_cast<std::int32_t>(quotient);
        // A star that changes nothing adds no part, so the number of parts does not tell the
        // number of stars.
        if (next != current)
            steps.push_back(static_cast<std::int32_t>(static_cast<std::int64_t>(current) - next));
        current = next;
    }
    steps.push_back(current);
    // The steps were gathered from the highest star down; reversed, the base comes first and the
    // highest star's part last.
    std::reverse(steps.begin(), steps.end());
    return Result(std::move(steps));
}

// Gathers the boxes of the table's entries whatever their success level, sorts the items together
// and returns a copy of the best vault item. The result is empty both when something fails and
// when no vault item is among them.
std::optional<Protos::Inventory::PlayerVaultItem>
RewardHelper::GetMainVaultItemRewardFromRewardTableId(std::string_view rewardTableId)
{
    auto templates = Templates();
    if (!templates)
        return std::nullopt;
    const auto* table = (*templates)->TryGet<Gmt::RewardTableProto>(rewardTableId);
    if (table == nullptr)
    {
        LogGroup().Error("GetMainVaultItemRewardFromRewardTableId : RewardTableProto is null");
        return std::nullopt;
    }
    BoxItems collected;
    for (const auto& entry : table->Rewards)
    {
        const std::string boxId = entry.Reward ? entry.Reward->RefRbRewardBoxId : std::string();
        const auto* box = (*templates)->TryGet<Gmt::RewardBoxProto>(boxId);
        if (box == nullptr)
        {
            LogGroup().Error("GetMainVaultItemRewardFromRewardTableId : RewardBoxProto is null");
            // A missing box costs only its own entry, whereas a box that cannot be expanded ends
            // the search without a result.
            continue;
        }
        auto items = FlattenBox(**templates, boxId, *box);
        if (!items)
        {
            LogGroup().Error("GetMainVaultItemRewardFromRewardTableId : {0}", items.Error().Message);
            return std::nullopt;
        }
        collected.insert(collected.end(), items->begin(), items->end());
    }
    if (auto failed = SortByPriority(**templates, collected, RecordOfBoxItem))
    {
        LogGroup().Error("GetMainVaultItemRewardFromRewardTableId : {0}", failed->Message);
        return std::nullopt;
    }
    // Characters sort ahead of vault items, so the first record need not be the answer. For a
    // character followed by vault items of class priority 1 and 4, the one with 1 is returned.
    for (const auto& item : collected)
        if (const auto* record = RecordOfBoxItem(item);
            record != nullptr && record->TypeCase() == Kind::PlayerVaultItem)
            return record->PlayerVaultItem();
    return std::nullopt;
}

// True as soon as one vault item has a class marked UiMainReward; the order of the list does not
// affect the answer. Without templates the answer is false, and an award whose template or class
// is missing is passed over.
bool RewardHelper::ShouldHaveMainReward(std::span<const Protos::Rpc::AwardedItemProto> sortedRewardList)
{
    auto templates = Templates();
    if (!templates)
        return false;
    for (const auto& award : sortedRewardList)
    {
        // Only vault items name a class; another record kind among them is passed over.
        if (!award.Item || award.Item->TypeCase() != Kind::PlayerVaultItem)
            continue;
        const auto* item = (*templates)->TryGet<Gmt::VaultItemProto>(award.Item->PlayerVaultItem().RefViId);
        if (item == nullptr || item->RefVicClass.empty())
            continue;
        const auto* itemClass = (*templates)->TryGet<Gmt::VaultItemClassProto>(item->RefVicClass);
        if (itemClass != nullptr && itemClass->UiMainReward)
            return true;
    }
    return false;
}

// Box and table options carry their whole reference and ignore additionalData. The two mapping
// options also need a key, taken from its first element; further elements are not read.
Core::Result<BoxItems> RewardHelper::GetRewardsFromRewardOption(const Gmt::RewardOptionProto& rewardOptionProto,
                                                                std::span<const std::string> additionalData)
{
    using Option = Gmt::RewardOptionProto::RewardTypeOneofCase;
    const auto& log = LogGroup();
    // An empty result means the warning has been written, so the cases below just return an empty
    // list. The view refers to the caller's string, which outlives the look-up made with it.
    const auto firstKey = [&](std::string_view emptyName) -> std::optional<std::string_view>
    {
        if (additionalData.empty())
        {
            log.Warning(
                "[GetRewardsFromRewardOption] Couldn't get reward box result. Mismatched required parameter count");
            return std::nullopt;
        }
        if (additionalData.front().empty())
        {
            log.Warning("[GetRewardsFromRewardOption] Couldn't get reward box result. {0} value is null or empty",
                        emptyName);
            return std::nullopt;
        }
        return std::string_view(additionalData.front());
    };
    switch (rewardOptionProto.RewardTypeCase())
    {
    case Option::RefRbRewardBoxId:
        return GetRewardBoxItemListFromRewardBoxId(rewardOptionProto.RefRbRewardBoxId());
    case Option::RefRtRewardTableId:
        return GetRewardBoxItemListFromRewardTableId(rewardOptionProto.RefRtRewardTableId());
    case Option::RefCtrpCrimeTypeToRewardMappingId:
        if (const auto crimeType = firstKey("CrimeTypeId"))
            return GetRewardBoxItemListFromCrimeTypeMappingId(rewardOptionProto.RefCtrpCrimeTypeToRewardMappingId(),
                                                              *crimeType);
        return BoxItems{};
    case Option::RefGcrpGearCategoryToRewardMappingId:
        if (const auto gearCategory = firstKey("GearCategory"))
            return GetRewardBoxItemListFromGearCategoryMappingId(
                rewardOptionProto.RefGcrpGearCategoryToRewardMappingId(), *gearCategory);
        return BoxItems{};
    default:
        return BoxItems{};
    }
}

// An unknown box at the top is a warning and an empty list, but an unknown box nested inside a
// known one comes back from FlattenBox as an error.
Core::Result<BoxItems> RewardHelper::GetRewardBoxItemListFromRewardBoxId(std::string_view rewardBoxId)
{
    if (rewardBoxId.empty())
    {
        LogGroup().Warning("[GetRewardBoxItemListFromRewardBoxId] Can't get reward box item list. RewardBoxId value is "
                           "null or empty");
        return BoxItems{};
    }
    auto templates = Templates();
    if (!templates)
        return templates.Error();
    const auto* box = (*templates)->TryGet<Gmt::RewardBoxProto>(rewardBoxId);
    if (box == nullptr)
    {
        LogGroup().Warning("[GetRewardBoxItemListFromRewardBoxId] Can't get reward box item list. RewardBoxProto from "
                           "ID: {0} return null",
                           rewardBoxId);
        return BoxItems{};
    }
    return FlattenBox(**templates, rewardBoxId, *box);
}

// Answers with one box, not the whole table: that of the first STANDARD entry whose box exists.
Core::Result<BoxItems> RewardHelper::GetRewardBoxItemListFromRewardTableId(std::string_view rewardTableId)
{
    if (rewardTableId.empty())
    {
        LogGroup().Warning(
            "[GetRewardBoxItemListFromRewardTableId] Can't get reward box item list. RewardTableId value "
            "is null or empty");
        return BoxItems{};
    }
    auto templates = Templates();
    if (!templates)
        return templates.Error();
    const auto* table = (*templates)->TryGet<Gmt::RewardTableProto>(rewardTableId);
    if (table == nullptr)
    {
        LogGroup().Warning("[GetRewardBoxItemListFromRewardTableId] Can't get reward box item list. RewardTableProto "
                           "from ID: {0} return null",
                           rewardTableId);
        return BoxItems{};
    }
    for (const auto& entry : table->Rewards)
    {
        if (entry.Level != Protos::Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD || !entry.Reward)
            continue;
        const std::string& boxId = entry.Reward->RefRbRewardBoxId;
        // An entry whose box is missing is passed over for the next one. Once a box is found its
        // outcome is final, even if expanding it fails.
        if (const auto* box = (*templates)->TryGet<Gmt::RewardBoxProto>(boxId))
            return FlattenBox(**templates, boxId, *box);
    }
    return BoxItems{};
}

Core::Result<BoxItems> RewardHelper::GetRewardBoxItemListFromCrimeTypeMappingId(std::string_view crimeTypeMappingId,
                                                                                std::string_view crimeTypeId)
{
    // A missing mapping is logged as CrimeTypeMappingProto although the template type is
    // CrimeTypeToRewardProto; search the log for the former.
    static constexpr MappingTexts kTexts{"GetRewardBoxItemListFromCrimeTypeMappingId", "CrimeTypeMappingId",
                                         "CrimeTypeId", "CrimeTypeMappingProto"};
    return MappingLookup<Gmt::CrimeTypeToRewardProto>(crimeTypeMappingId, crimeTypeId, kTexts,
                                                      [](const auto& entry) -> std::string_view
                                                      { return entry.RefCtpCrimeType; });
}

Core::Result<BoxItems>
RewardHelper::GetRewardBoxItemListFromGearCategoryMappingId(std::string_view gearCategoryRewardMappingId,
                                                            std::string_view gearCategoryId)
{
    static constexpr MappingTexts kTexts{"GetRewardBoxItemListFromGearCategoryMappingId", "GearCategoryRewardMappingId",
                                         "GearCategoryId", "GearCategoryRewardMappingProto"};
    // The stated return type lets the comparison in MappingLookup view the entry's own text
    // instead of a copy.
    return MappingLookup<Gmt::GearCategoryToRewardProto>(gearCategoryRewardMappingId, gearCategoryId, kTexts,
                                                         [](const auto& entry) -> std::string_view
                                                         { return entry.RefGcpGearCategory; });
}

} // namespace Ruvadi::Economy::Rewards
