// Loadout, character and training calls on the wire.

#include "protocol/gamerpc/CharacterRpc.msg.h"
#include "protocol/gamerpc/LoadoutRpc.msg.h"
#include "protocol/gamerpc/TrainingRpc.msg.h"
#include "protocol/tests/gamerpc/GoldenBytes.h"

#include <gtest/gtest.h>

namespace Ruvadi::Protos::Rpc
{
namespace
{

using Tests::GoldenBytesTest;
using Tests::GoldenCase;
using Tests::ParseHex;
using Tests::ToHex;

class LoadoutCallBytes : public GoldenBytesTest
{
};

TEST_P(LoadoutCallBytes, EncodeAsExpected)
{
    CheckEncoding();
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadoutCallBytes,
                         testing::Values(GoldenCase{"SlotZeroCarriesOnlyTheId",
                                                    []
                                                    {
                                                        UpdateCharacterLoadoutRequestProto request;
                                                        request.CharacterId = "h";
                                                        request.SlotIndex = 0;
                                                        return request.ToByteArray();
                                                    },
                                                    "0A 01 68"},
                                         GoldenCase{"AvatarAbilityWritesIsPlayerOnly",
                                                    []
                                                    {
                                                        UpdateAbilityLoadoutRequestProto request;
                                                        request.SetIsPlayer(true);
                                                        return request.ToByteArray();
                                                    },
                                                    "10 01"},
                                         GoldenCase{"IsPlayerFalseIsStillWritten",
                                                    []
                                                    {
                                                        UpdateAbilityLoadoutRequestProto request;
                                                        request.SetIsPlayer(false);
                                                        return request.ToByteArray();
                                                    },
                                                    "10 00"},
                                         GoldenCase{"EmptyCharacterIdIsStillWritten",
                                                    []
                                                    {
                                                        UpdateAbilityLoadoutRequestProto request;
                                                        request.SetCharacterId("");
                                                        request.RefCcoaAbilityId = "a";
                                                        request.SlotIndex = 1;
                                                        return request.ToByteArray();
                                                    },
                                                    "0A 00 2A 01 61 30 01"},
                                         GoldenCase{"NoTargetWritesNeitherMember",
                                                    [] { return UpdateAbilityLoadoutRequestProto().ToByteArray(); },
                                                    ""},
                                         GoldenCase{"EquipableSlot",
                                                    []
                                                    {
                                                        UpdateEquipableLoadoutRequestProto request;
                                                        request.RefCcoeqEquipId = "e";
                                                        request.SlotIndex = 2;
                                                        return request.ToByteArray();
                                                    },
                                                    "0A 01 65 10 02"}),
                         Tests::GoldenCaseName);

TEST(LoadoutCalls, MemberReadLastWins)
{
    const auto request = ParseHex<UpdateAbilityLoadoutRequestProto>("0A 01 68 10 01");
    EXPECT_EQ(request.TargetCase(), UpdateAbilityLoadoutRequestProto::TargetOneofCase::IsPlayer);
    EXPECT_EQ(request.CharacterId(), "");
    const auto reversed = ParseHex<UpdateAbilityLoadoutRequestProto>("10 01 0A 01 68");
    EXPECT_EQ(reversed.TargetCase(), UpdateAbilityLoadoutRequestProto::TargetOneofCase::CharacterId);
    EXPECT_EQ(reversed.CharacterId(), "h");
    EXPECT_FALSE(reversed.IsPlayer());
}

TEST(LoadoutCalls, TheThreeRepliesShareOneLayout)
{
    UpdateAbilityLoadoutResponseProto ability;
    ability.Status = StatusCode::SUCCESS;
    UpdateEquipableLoadoutResponseProto equipable;
    equipable.Status = StatusCode::SUCCESS;
    UpdateCharacterLoadoutResponseProto character;
    character.Status = StatusCode::SUCCESS;
    EXPECT_EQ(ToHex(ability.ToByteArray()), "08 01");
    EXPECT_EQ(equipable.ToByteArray(), ability.ToByteArray());
    EXPECT_EQ(character.ToByteArray(), ability.ToByteArray());
    EXPECT_EQ(UpdateCharacterLoadoutResponseProto().ToByteArray(), "");
}

class CharacterCallBytes : public GoldenBytesTest
{
};

TEST_P(CharacterCallBytes, EncodeAsExpected)
{
    CheckEncoding();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterCallBytes,
    testing::Values(
        GoldenCase{"TierZeroWritesNoFieldThree",
                   []
                   {
                       CompleteTrainingTierRequestProto request;
                       request.CharacterId = "h";
                       request.NodeId = "n";
                       return request.ToByteArray();
                   },
                   "0A 01 68 12 01 6E"},
        GoldenCase{"UnlockIdsAreOneTagEach",
                   []
                   {
                       DevUnlockCharacterRequestProto request;
                       request.RefCiCharacters = {"a", "b"};
                       return request.ToByteArray();
                   },
                   "0A 01 61 0A 01 62"},
        GoldenCase{"EmptyUnlockIsEmpty", [] { return DevUnlockCharacterRequestProto().ToByteArray(); }, ""},
        GoldenCase{"LevelZeroIsNotWritten",
                   []
                   {
                       DevSetCharacterLevelRequestProto request;
                       request.SetRank = true;
                       return request.ToByteArray();
                   },
                   "20 01"},
        GoldenCase{"UnlockReplyCharactersAreMessages",
                   []
                   {
                       DevUnlockCharacterResponseProto response;
                       response.Characters.emplace_back();
                       response.Characters.emplace_back().Level = 3;
                       return response.ToByteArray();
                   },
                   "12 00 12 02 20 03"},
        GoldenCase{"TierCompletedWithoutRewards",
                   []
                   {
                       CompleteTrainingTierResponseProto response;
                       response.Status = StatusCode::SUCCESS;
                       return response.ToByteArray();
                   },
                   "08 01"},
        GoldenCase{"UsageResetIsEmpty", [] { return DevResetCharacterUsageRequestProto().ToByteArray(); }, ""},
        GoldenCase{"UnlockAllAbilitiesIsEmpty", [] { return DevUnlockAllAbilitiesRequestProto().ToByteArray(); }, ""}),
    Tests::GoldenCaseName);

TEST(CharacterCalls, EmptyRequestsSkipWhateverArrives)
{
    EXPECT_EQ(ParseHex<DevResetCharacterUsageRequestProto>("08 01 12 01 61").ToByteArray(), "");
    EXPECT_EQ(ParseHex<DevUnlockAllAbilitiesRequestProto>("0D 00 00 00 00").ToByteArray(), "");
}

} // namespace
} // namespace Ruvadi::Protos::Rpc
