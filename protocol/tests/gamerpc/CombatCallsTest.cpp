// Combat calls on the wire: start, ability notice, resolve and the reset and heal calls.

#include "protocol/gamerpc/CombatAbilitiesRpc.msg.h"
#include "protocol/gamerpc/CombatEquipablesRpc.msg.h"
#include "protocol/gamerpc/CombatSystemRpc.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

namespace Ruvadi::Protos::Rpc
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

class CombatCallBytes : public GoldenRowTable
{
};

TEST_P(CombatCallBytes, EncodeAsExpected)
{
    ExpectGolden(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CombatCallBytes,
    testing::Values(GoldenRow{"StartHoldsOnlyInstanceAndEncounter",
                              []
                              {
                                  StartCombatRequestProto request;
                                  request.CombatInstance.Mutable();
                                  request.MutableEncounterData();
                                  return request.ToByteArray();
                              },
                              "1A 00 2A 00"},
                    GoldenRow{"EmptyCampaignCaseIsWritten",
                              []
                              {
                                  StartCombatRequestProto request;
                                  request.MutableCampaignData();
                                  return request.ToByteArray();
                              },
                              "22 00"},
                    GoldenRow{"ResolveListsAreOneTagPerElement",
                              []
                              {
                                  ResolveCombatRequestProto request;
                                  request.EquipablesUsed = {"e", "f"};
                                  request.AbilitiesUsed.emplace_back();
                                  return request.ToByteArray();
                              },
                              "3A 01 65 3A 01 66 42 00"},
                    GoldenRow{"EmptyListsAreNotWritten", [] { return ResolveCombatRequestProto().ToByteArray(); }, ""},
                    GoldenRow{"NegativeDamageIsATenByteVarint",
                              []
                              {
                                  ResolveCombatRequestProto request;
                                  request.PlayerHealthDamage = -1;
                                  return request.ToByteArray();
                              },
                              "48 FF FF FF FF FF FF FF FF FF 01"},
                    GoldenRow{"TwoUsesOfOneConsumableAreTwoEntries",
                              []
                              {
                                  ResolveCombatRequestProto request;
                                  for (int use = 0; use < 2; ++use)
                                  {
                                      auto& spent = request.ConsumabledUsed.emplace_back();
                                      spent.RefViConsumableId = std::string("c");
                                      spent.Quantity = 1;
                                  }
                                  return request.ToByteArray();
                              },
                              "22 05 0A 01 63 10 01 22 05 0A 01 63 10 01"},
                    GoldenRow{"WonFightWithEncounterAndHeroes",
                              []
                              {
                                  ResolveCombatRequestProto request;
                                  request.CombatToken = std::string("t");
                                  request.SuccessLevel = SuccessLevel::SUCCESSLEVEL_STANDARD;
                                  request.MutableEncounterData().EncounterId = std::string("x");
                                  request.RefCbpCostBoxEntry = std::string("b");
                                  request.CharactersUsed = {"h"};
                                  return request.ToByteArray();
                              },
                              "0A 01 74 18 02 32 03 0A 01 78 5A 01 62 62 01 68"},
                    GoldenRow{"AbilityNoticeHasNoToken",
                              []
                              {
                                  AbilityUsedCombatRequestProto request;
                                  request.CharacterId = std::string("n");
                                  request.AbilityType = Ruvadi::Protos::Gmt::Combat::AbilityType::CCO_ABILITY_02;
                                  return request.ToByteArray();
                              },
                              "0A 01 6E 10 02"},
                    GoldenRow{"FullHealIsEmpty", [] { return DevFullyHealPlayerRequestProto().ToByteArray(); }, ""},
                    GoldenRow{"ResetAbilityUses",
                              []
                              {
                                  ResetCombatAbilityUsesRequestProto request;
                                  request.AbilityInfo.Mutable().IsPlayer = true;
                                  return request.ToByteArray();
                              },
                              "0A 02 18 01"},
                    GoldenRow{"ResetEquipableUses",
                              []
                              {
                                  ResetCombatEquipableUsesRequestProto request;
                                  request.EquipableId = std::string("q");
                                  return request.ToByteArray();
                              },
                              "0A 01 71"}),
    GoldenRowName);

TEST(CombatCalls, HealRequestSkipsEveryField)
{
    const auto request = ParseHex<DevFullyHealPlayerRequestProto>("08 01 12 02 61 62 1D 00 00 80 3F");
    EXPECT_EQ(request.ToByteArray(), "");
}

TEST(CombatCalls, ResolveReplyReadsLevelRewardsAndStatus)
{
    const auto response = ParseHex<ResolveCombatResponseProto>("08 03 12 00 12 02 08 02 18 01");
    EXPECT_EQ(response.SuccessLevel, SuccessLevel::SUCCESSLEVEL_BONUS_1);
    ASSERT_EQ(response.Rewards.size(), 2u);
    EXPECT_EQ(response.Rewards[1].SuccessLevel, SuccessLevel::SUCCESSLEVEL_STANDARD);
    EXPECT_EQ(response.ErrorStatus, StatusCode::SUCCESS);
}

} // namespace
} // namespace Ruvadi::Protos::Rpc
