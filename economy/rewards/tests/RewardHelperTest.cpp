// The reward lookup over the real template manager: nested boxes flattened (and the box that contains itself), the
// lookups by option, box, table and mapping with their warnings, the star split to the bit, the two priority orders
// with their keys read once, and the main reward.

#include "economy/rewards/RewardHelper.h"

#include "core/tests/LogCapture.h"
#include "economy/api/RewardHelper.h"
#include "state/tests/ManagerTestKit.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Economy::Rewards
{
namespace
{

namespace Gmt = Protos::Gmt;
using Protos::Inventory::RuvadiInventoryItemProto;
using Protos::Rpc::AwardedItemProto;
using State::Testing::Envelope;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// The warnings are what several tests read: the group is made at Warning before the helper first asks for it.
[[maybe_unused]] const Core::LogGroup& s_log = Core::LogGroup::Create("helpers.reward", Core::LogLevel::Warning);

// A box entry that awards a vault item directly. The id is written without the VI_ prefix that
// VaultItem puts on template ids.
Gmt::RewardBoxItemProto Item(const std::string& id, int quantity = 1)
{
    Gmt::RewardBoxItemProto item;
    auto& vault = item.MutableItem().MutablePlayerVaultItem();
    vault.RefViId = id;
    vault.Quantity = quantity;
    return item;
}

// A box entry that points to another box by id. The target need not exist, which the Hole box
// relies on.
Gmt::RewardBoxItemProto Nested(const std::string& boxId)
{
    Gmt::RewardBoxItemProto item;
    item.MutableNestedBox().RefRbBoxId = boxId;
    return item;
}

// Prepends RB_ to form the template id, while lookups and nested references use the bare id. The
// callback moves out of a parameter captured by reference, so it has to run before this function
// returns.
Gmt::RuvadiGMTProto Box(const std::string& id, std::vector<Gmt::RewardBoxItemProto> items)
{
    return Envelope("RB_" + id, [&](Gmt::RuvadiGMTProto& e) { e.MutableRewardBox().Items = std::move(items); });
}

// A lower priority number sorts earlier: in the ordering tests Top with 1 comes before Low with 5.
// The main reward flag is what ShouldHaveMainReward looks for.
Gmt::RuvadiGMTProto ItemClass(const std::string& id, int priority, bool mainReward = false)
{
    return Envelope("VIC_" + id,
                    [&](Gmt::RuvadiGMTProto& e)
                    {
                        e.MutableVaultItemClass().Priority = priority;
                        e.MutableVaultItemClass().UiMainReward = mainReward;
                    });
}

// The class is kept as a bare id and is not checked here, so a test can name a class without a
// template, or none at all with an empty string.
Gmt::RuvadiGMTProto VaultItem(const std::string& id, const std::string& itemClass)
{
    return Envelope("VI_" + id, [&](Gmt::RuvadiGMTProto& e) { e.MutableVaultItem().RefVicClass = itemClass; });
}

// Entries keep the order given, which matters because a table lookup takes the first entry that
// qualifies. The same level may appear more than once.
Gmt::RuvadiGMTProto Table(const std::string& id,
                          const std::vector<std::pair<Protos::Rpc::SuccessLevel, std::string>>& entries)
{
    return Envelope("RT_" + id,
                    [&](Gmt::RuvadiGMTProto& e)
                    {
                        for (const auto& [level, box] : entries)
                        {
                            auto& entry = e.MutableRewardTable().Rewards.emplace_back();
                            entry.Level = level;
                            entry.Reward.Mutable().RefRbRewardBoxId = box;
                        }
                    });
}

// Reads vault item ids in list order, so comparing with ElementsAre checks order and repeats as
// well as content. It is meant for flattened lists, where no nested entry is left.
std::vector<std::string> Ids(const std::vector<Gmt::RewardBoxItemProto>& items)
{
    std::vector<std::string> ids;
    for (const auto& item : items)
        ids.push_back(item.Item().PlayerVaultItem().RefViId);
    return ids;
}

constexpr auto kStandard = Protos::Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD;
constexpr auto kFailure = Protos::Rpc::SuccessLevel::SUCCESSLEVEL_FAILURE;

// Stages a shared set of boxes, tables and mappings in which each odd shape has its own id: a
// repeat, a direct loop, a loop through two boxes, a reference to a box that does not exist, and
// tables with and without a standard entry.
class RewardHelperTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Stage.SetTemplates({
            Box("X_A_B_Y", {Item("X"), Nested("AB"), Item("Y")}),
            Box("AB", {Item("A"), Item("B")}),
            Box("Twice", {Nested("AB"), Nested("AB")}),
            Box("Self", {Item("X"), Nested("Self")}),
            Box("Loop1", {Nested("Loop2")}),
            Box("Loop2", {Item("A"), Nested("Loop1")}),
            Box("Hole", {Item("X"), Nested("Missing")}),
            Box("Z", {Item("Z")}),
            Table("MissingFirst", {{kFailure, "AB"}, {kStandard, "Missing"}, {kStandard, "Z"}, {kStandard, "AB"}}),
            Table("NoStandard", {{kFailure, "AB"}, {Protos::Rpc::SuccessLevel::SUCCESSLEVEL_BONUS_1, "Z"}}),
            Envelope("CTRP_Crimes",
                     [](Gmt::RuvadiGMTProto& e)
                     {
                         auto& mapping = e.MutableCrimeTypeToRewardMapping();
                         // Robbery is listed twice on purpose. A lookup that skipped entries
                         // without a reward would reach the second one and return Z, where the
                         // expected result is an empty list.
                         mapping.Entries.emplace_back().RefCtpCrimeType = "Robbery"; // names no reward: first wins
                         auto& second = mapping.Entries.emplace_back();
                         second.RefCtpCrimeType = "Robbery";
                         second.SetRefRbRewardBoxId("Z");
                         auto& table = mapping.Entries.emplace_back();
                         table.RefCtpCrimeType = "Arson";
                         // Arson leads to a table instead of a box, so its lookup goes from
                         // mapping to table to box: it skips the failure entry and the missing box
                         // of MissingFirst and ends at Z.
                         table.SetRefRtRewardTableId("MissingFirst");
                     }),
            Envelope("GCRP_Gear",
                     [](Gmt::RuvadiGMTProto& e)
                     {
                         auto& entry = e.MutableGearCategoryToRewardMapping().Entries.emplace_back();
                         entry.RefGcpGearCategory = "Gauntlets";
                         entry.SetRefRbRewardBoxId("AB");
                     }),
        });
    }

    State::Testing::ManagerStage Stage;
};

