/*
 * Checks how awards are ranked and sorted, how beacon records are recognised and how an opening
 * request reaches the installed opener. The fixture loads a small set of item and class templates
 * into a manager stage, and the small builders make awards that refer to those templates by bare
 * id. The sorting tests then compare the resulting id order, so ties and unranked awards show up
 * as positions in a list. The opener test uses no fixture and swaps its own recorder into the
 * singleton.
 */
#include "economy/api/RewardHelper.h"

#include "core/tests/RecordingSystems.h"
#include "economy/api/BeaconHelper.h"
#include "state/tests/ManagerTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Economy
{
namespace
{

namespace Gmt = Protos::Gmt;
using Protos::Rpc::AwardedItemProto;
using State::Testing::Envelope;

// The envelope is named with a VIC_ prefix, yet items refer to the class by its bare id:
// Item("Gem", "Top") is ranked by ItemClass("Top", 1).
Gmt::RuvadiGMTProto ItemClass(const std::string& id, int priority)
{
    return Envelope("VIC_" + id, [&](Gmt::RuvadiGMTProto& e) { e.MutableVaultItemClass().Priority = priority; });
}

// Beacon data is created only on request, because touching the mutable accessor is what gives the
// template that data. An empty itemClass makes an item without a class.
Gmt::RuvadiGMTProto Item(const std::string& id, const std::string& itemClass, bool beacon = false)
{
    return Envelope("VI_" + id,
                    [&](Gmt::RuvadiGMTProto& e)
                    {
                        auto& item = e.MutableVaultItem();
                        item.RefVicClass = itemClass;
                        if (beacon)
                            item.MutableBeaconData().RefRbBeaconRewards = "RB_" + id;
                    });
}

// Only the id is set and no template is needed, which is how Vault("Unknown") stands for an item
// the templates do not describe.
AwardedItemProto Vault(const std::string& id)
{
    AwardedItemProto award;
    award.Item.Mutable().MutablePlayerVaultItem().RefViId = id;
    return award;
}

AwardedItemProto Hero(const std::string& id)
{
    AwardedItemProto award;
    award.Item.Mutable().MutablePlayerCharacter().RefCiCharacterInfo = id;
    return award;
}

// The vault item id of a vault award, or the hero id of a hero award.
std::vector<std::string> Ids(const std::vector<AwardedItemProto>& awards)
{
    // An award with neither a vault item nor a hero yields an empty string, so it still takes up a
    // place in the compared list.
    std::vector<std::string> ids;
    for (const auto& award : awards)
        ids.push_back(award.Item->PlayerVaultItem().RefViId.empty() ? award.Item->PlayerCharacter().RefCiCharacterInfo
                                                                    : award.Item->PlayerVaultItem().RefViId);
    return ids;
}

class RewardHelperTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Shard and Potion share rank 5 to form a tie. Loose names a class that is not in the list
        // and Plain names none, giving two different ways to have no rank.
        Stage.SetTemplates({ItemClass("Top", 1), ItemClass("Mid", 5), ItemClass("Low", 9), Item("Gem", "Top"),
                            Item("Shard", "Mid"), Item("Potion", "Mid"), Item("Coin", "Low"),
                            Item("Loose", "NoSuchClass"), Item("Plain", ""), Item("Beacon", "Mid", true)});
    }

    // The managers register with a system manager as they are made, so it is in place before the stage.
    Core::Testing::RecordingSystems Systems;
    // Members are destroyed in reverse order: the stage goes first, then the swap is undone, and
    // only then does the system manager it pointed to disappear.
    Core::Singleton<Core::ISystemManager>::Restore SystemsSwap = Core::Singleton<Core::ISystemManager>::Temp(Systems);
    State::Testing::ManagerStage Stage;
};

