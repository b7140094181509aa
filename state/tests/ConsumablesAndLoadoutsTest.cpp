/*
 * Tests ConsumableManager, PlayerConsumablesData and AbilityLoadoutManager against vault items,
 * heroes and profiles that each fixture or test sets up as templates and records. SetTemplates
 * supplies the definitions and Hold the player's records, so a test's outcome follows from how the
 * two combine. Server traffic goes through the fixture's Rpc object: a test sets NextReply or
 * NextFails before the call, then reads the outcome from its callbacks and the sent bytes from
 * Requests. Callback order is collected as strings and compared as a whole, which also catches a
 * callback that runs twice or not at all.
 */
#include "protocol/core/PlayerProfile.msg.h"
#include "protocol/gamerpc/ConsumableRpc.msg.h"
#include "protocol/gamerpc/LoadoutRpc.msg.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "state/AbilityLoadoutManager.h"
#include "state/ConsumableManager.h"
#include "state/rules/PlayerConsumablesData.h"
#include "state/tests/RulesFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::State::Testing
{
namespace
{

namespace Rpc = Protos::Rpc;
using Op = Gmt::NumTest::Types::OpEnum;

// A consumable: its effects (none when effects is 0), the least quantity spent and its requirement condition.
RuvadiGMTProto Item(const std::string& name, int effects, int minSpend, const std::string& requirement = {})
{
    // The template id carries the VI_ prefix while ItemName and the vault records use the bare
    // name, so a lookup of "Potion" has to reach "VI_Potion".
    return Envelope("VI_" + name,
                    [&](RuvadiGMTProto& e)
                    {
                        auto& item = e.MutableVaultItem();
                        item.ItemName = name;
                        auto& consume = item.MutableConsumeEffects();
                        // The effects are identical because these tests depend on how many there
                        // are, not on what they do; zero still creates the ConsumeEffects message,
                        // with an empty list.
                        for (int i = 0; i < effects; ++i)
                            consume.Effects.emplace_back().MutableCharacterHealthIncrease().IncreasePercent = 10;
                        consume.MinSpend = minSpend;
                        consume.RefCondRequirements = requirement;
                    });
}

// Gives every consumables test the same small catalogue, in which each item differs from a usable
// one in a single respect, so a refusal can be traced to one rule.
class ConsumablesTest : public RulesWorld
{
protected:
    void SetUp() override
    {
        RulesWorld::SetUp();
        Gmt::NumExpressionProto charge;
        charge.SetVariable("charge");
        // Strict names a requirement for which no COND_ template is set here, and Boost names
        // LowCharge, which holds while charge is at most 3.
        SetTemplates({Item("Potion", 1, 3), Item("Empty", 0, 0), Item("Boost", 1, 1, "LowCharge"),
                      Item("Strict", 1, 1, "MissingCondition"),
                      Envelope("VI_Material", [](RuvadiGMTProto& e) { e.MutableVaultItem().MutableUpgradeMaterial(); }),
                      Envelope("COND_LowCharge", [&](RuvadiGMTProto& e)
                               { e.SetConditional(Compare(charge, Op::OP_LESS_EQUAL, Constant(3))); })});
        // Potion is held once although its least spend is 3, which separates the check on the
        // asked quantity from the check on the owned one.
        Hold({VaultRecord("Potion", 1), VaultRecord("Empty", 5), VaultRecord("Boost", 2), VaultRecord("Strict", 1),
              VaultRecord("Material", 4), VaultRecord("Spent", 0)});
    }

    ConsumableManager Consumables;
};

TEST_F(ConsumablesTest, CanConsumeItemDecidesFromTheTemplateTheRecordAndTheRequirement)
{
    // Each row runs against the records from SetUp. For Boost the limit is 3, so a charge of 2.0
    // passes and 4.0 fails with the same item and quantity.
    struct Case
    {
        const char* Item;
        int Quantity;
        ContextMap Context;
        bool Expected;
    };
    const std::vector<Case> rows = {
        {"Potion", 3, {}, true},    // one owned, three asked: the server decides
        {"Potion", 2, {}, false},   // below minSpend
        {"Empty", 1, {}, false},    // no effects
        {"Material", 1, {}, false}, // not a consumable
        {"Boost", 1, {{"charge", 2.0}}, true},
        {"Boost", 1, {{"charge", 4.0}}, false}, // the requirement fails
    };
    for (const auto& c : rows)
        EXPECT_EQ(Consumables.CanConsumeItem(c.Item, c.Quantity, c.Context), c.Expected) << c.Item << " " << c.Quantity;
    // The request for three Potions that passed above with one owned is repeated with none owned,
    // so the owned count is the only thing that changed.
    Hold({VaultRecord("Potion", 0)});
    EXPECT_FALSE(Consumables.CanConsumeItem("Potion", 3, {})) << "none owned";
    // An item without a template throws instead of answering false, so callers can tell an unknown
    // id from an item that cannot be used now.
    EXPECT_THROW((void)Consumables.CanConsumeItem("Unknown", 1, {}), StateNotFoundError);
    // Strict itself has a template; the error comes from its requirement, which names a condition
    // that has none.
    EXPECT_THROW((void)Consumables.CanConsumeItem("Strict", 1, {}), StateNotFoundError);
    // Starts as true so that the check below passes only if the call really assigned false.
    bool consumable = true;
    EXPECT_NO_THROW(consumable = Consumables.CanConsumeItem("Boost", 1, {}));
    EXPECT_FALSE(consumable) << "the requirement reads a value the context lacks: it does not hold";
    // No requirement counts as met, even with an empty context.
    EXPECT_TRUE(Consumables.CheckEffectRequirements({}, {}));
}

TEST_F(ConsumablesTest, TheContextTravelsInTheFieldOfEachValuesType)
{
    // One entry for each kind of value under test. The monostate and the date are the two that
    // have no counterpart in the request, so seven entries go in and five come out.
    const ContextMap context{{"absent", std::monostate{}},
                             {"charge", 2.5},
                             {"count", std::int32_t{7}},
                             {"when", ClockDateTime{10, DateTimeKind::Utc}},
                             {"bytes", std::vector<std::uint8_t>{1, 0, 2}},
                             {"flag", true},
                             {"big", std::uint64_t{1} << 40}};
    const auto converted = ConsumableManager::ConvertContextForRPC(context);
    using Data = Rpc::ConsumeContext::DataOneofCase;
    // Keys are paired with the chosen oneof case, so one comparison covers order, field choice and
    // the dropped entries.
    std::vector<std::pair<std::string, Data>> fields;
    for (const auto& entry : converted)
        fields.emplace_back(entry.Key, entry.DataCase());
    // The expected order is alphabetical by key, not the order of the initializer above; the
    // indexed checks that follow rely on it.
    EXPECT_EQ(fields, (std::vector<std::pair<std::string, Data>>{{"big", Data::Uint64Value},
                                                                 {"bytes", Data::BytesValue},
                                                                 {"charge", Data::DoubleValue},
                                                                 {"count", Data::Int32Value},
                                                                 {"flag", Data::BoolValue}}));
    EXPECT_EQ(converted[2].DoubleValue(), 2.5);
    EXPECT_EQ(converted[3].Int32Value(), 7);
    // The length is given explicitly because the middle byte is zero and would otherwise end the
    // string after one byte.
    EXPECT_EQ(converted[1].BytesValue(), std::string("\x01\x00\x02", 3));

    // The context goes in by pointer, and the next call passes null to show that a missing context
    // is sent as an empty list. Both calls leave the callbacks empty.
    Consumables.ConsumeItem("Potion", 2, &context, {}, {});
    Consumables.ConsumeItem("Potion", 1, nullptr, {}, {});
    ASSERT_EQ(Rpc.Requests.size(), 2u);
    // Parsing the recorded bytes back checks what was really sent, not just what the conversion
    // returned.
    const auto sent = Rpc::ConsumeItemsRequestProto::ParseFrom(Rpc.Requests[0].Bytes);
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->Items.size(), 1u);
    EXPECT_EQ(sent->Items[0].RefViConsumableId, "Potion");
    EXPECT_EQ(sent->Items[0].Quantity, 2);
    EXPECT_EQ(sent->Items[0].Context.size(), 5u);
    EXPECT_TRUE(Rpc::ConsumeItemsRequestProto::ParseFrom(Rpc.Requests[1].Bytes)->Items[0].Context.empty());
}

// A reply that arrives with an error status and a call that gets no reply must both end in the
// failure callback, and each call must run exactly one callback.
TEST_F(ConsumablesTest, AConsumptionReplyReachesOnlyTheMatchingCallback)
{
    std::vector<std::string> calls;
    Rpc::ConsumeItemsResponseProto reply;
    for (const auto status : {Protos::StatusCode::SUCCESS, Protos::StatusCode::ERR})
    {
        reply.Status = status;
        // The reply has to be in place before ConsumeItem, since the callbacks are checked right
        // after the calls with no frame run in between.
        Rpc.NextReply = reply.ToByteArray();
        Consumables.ConsumeItem(
            "Potion", 1, nullptr, [&](const Rpc::ConsumeItemsResponseProto&) { calls.push_back("success"); },
            [&] { calls.push_back("failure"); });
    }
    // The third call fails as a call, whatever reply was set earlier, which accounts for the
    // second "failure" in the list.
    Rpc.NextFails = true;
    Consumables.ConsumeItem(
        "Potion", 1, nullptr, [&](const auto&) { calls.push_back("success"); }, [&] { calls.push_back("failure"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"success", "failure", "failure"}));
}

TEST_F(ConsumablesTest, ConsumablesDataHoldsOneTemplatePerOwnedUnit)
{
    Protos::Inventory::PlayerVaultItem potion;
    potion.RefViId = "Potion";
    potion.Quantity = 3;
    Protos::Inventory::PlayerVaultItem spent;
    spent.RefViId = "Boost";
    spent.Quantity = 0;
    Protos::Inventory::PlayerVaultItem unknown;
    unknown.RefViId = "Unknown";
    unknown.Quantity = 2;
    Protos::Inventory::PlayerVaultItem negative;
    negative.RefViId = "Empty";
    negative.Quantity = -4;
    // Built straight from item records and templates, without the manager. The four records cover
    // a positive, a zero, an unknown and a negative quantity.
    const Rules::PlayerConsumablesData owned({potion, spent, unknown, negative}, Templates());
    ASSERT_NE(owned.ConsumablesOwned.Find("Potion"), nullptr);
    // A quantity of 3 becomes three entries of the same template, so the list's size is the owned
    // count.
    EXPECT_EQ(owned.ConsumablesOwned.Find("Potion")->size(), 3u);
    EXPECT_EQ(owned.ConsumablesOwned.Find("Potion")->front().ItemName, "Potion");
    // A known item at zero keeps its key with an empty list, unlike an unknown item, which has no
    // key; readers must handle both.
    ASSERT_NE(owned.ConsumablesOwned.Find("Boost"), nullptr);
    EXPECT_TRUE(owned.ConsumablesOwned.Find("Boost")->empty());
    EXPECT_EQ(owned.ConsumablesOwned.Find("Unknown"), nullptr) << "no template: left out";
    ASSERT_NE(owned.ConsumablesOwned.Find("Empty"), nullptr);
    EXPECT_TRUE(owned.ConsumablesOwned.Find("Empty")->empty()) << "a negative quantity owns nothing";
}

class LoadoutsTest : public RulesPlayer
{
protected:
    AbilityLoadoutManager Loadouts;
};

// Builds ability data with the given slots and a different ability in each unlock map: Strike at 3
// in the first, Punch at 4 in the second. The level a reader returns therefore shows which map it
// used.
Common::PlayerOrCharacterAbilityData Abilities(std::vector<std::pair<int, std::string>> slots)
{
    Common::PlayerOrCharacterAbilityData data;
    for (auto& [slot, id] : slots)
        data.SelectedAbilities.Set(slot, id);
    data.UnlockedAbilities.Set("Strike", 3);
    Common::UnlockedAbilityData v2;
    v2.Level = 4;
    data.UnlockedAbilitiesV2.Set("Punch", v2);
    return data;
}

TEST_F(LoadoutsTest, ListsShowAGapAsAbsentForAHeroAndEmptyForThePlayer)
{
    auto hero = HeroRecord("Ace", 5);
    // Slots -1 and 16 lie outside the accepted range and must neither appear nor stretch the list.
    // With slot 2 as the highest valid one, the list has three entries.
    hero.MutablePlayerCharacter().AbilityData = Abilities({{2, "Strike"}, {-1, "Hidden"}, {16, "Beyond"}});
    auto profile = DamageRecord(0, 0);
    profile.MutablePlayerProfile().AbilityData = Abilities({{2, "Punch"}, {0, ""}});
    Hold({hero, profile});
    EXPECT_EQ(Loadouts.GetAbilityLoadoutForCharacter("Ace"),
              (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt, "Strike"}));
    // Slot 0 holds an empty id and slot 1 is not set at all; for the player both come out as an
    // empty string.
    EXPECT_EQ(Loadouts.GetAbilityLoadoutForPlayer(), (std::vector<std::string>{"", "", "Punch"}));
    EXPECT_EQ(Loadouts.GetAvailableAbilitiesForCharacter("Ace"),
              (IAbilityLoadoutManager::AbilityLevels{{"Strike", 3}}));
    EXPECT_EQ(Loadouts.GetLevelForAllyAbility("Ace", "Strike"), 3);
    // Punch is unlocked at 4 only in the second map, which is not read for a hero, so the level
    // falls back to 1.
    EXPECT_EQ(Loadouts.GetLevelForAllyAbility("Ace", "Punch"), 1);
    EXPECT_EQ(Loadouts.GetLevelForPlayerAbility("Punch"), 4) << "the player's second-version map";
    // The mirror case: Strike's 3 sits in the first map, which the player's lookup does not use.
    EXPECT_EQ(Loadouts.GetLevelForPlayerAbility("Strike"), 1);
}