// Nested boxes are replaced by their contents at the position where they stood: X, AB, Y becomes
// X, A, B, Y. The Twice box shows that meeting the same box again is allowed as long as it is not
// inside itself, so loop detection has to follow the current path and not every box seen so far.
TEST_F(RewardHelperTest, FlatteningExpandsNestedBoxesInPlaceAndKeepsRepeats)
{
    const auto flat = RewardHelper::GetRewardBoxItemListFromRewardBoxId("X_A_B_Y");
    ASSERT_TRUE(flat) << flat.Error().Message;
    EXPECT_THAT(Ids(*flat), ElementsAre("X", "A", "B", "Y"));

    const auto twice = RewardHelper::GetRewardBoxItemListFromRewardBoxId("Twice");
    ASSERT_TRUE(twice) << twice.Error().Message;
    EXPECT_THAT(Ids(*twice), ElementsAre("A", "B", "A", "B"));

    // FlattenNestedBoxList takes a list that belongs to no box. The middle entry has neither an
    // item nor a nested box set.
    const std::vector<Gmt::RewardBoxItemProto> loose{Item("Q"), Gmt::RewardBoxItemProto{}, Nested("AB")};
    const auto direct = RewardHelper::FlattenNestedBoxList(loose);
    ASSERT_TRUE(direct) << direct.Error().Message;
    EXPECT_THAT(Ids(*direct), ElementsAre("Q", "A", "B")) << "an entry with no reward kind is skipped";
}

// A loop through two boxes is reported under the box that is entered a second time: Loop1 leads to
// Loop2, which leads back to Loop1. A missing box inside another is an error too, named by the
// inner id, whereas a missing box asked for directly gives a warning and an empty list, as the
// MissingBox option case shows.
TEST_F(RewardHelperTest, ABoxThatContainsItselfIsAnErrorNamingTheBox)
{
    struct Case
    {
        const char* Box;
        const char* Named;
    };
    for (const auto& c :
         {Case{"Self", "reward box 'Self' contains itself"}, Case{"Loop1", "reward box 'Loop1' contains itself"},
          Case{"Hole", "No RewardBoxProto entry named 'Missing' found"}})
    {
        const auto flat = RewardHelper::GetRewardBoxItemListFromRewardBoxId(c.Box);
        ASSERT_FALSE(flat) << c.Box;
        EXPECT_THAT(flat.Error().Message, HasSubstr(c.Named));
    }
}