TEST_F(RewardHelperTest, SortsByClassRankLowestFirstKeepingTiesInOrder)
{
    // The ranks in input order are 9, 5, 1, 5. Sorted they read 1, 5, 5, 9, with Shard ahead of
    // Potion because it came first.
    std::vector<AwardedItemProto> awards{Vault("Coin"), Vault("Shard"), Vault("Gem"), Vault("Potion")};

    auto& sorted = RewardHelper::GetSortedAwardedItemProtosByPriority(awards);

    // The sort works in place and returns the caller's own vector, not a copy.
    EXPECT_EQ(&sorted, &awards);
    EXPECT_EQ(Ids(awards), (std::vector<std::string>{"Gem", "Shard", "Potion", "Coin"}));
}

TEST_F(RewardHelperTest, UnrankedAwardsFollowTheRankedInTheirOwnOrder)
{
    // A hero, an item of an unknown class, one without a class and an unknown item all have no rank.
    std::vector<AwardedItemProto> awards{Hero("H1"),       Vault("Loose"), Vault("Coin"),     Vault("Plain"),
                                         Vault("Unknown"), Vault("Gem"),   AwardedItemProto{}};
    awards.back().Modified = true; // an award without an item keeps its place among the unranked

    RewardHelper::GetSortedAwardedItemProtosByPriority(awards);

    // Gem (1) and Coin (9) lead; the other five keep their input order, and the award without an
    // item reads as an empty id.
    EXPECT_EQ(Ids(awards), (std::vector<std::string>{"Gem", "Coin", "H1", "Loose", "Plain", "Unknown", ""}));
    EXPECT_TRUE(awards.back().Modified);
}

TEST_F(RewardHelperTest, RankOfEachKindOfAward)
{
    EXPECT_EQ(RewardHelper::RewardPriority(Vault("Shard")), 5);
    EXPECT_EQ(RewardHelper::RewardPriority(Vault("Loose")), std::nullopt);
    EXPECT_EQ(RewardHelper::RewardPriority(Hero("H1")), std::nullopt);
    EXPECT_EQ(RewardHelper::RewardPriority(AwardedItemProto{}), std::nullopt);
}

TEST_F(RewardHelperTest, BeaconTestNeedsAVaultRecordWithBeaconData)
{
    struct Case
    {
        const char* Name;
        Protos::Inventory::RuvadiInventoryItemProto Record;
        bool Beacon;
    };
    std::vector<Case> cases;
    cases.push_back({"beacon item", Vault("Beacon").Item.Get(), true});
    cases.push_back({"plain item", Vault("Shard").Item.Get(), false});
    cases.push_back({"unknown item", Vault("Unknown").Item.Get(), false});
    // The hero carries the same id as the beacon template, so the kind of record must decide and
    // not the id alone.
    cases.push_back({"hero record", Hero("Beacon").Item.Get(), false});
    cases.push_back({"empty record", {}, false});
    for (const auto& c : cases)
        EXPECT_EQ(BeaconHelper::IsInventoryItemBeaconType(c.Record), c.Beacon) << c.Name;
}

class RecordingOpener final : public IBeaconOpener
{
public:
    std::vector<std::pair<std::string, std::string>> Calls;
    void TriggerBeaconOpeningSequence(const std::string& beaconItemId, const std::string& returnScreenId) override
    {
        Calls.emplace_back(beaconItemId, returnScreenId);
    }
};

TEST(BeaconHelperTest, OpeningGoesToTheInstalledOpenerAndFailsWithoutOne)
{
    // This call has to come before the swap, while no opener is installed.
    EXPECT_FALSE(BeaconHelper::TriggerBeaconOpeningSequence("VI_Beacon", "vault"));

    RecordingOpener opener;
    // Declared after the opener, so the swap is undone before the opener is destroyed.
    const auto swap = Core::Singleton<IBeaconOpener>::Temp(opener);
    EXPECT_TRUE(BeaconHelper::TriggerBeaconOpeningSequence("VI_Beacon", "vault"));
    EXPECT_EQ(opener.Calls, (std::vector<std::pair<std::string, std::string>>{{"VI_Beacon", "vault"}}));
}

} // namespace
} // namespace Ruvadi::Economy