TEST_F(LoadoutsTest, WithoutAbilityDataLevelsAreOneAndListsEmpty)
{
    // A hero without ability data and an unknown hero read alike: an empty list and no exception.
    EXPECT_TRUE(Loadouts.GetAbilityLoadoutForCharacter("Ace").empty());
    EXPECT_TRUE(Loadouts.GetAbilityLoadoutForCharacter("Nobody").empty());
    EXPECT_TRUE(Loadouts.GetAvailableAbilitiesForCharacter("Ace").empty());
    EXPECT_EQ(Loadouts.GetLevelForAllyAbility("Ace", "Strike"), 1);
    EXPECT_TRUE(Loadouts.GetAbilityLoadoutForPlayer().empty());
    EXPECT_TRUE(Loadouts.GetAvailableAbilitiesForPlayer().empty());
    EXPECT_EQ(Loadouts.GetLevelForPlayerAbility("Punch"), 1);
}

TEST_F(LoadoutsTest, UpdatesTargetAHeroOrThePlayerAndReportThroughTheCallbacks)
{
    std::vector<std::string> calls;
    Rpc::UpdateAbilityLoadoutResponseProto reply;
    reply.Status = Protos::StatusCode::SUCCESS;
    Rpc.NextReply = reply.ToByteArray();
    Loadouts.UpdateAbilityLoadoutForCharacter(
        "Ace", "Strike", 1, [&] { calls.push_back("hero ok"); },
        [&](const std::string& why) { calls.push_back("hero failed " + why); });
    // The same reply object is reused with another status, so the two updates differ in target and
    // outcome while sharing one response type.
    reply.Status = Protos::StatusCode::ERR;
    Rpc.NextReply = reply.ToByteArray();
    Loadouts.UpdateAbilityLoadoutForPlayer(
        "Punch", 0, [&] { calls.push_back("player ok"); },
        [&](const std::string& why) { calls.push_back("player failed " + why); });
    // The failure text is the status name, so an ERR reply arrives as "ERR" after the test's own
    // prefix.
    EXPECT_EQ(calls, (std::vector<std::string>{"hero ok", "player failed ERR"}));
    ASSERT_EQ(Rpc.Requests.size(), 2u);
    const auto hero = Rpc::UpdateAbilityLoadoutRequestProto::ParseFrom(Rpc.Requests[0].Bytes);
    const auto player = Rpc::UpdateAbilityLoadoutRequestProto::ParseFrom(Rpc.Requests[1].Bytes);
    ASSERT_TRUE(hero && player);
    EXPECT_EQ(hero->CharacterId(), "Ace");
    EXPECT_EQ(hero->RefCcoaAbilityId, "Strike");
    EXPECT_EQ(hero->SlotIndex, 1);
    // The target is a oneof: a hero update fills CharacterId and a player update fills IsPlayer,
    // so a request names one or the other.
    EXPECT_EQ(player->TargetCase(), Rpc::UpdateAbilityLoadoutRequestProto::TargetOneofCase::IsPlayer);
    EXPECT_TRUE(player->IsPlayer());
    EXPECT_EQ(player->RefCcoaAbilityId, "Punch");
}

} // namespace
} // namespace Ruvadi::State::Testing