TEST_F(RewardHelperTest, ANestingDeeperThanTheLimitIsAnError)
{
    std::vector<Gmt::RuvadiGMTProto> chain;
    // With a limit of N, this makes Deep0 to Deep(N+1), each holding only the next, and the box
    // added after the loop, Deep(N+2), holds the item. Starting from Deep0 the path is N+3 boxes
    // long, while starting from Deep3 it is N. No box repeats, so the loop check cannot be what
    // stops the first lookup.
    for (int i = 0; i <= RewardHelper::kMaxNestedBoxDepth + 1; ++i)
        chain.push_back(Box("Deep" + std::to_string(i), {Nested("Deep" + std::to_string(i + 1))}));
    chain.push_back(Box("Deep" + std::to_string(RewardHelper::kMaxNestedBoxDepth + 2), {Item("Bottom")}));
    Stage.SetTemplates(std::move(chain));
    const auto flat = RewardHelper::GetRewardBoxItemListFromRewardBoxId("Deep0");
    ASSERT_FALSE(flat);
    EXPECT_THAT(flat.Error().Message, HasSubstr("nested more than"));

    // Exactly at the limit still expands.
    const auto shallow = RewardHelper::GetRewardBoxItemListFromRewardBoxId("Deep3");
    ASSERT_TRUE(shallow) << shallow.Error().Message;
    EXPECT_THAT(Ids(*shallow), ElementsAre("Bottom"));
}

// MissingFirst is walked in order: the failure entry is passed over although its box exists, the
// first standard entry is passed over because its box does not, and Z is taken. The standard AB
// entry after it is not added, so a table yields the contents of one box and not a sum.
TEST_F(RewardHelperTest, ATableGivesItsFirstStandardEntryWhoseBoxExists)
{
    Core::Testing::LogCapture log;
    const auto items = RewardHelper::GetRewardBoxItemListFromRewardTableId("MissingFirst");
    ASSERT_TRUE(items);
    EXPECT_THAT(Ids(*items), ElementsAre("Z"));
    // Both entries of this table name boxes that exist, yet neither has the standard level. That
    // is a successful, empty result and not an error.
    const auto none = RewardHelper::GetRewardBoxItemListFromRewardTableId("NoStandard");
    ASSERT_TRUE(none);
    EXPECT_THAT(*none, IsEmpty());
    EXPECT_THAT(log.Containing("helpers.reward"), IsEmpty()) << "neither case warns";
}

// One row of the option lookup: how to fill the option, the values passed beside it, the ids
// expected back, and the warning if there is one.
struct OptionCase
{
    const char* Name;
    // An empty function leaves the option without a kind, which is the NoKind row. The rows pass
    // generic lambdas, which take the option type from this signature.
    std::function<void(Gmt::RewardOptionProto&)> Set;
    // Crime type or gear category for the mapping kinds. Box and table rows leave it empty.
    std::vector<std::string> Extra;
    std::vector<std::string> Expected;
    const char* Warning; // nullptr: none
};

class RewardOptionLookups : public RewardHelperTest, public testing::WithParamInterface<OptionCase>
{
};

// Every row expects success, even those with missing templates or empty ids: these problems are
// reported through the log and an empty list, not through the error result. Callers that need to
// tell an empty reward from a bad id cannot do so from the list.
TEST_P(RewardOptionLookups, DispatchOnTheOptionsKind)
{
    const auto& c = GetParam();
    Gmt::RewardOptionProto option;
    if (c.Set)
        c.Set(option);
    // Capturing has to start before the lookup, or its warnings would be missed.
    Core::Testing::LogCapture log;
    const auto items = RewardHelper::GetRewardsFromRewardOption(option, c.Extra);
    ASSERT_TRUE(items) << items.Error().Message;
    EXPECT_EQ(Ids(*items), c.Expected);
    // Exactly one matching line is required, so a problem reported again further up the call chain
    // with the same text would fail. Rows without a warning require that the whole log group stays
    // silent.
    if (c.Warning != nullptr)
        EXPECT_THAT(log.Containing(c.Warning), SizeIs(1));
    else
        EXPECT_THAT(log.Containing("helpers.reward"), IsEmpty());
}

// The mapping rows fix how the extra values are used: the first is the key, later ones are
// ignored, and the match is case-sensitive, so robbery finds nothing and does so without a
// warning. No value at all and an empty value give different warnings. An unmatched key is an
// ordinary empty result, while a mapping id that does not resolve is warned about.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardOptionLookups,
    testing::Values(
        OptionCase{"Box", [](auto& o) { o.SetRefRbRewardBoxId("X_A_B_Y"); }, {}, {"X", "A", "B", "Y"}, nullptr},
        OptionCase{"EmptyBoxId",
                   [](auto& o) { o.SetRefRbRewardBoxId(""); },
                   {},
                   {},
                   "[GetRewardBoxItemListFromRewardBoxId] Can't get reward box item list. RewardBoxId value is null or "
                   "empty"},
        OptionCase{"MissingBox",
                   [](auto& o) { o.SetRefRbRewardBoxId("Gone"); },
                   {},
                   {},
                   "[GetRewardBoxItemListFromRewardBoxId] Can't get reward box item list. RewardBoxProto from ID: Gone "
                   "return null"},
        OptionCase{"Table", [](auto& o) { o.SetRefRtRewardTableId("MissingFirst"); }, {}, {"Z"}, nullptr},
        OptionCase{"MissingTable",
                   [](auto& o) { o.SetRefRtRewardTableId("Gone"); },
                   {},
                   {},
                   "[GetRewardBoxItemListFromRewardTableId] Can't get reward box item list. RewardTableProto from ID: "
                   "Gone return null"},
        OptionCase{"CrimeTypeFirstEntryWins",
                   [](auto& o) { o.SetRefCtrpCrimeTypeToRewardMappingId("Crimes"); },
                   {"Robbery"},
                   {},
                   nullptr},
        OptionCase{"CrimeTypeToTable",
                   [](auto& o) { o.SetRefCtrpCrimeTypeToRewardMappingId("Crimes"); },
                   {"Arson", "ignored"},
                   {"Z"},
                   nullptr},
        OptionCase{"CrimeTypeUnmatched",
                   [](auto& o) { o.SetRefCtrpCrimeTypeToRewardMappingId("Crimes"); },
                   {"robbery"},
                   {},
                   nullptr},
        OptionCase{"CrimeTypeNoValue",
                   [](auto& o) { o.SetRefCtrpCrimeTypeToRewardMappingId("Crimes"); },
                   {},
                   {},
                   "[GetRewardsFromRewardOption] Couldn't get reward box result. Mismatched required parameter count"},
        OptionCase{"CrimeTypeEmpty",
                   [](auto& o) { o.SetRefCtrpCrimeTypeToRewardMappingId("Crimes"); },
                   {""},
                   {},
                   "[GetRewardsFromRewardOption] Couldn't get reward box result. CrimeTypeId value is null or empty"},
        OptionCase{"CrimeMappingMissing",
                   [](auto& o) { o.SetRefCtrpCrimeTypeToRewardMappingId("Gone"); },
                   {"Robbery"},
                   {},
                   "[GetRewardBoxItemListFromCrimeTypeMappingId] Can't get reward box item list. CrimeTypeMappingProto "
                   "from ID: Gone return null"},
        OptionCase{"GearCategory",
                   [](auto& o) { o.SetRefGcrpGearCategoryToRewardMappingId("Gear"); },
                   {"Gauntlets"},
                   {"A", "B"},
                   nullptr},
        OptionCase{"GearCategoryEmpty",
                   [](auto& o) { o.SetRefGcrpGearCategoryToRewardMappingId("Gear"); },
                   {""},
                   {},
                   "[GetRewardsFromRewardOption] Couldn't get reward box result. GearCategory value is null or empty"},
        OptionCase{"GearMappingIdEmpty",
                   [](auto& o) { o.SetRefGcrpGearCategoryToRewardMappingId(""); },
                   {"Gauntlets"},
                   {},
                   "[GetRewardBoxItemListFromGearCategoryMappingId] Can't get reward box item list. "
                   "GearCategoryRewardMappingId value is null or empty"},
        OptionCase{"CrimeTypeToTableMapping",
                   [](auto& o) { o.SetRefCtrtCrimeTypeToRewardTableMappingId("Crimes"); },
                   {"Robbery"},
                   {},
                   nullptr},
        OptionCase{"NoKind", nullptr, {}, {}, nullptr}),
    [](const auto& info) { return std::string(info.param.Name); });

// The star split: templates of both scalings scaling the class "Money"; items "Credits" (scaled) and "Gem" (not).
struct StarCase
{
    const char* Name;
    // One factor per star, in star order. Only as many as there are stars earned take part.
    std::vector<float> StarScalars;
    // Each counts by its distance from 1, which is added to every star's factor: 1.25 adds 0.25
    // and 0.5 takes away 0.5.
    std::vector<float> Multipliers; // challenge-rating multipliers (spawn) or Normal, Hard (campaign)
    bool Campaign;
    // A spawn level counts from 1, with level 1 using the first multiplier and level 0 using none.
    // A campaign index counts from 0 and is matched against the Difficulty value of the entries.
    int Level; // crLevel (spawn) or difficultyIdx (campaign)
    const char* Item;
    int Quantity;
    int Stars;
    // The base amount comes first, followed by the part each star adds. A star that adds nothing
    // leaves no entry, so the list can be shorter than the star count plus one.
    std::vector<std::int32_t> Expected;
};

class StarSplits : public RewardHelperTest, public testing::WithParamInterface<StarCase>
{
};

// Both scaling templates are staged in every case with the same numbers, so only the kind set on
// the source decides which one applies. Besides the exact steps, the test checks that rounding
// neither loses nor creates items.
TEST_P(StarSplits, FollowTheFormulaToTheBit)
{
    const auto& c = GetParam();
    Stage.SetTemplates({VaultItem("Credits", "Money"), VaultItem("Gem", "Shiny"),
                        Envelope("RSC_SpawnRewardScaling",
                                 [&](Gmt::RuvadiGMTProto& e)
                                 {
                                     auto& scaling = e.MutableRewardScaling();
                                     scaling.RefVicRewardsToScale = {"Money"};
                                     scaling.MutableSpawnRewardScaling().StarRewardScalar = c.StarScalars;
                                     scaling.MutableSpawnRewardScaling().CrRewardScalar = c.Multipliers;
                                 }),
                        Envelope("RSC_CampaignRewardScaling",
                                 [&](Gmt::RuvadiGMTProto& e)
                                 {
                                     auto& scaling = e.MutableRewardScaling();
                                     scaling.RefVicRewardsToScale = {"Money"};
                                     auto& campaign = scaling.MutableCampaignRewardScaling();
                                     campaign.StarRewardScalar = c.StarScalars;
                                     for (std::size_t i = 0; i < c.Multipliers.size(); ++i)
                                     {
                                         auto& data = campaign.DifficultyData.emplace_back();
                                         // The position in the list becomes the difficulty, so the
                                         // first multiplier belongs to index 0 and the second to
                                         // index 1. With a single multiplier, index 1 has no data
                                         // and gets no offset.
                                         data.Difficulty = static_cast<Protos::Inventory::Difficulty>(i);
                                         data.RewardMultiplier = c.Multipliers[i];
                                     }
                                 })});
    Protos::Inventory::PlayerVaultItem item;
    item.RefViId = c.Item;
    item.Quantity = c.Quantity;
    Protos::Common::EncounterSource source;
    // Asking for the mutable campaign or spawn part is also what sets the source's kind, so just
    // one of them may be touched.
    if (c.Campaign)
        source.MutableCampaign().DifficultyIdx = c.Level;
    else
        source.MutableSpawn().CrLevel = c.Level;
    const auto split = RewardHelper::GetEncounterStarRewardList(item, c.Stars, source);
    ASSERT_TRUE(split) << split.Error().Message;
    EXPECT_EQ(*split, c.Expected);
    // Summed in 64 bits so that the check itself cannot overflow on 32-bit steps.
    std::int64_t sum = 0;
    for (const auto step : *split)
        sum += step;
    EXPECT_EQ(sum, c.Quantity) << "the steps add up to the quantity";
}

// For SpawnChallengeLevel the factors 1.5 and 2.0 become 1.75 and 2.25. The base is 100 / (1.75 *
// 2.25) = 25.4, cut to 25; after the first star the total is 100 / 2.25 = 44.4, cut to 44, a step
// of 19; the second star brings the remaining 56. In ThreeStars exact decimals would give a base
// of 100 / 2 = 50, but the expected value is 49, so the types and order of the arithmetic matter.
// In the negative case the factor is 0.25 - 0.5 = -0.25, and the quantity stays whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, StarSplits,
    testing::Values(StarCase{"ThreeStars", {1.0F, 1.25F, 1.6F}, {}, false, 0, "Credits", 100, 3, {49, 13, 38}},
                    StarCase{"AStarAddingNothingHasNoEntry", {1.0F, 2.0F}, {}, false, 0, "Credits", 7, 2, {3, 4}},
                    StarCase{"SpawnChallengeLevel", {1.5F, 2.0F}, {1.25F}, false, 1, "Credits", 100, 2, {25, 19, 56}},
                    StarCase{"SpawnLevelZeroHasNoOffset", {1.0F, 2.0F}, {1.25F}, false, 0, "Credits", 7, 2, {3, 4}},
                    StarCase{"CampaignHardAddsHalf", {1.0F}, {1.0F, 1.5F}, true, 1, "Credits", 100, 1, {66, 34}},
                    StarCase{"CampaignNormalNoOffset", {1.0F}, {1.0F, 1.5F}, true, 0, "Credits", 100, 1, {100}},
                    StarCase{"CampaignDifficultyWithoutData", {1.0F}, {1.0F}, true, 1, "Credits", 100, 1, {100}},
                    StarCase{"MultiplierBelowOneIsSubtracted", {2.0F}, {0.5F}, false, 1, "Credits", 100, 1, {66, 34}},
                    StarCase{"NotScaled", {1.0F, 2.0F}, {}, false, 0, "Gem", 7, 2, {7}},
                    StarCase{"UnknownItemNotScaled", {1.0F, 2.0F}, {}, false, 0, "Nowhere", 7, 2, {7}},
                    StarCase{"NoStars", {1.0F, 2.0F}, {}, false, 0, "Credits", 7, 0, {7}},
                    StarCase{"ZeroDenominatorIsUnscaled", {0.0F}, {}, false, 0, "Credits", 9, 1, {9}},
                    StarCase{"NegativeDenominatorIsUnscaled", {0.25F}, {0.5F}, false, 1, "Credits", 9, 1, {9}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A factor of 0 would mean dividing by zero. The split falls back to a single step with the full
// quantity and still succeeds, so the log line, which names the scaling template, is the only sign
// that the template data is unusable.
TEST_F(RewardHelperTest, AZeroDenominatorWarnsNamingTheTemplate)
{
    Stage.SetTemplates(
        {VaultItem("Credits", "Money"), Envelope("RSC_SpawnRewardScaling",
                                                 [](Gmt::RuvadiGMTProto& e)
                                                 {
                                                     auto& scaling = e.MutableRewardScaling();
                                                     scaling.RefVicRewardsToScale = {"Money"};
                                                     scaling.MutableSpawnRewardScaling().StarRewardScalar = {0.0F};
                                                 })});
    Protos::Inventory::PlayerVaultItem item;
    item.RefViId = "Credits";
    item.Quantity = 9;
    Protos::Common::EncounterSource source;
    // Called for its effect alone: it makes this a spawn source, with the level left at its
    // default of 0, so no multiplier is needed.
    source.MutableSpawn();
    Core::Testing::LogCapture log;
    const auto split = RewardHelper::GetEncounterStarRewardList(item, 1, source);
    ASSERT_TRUE(split);
    EXPECT_THAT(*split, ElementsAre(9));
    EXPECT_THAT(log.Containing("of SpawnRewardScaling is not above 0"), SizeIs(1));
}

// Here the request itself does not fit the data, which is an error and not the unscaled fallback.
// Sources that are neither spawn nor campaign fail as well, including one with no kind set.
TEST_F(RewardHelperTest, TheStarSplitsOutOfRangeCasesAreErrors)
{
    Stage.SetTemplates({VaultItem("Credits", "Money"), Envelope("RSC_SpawnRewardScaling",
                                                                [](Gmt::RuvadiGMTProto& e)
                                                                {
                                                                    auto& scaling = e.MutableRewardScaling();
                                                                    scaling.RefVicRewardsToScale = {"Money"};
                                                                    auto& spawn = scaling.MutableSpawnRewardScaling();
                                                                    spawn.StarRewardScalar = {1.0F, 2.0F};
                                                                    spawn.CrRewardScalar = {1.0F};
                                                                })});
    Protos::Inventory::PlayerVaultItem item;
    item.RefViId = "Credits";
    item.Quantity = 10;
    Protos::Common::EncounterSource daily;
    daily.MutableDaily();
    Protos::Common::EncounterSource none;
    Protos::Common::EncounterSource spawn;
    spawn.MutableSpawn().CrLevel = 1;
    Protos::Common::EncounterSource tooHigh;
    // There is one multiplier, so level 1 is the highest allowed.
    tooHigh.MutableSpawn().CrLevel = 2;

    EXPECT_FALSE(RewardHelper::GetEncounterStarRewardList(item, 1, daily));
    EXPECT_FALSE(RewardHelper::GetEncounterStarRewardList(item, 1, none));
    EXPECT_FALSE(RewardHelper::GetEncounterStarRewardList(item, 3, spawn)) << "more stars than scalars";
    EXPECT_FALSE(RewardHelper::GetEncounterStarRewardList(item, 1, tooHigh)) << "beyond the multipliers";
    // Two stars and level 1 are both the largest values this template covers, which shows that the
    // bounds are inclusive and that the errors above come from going one past them.
    EXPECT_TRUE(RewardHelper::GetEncounterStarRewardList(item, 2, spawn));
}

// Replaces the staging of the base fixture instead of adding to it: the override does not call the
// base SetUp, so boxes such as AB or Z are not staged by it. Of the two ranked classes Top comes
// first and is the one flagged for a main reward, while NoClass deliberately has no template.
class PriorityOrder : public RewardHelperTest
{
protected:
    void SetUp() override
    {
        Stage.SetTemplates({ItemClass("Top", 1, true), ItemClass("Low", 5), VaultItem("Gem", "Top"),
                            VaultItem("Coin", "Low"), VaultItem("Loose1", "NoClass"), VaultItem("Loose2", ""),
                            Box("Mixed", {Item("Coin"), Item("Gem")}), Box("Coins", {Item("Coin")}),
                            Table("Main", {{kFailure, "Coins"}, {kStandard, "Gone"}, {kStandard, "Mixed"}})});
    }
    static AwardedItemProto Award(RuvadiInventoryItemProto record)
    {
        AwardedItemProto award;
        award.Item = std::move(record);
        return award;
    }
    static AwardedItemProto Vault(const std::string& id)
    {
        RuvadiInventoryItemProto record;
        record.MutablePlayerVaultItem().RefViId = id;
        return Award(std::move(record));
    }
    // Turns an award into a short label so that a mixed list can be compared at once. Kinds other
    // than vault items and characters share one label. The item must be set, as it is read without
    // a check.
    static std::string Name(const AwardedItemProto& award)
    {
        switch (award.Item->TypeCase())
        {
        case RuvadiInventoryItemProto::TypeOneofCase::PlayerVaultItem:
            return award.Item->PlayerVaultItem().RefViId;
        case RuvadiInventoryItemProto::TypeOneofCase::PlayerCharacter:
            return "character";
        default:
            return "other";
        }
    }
    static std::vector<std::string> Names(const std::vector<AwardedItemProto>& awards)
    {
        std::vector<std::string> names;
        for (const auto& award : awards)
            names.push_back(Name(award));
        return names;
    }
};

// The input starts with the kind that must end up last and ends with the one that must come first,
// so leaving the list alone or merely reversing it would not pass: reversing would put Coin behind
// Gem correctly but is ruled out by the other tests.
TEST_F(PriorityOrder, CharactersThenVaultItemsByClassThenTheRest)
{
    RuvadiInventoryItemProto hero;
    hero.MutablePlayerCharacter();
    RuvadiInventoryItemProto rank;
    rank.MutableCharacterRankExperience();
    std::vector<AwardedItemProto> awards{Award(rank), Vault("Coin"), Vault("Gem"), Award(hero)};
    const auto sorted = RewardHelper::GetSortedAwardedItemProtosByPriority(awards);
    ASSERT_TRUE(sorted) << sorted.Error().Message;
    // The result carries a pointer to the caller's own vector, so it is valid only as long as that
    // vector lives.
    EXPECT_EQ(*sorted, &awards) << "sorted in place";
    EXPECT_THAT(Names(awards), ElementsAre("character", "Gem", "Coin", "other"));
}

// A class without a template and an empty class are treated alike: neither is an error, and both
// rank behind Coin with its priority of 5. Between the two nothing decides, so Loose1 stays ahead
// of Loose2 only if the sort is stable.
TEST_F(PriorityOrder, VaultItemsWithoutAClassCompareEqualAndFollowTheRanked)
{
    std::vector<AwardedItemProto> awards{Vault("Loose1"), Vault("Coin"), Vault("Loose2"), Vault("Gem")};
    ASSERT_TRUE(RewardHelper::GetSortedAwardedItemProtosByPriority(awards));
    EXPECT_THAT(Names(awards), ElementsAre("Gem", "Coin", "Loose1", "Loose2"));
}

// An unknown item, unlike an unknown class, fails the whole sort. The list must come back
// untouched, which requires every key to be looked up before the first element moves. Failing
// midway through the sort could leave Gem already in front.
TEST_F(PriorityOrder, AVaultItemWithoutTemplateIsAnErrorAndTheListStaysAsItWas)
{
    std::vector<AwardedItemProto> awards{Vault("Coin"), Vault("Unknown"), Vault("Gem")};
    const auto sorted = RewardHelper::GetSortedAwardedItemProtosByPriority(awards);
    ASSERT_FALSE(sorted);
    EXPECT_THAT(sorted.Error().Message, HasSubstr("No VaultItemProto entry named 'Unknown' found"));
    EXPECT_THAT(Names(awards), ElementsAre("Coin", "Unknown", "Gem"));
}

// The nested box is expanded first, giving Coin, Coin, Gem, and then the order is applied across
// the whole list and not within each box. The input still has its two entries afterwards, because
// this variant returns a new list instead of sorting in place.
TEST_F(PriorityOrder, RewardItemsAreFlattenedThenSortedAndTheInputKept)
{
    const std::vector<Gmt::RewardBoxItemProto> items{Item("Coin"), Nested("Mixed")};
    const auto sorted = RewardHelper::GetSortedRewardItemProtosByPriority(items);
    ASSERT_TRUE(sorted) << sorted.Error().Message;
    EXPECT_THAT(Ids(*sorted), ElementsAre("Gem", "Coin", "Coin"));
    EXPECT_THAT(items, SizeIs(2));
}

// The failure entry is skipped and the missing box Gone is passed over, but here with a warning,
// unlike in the plain table lookup. Mixed lists Coin before Gem, so getting Gem shows that the
// items are sorted before the first is taken. A missing table gives no value and its own warning.
TEST_F(PriorityOrder, TheMainRewardIsTheFirstVaultItemOfTheTableInOrder)
{
    Core::Testing::LogCapture log;
    const auto main = RewardHelper::GetMainVaultItemRewardFromRewardTableId("Main");
    ASSERT_TRUE(main.has_value());
    EXPECT_EQ(main->RefViId, "Gem");
    EXPECT_THAT(log.Containing("GetMainVaultItemRewardFromRewardTableId : RewardBoxProto is null"), SizeIs(1));
    EXPECT_FALSE(RewardHelper::GetMainVaultItemRewardFromRewardTableId("Gone").has_value());
    EXPECT_THAT(log.Containing("GetMainVaultItemRewardFromRewardTableId : RewardTableProto is null"), SizeIs(1));
}

// One flagged class anywhere in the list is enough; Gem stands second here. An item without a
// template counts as not asking for a main reward and does not turn into an error as it does when
// sorting. An empty list gives false.
TEST_F(PriorityOrder, AMainRewardIsShownWhenAClassAsksForIt)
{
    EXPECT_TRUE(RewardHelper::ShouldHaveMainReward(std::vector<AwardedItemProto>{Vault("Coin"), Vault("Gem")}));
    EXPECT_FALSE(RewardHelper::ShouldHaveMainReward(std::vector<AwardedItemProto>{Vault("Coin"), Vault("Unknown")}));
    EXPECT_FALSE(RewardHelper::ShouldHaveMainReward({}));
}

// Economy::RewardHelper reaches the implementation through the IRewardHelper singleton, while the
// unqualified RewardHelper in this namespace is the implementation itself. The test therefore has
// to spell out the outer name to exercise the forwarding.
TEST_F(PriorityOrder, TheEarlierFoldersReachTheHelperOnceItIsInstalled)
{
    std::vector<AwardedItemProto> awards{Vault("Coin"), Vault("Gem")};
    {
        // Empties the singleton for this block only. With nothing installed the call reports
        // failure and leaves the list in its order.
        const auto none = Core::Singleton<Economy::IRewardHelper>::Temp(std::shared_ptr<Economy::IRewardHelper>{});
        EXPECT_FALSE(Economy::RewardHelper::GetSortedAwardedItemProtosByPriority(awards));
        EXPECT_THAT(Names(awards), ElementsAre("Coin", "Gem"));
    }
    // Starts from an empty singleton again, so the success below can only come from Create. Held
    // to the end of the test, it also keeps the installed helper from staying behind for other
    // tests.
    const auto restore = Core::Singleton<Economy::IRewardHelper>::Temp(std::shared_ptr<Economy::IRewardHelper>{});
    RewardHelper::Create();
    ASSERT_TRUE(Economy::RewardHelper::GetSortedAwardedItemProtosByPriority(awards));
    EXPECT_THAT(Names(awards), ElementsAre("Gem", "Coin"));
    Gmt::RewardOptionProto option;
    option.SetRefRbRewardBoxId("Mixed");
    // A box option needs no extra values, so none are passed. The items come back in box order,
    // Coin before Gem, since this lookup flattens but does not sort.
    const auto items = Economy::RewardHelper::GetRewardsFromRewardOption(option, std::nullopt);
    ASSERT_TRUE(items);
    EXPECT_THAT(Ids(*items), ElementsAre("Coin", "Gem"));
}

} // namespace
} // namespace Ruvadi::Economy::Rewards
