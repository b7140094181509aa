// The avatar calls through the client stack down to the fake's answers: the look, the alias, the presets and the
// developer unlock, with scripted refusals and unanswered calls.

#include "plugin/fakegame/FakeAvatarHandlers.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/tests/FakeGameFixture.h"
#include "protocol/gamerpc/PlayerAvatarRpc.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
using namespace Ruvadi::Protos;
using Inventory::RuvadiInventoryItemProto;

// Follows avatar changes along two paths: the direct reply, which Call returns, and the player's
// records in the latest inventory delta, which DeltaProfile and DeltaCollectables parse. The tests
// reach into the fake through Game->Avatars() to script a refusal, leave a call unanswered or read
// what it stored. Changes add up within a test, so later steps rely on earlier ones, as when a
// preset is stored before it is picked again.
class FakeAvatarTest : public Testing::FakeGameFixture
{
protected:
    void SetUp() override
    {
        FakeGameFixture::SetUp();
        // With the inventory marked as held, a delta brings only changes; otherwise the count of 0
        // after the second unlock could not be expected.
        InventoryTime = 1000;
    }

    // Sends one request and returns its reply, or nullopt when the failure callback ran or nothing
    // came back. A refusal by status still returns a value, so callers check Status separately.
    template <class TResponse, class TRequest> std::optional<TResponse> Call(const TRequest& request)
    {
        std::optional<TResponse> reply;
        const auto id = Client.Send<TResponse>(
            request, [&](const TResponse& response) { reply = response; },
            [this](const Platform::Network::RpcException&) { ++Failures; });
        EXPECT_TRUE(id);
        // The answer has to arrive within this one frame: the success callback writes to the local
        // reply, which ends with this method.
        Frame();
        return reply;
    }
    // The profile record of the last delta, when it holds one.
    std::optional<PlayerProfileProto> DeltaProfile() const
    {
        if (Deltas.empty())
            return std::nullopt;
        for (const auto& entry : Deltas.back().InventoryItem)
        {
            // Entries hold serialised records. One that does not parse is passed over like a
            // record of another type, and the first profile found wins.
            auto record = RuvadiInventoryItemProto::ParseFrom(entry.Item());
            if (record && record->TypeCase() == RuvadiInventoryItemProto::TypeOneofCase::PlayerProfile)
                return record->PlayerProfile();
        }
        return std::nullopt;
    }
    std::size_t DeltaCollectables() const
    {
        std::size_t count = 0;
        if (!Deltas.empty())
            for (const auto& entry : Deltas.back().InventoryItem)
            {
                auto record = RuvadiInventoryItemProto::ParseFrom(entry.Item());
                // The condition adds 1 for a collectable and 0 for another type or a record that
                // does not parse.
                count +=
                    record && record->TypeCase() == RuvadiInventoryItemProto::TypeOneofCase::PlayerAvatarCollectable;
            }
        return count;
    }

    // Counts the exceptions reported to Call. It hides the inherited counter of the same name, so
    // failures of the base's own Send do not show up here.
    int Failures = 0;
};

TEST_F(FakeAvatarTest, TheFixtureLookHoldsTheVestInRedTheCapAndAnIdWithoutTemplate)
{
    const auto profile = RuvadiInventoryItemProto::ParseFrom(Game->Avatars().Profile());
    ASSERT_TRUE(profile);
    const auto& look = *profile->PlayerProfile().AvatarData->Avatar;
    // The vector comparison covers order as well as content, and the id without a template must
    // stay in the list rather than be filtered out.
    EXPECT_EQ(look.BodyPart, (std::vector<std::string>{"AVCO_FieldVest", "AVCO_FieldCap", "AVCO_RetiredVisor"}));
    ASSERT_EQ(look.CollectableColor.size(), 1U);
    EXPECT_EQ(look.CollectableColor[0].ColorRef, "AVCO_Color_VestRed");
}

TEST_F(FakeAvatarTest, ASavedLookComesBackInTheProfileWithThePicturesSize)
{
    Rpc::UpdatePlayerAvatarRequestProto request;
    request.NewPlayerAvatar.Mutable().BodyPart = {"AVCO_FieldVest"};
    // The content does not matter, only its length: the 32 bytes sent are the 32 that
    // PortraitBytes reports below.
    request.Image = std::string(32, 'x');
    const auto reply = Call<Rpc::UpdatePlayerAvatarResponseProto>(request);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->Status, StatusCode::SUCCESS);
    const auto profile = DeltaProfile();
    ASSERT_TRUE(profile.has_value());
    // A saved look replaces the old one and is not merged with it: the fixture's three parts
    // become this single one.
    EXPECT_EQ(profile->AvatarData->Avatar->BodyPart, std::vector<std::string>{"AVCO_FieldVest"});
    EXPECT_EQ(profile->PlayerName, "Agent") << "the rest of the profile is kept";
    EXPECT_EQ(Game->Avatars().PortraitBytes(), 32U);
}

TEST_F(FakeAvatarTest, TheAliasAnswersByScriptAndAnUnansweredCallFails)
{
    Rpc::SetAvatarAliasRequestProto request;
    request.DesiredAlias = "Red Fox";
    // Two different codes show that the reply passes on the scripted status itself and not one
    // fixed error.
    for (StatusCode scripted : {StatusCode::ERR, StatusCode::ERR_PLAYER_NOT_FOUND})
    {
        Game->Avatars().ScriptStatus(FakeAvatarHandlers::kSetAlias, scripted);
        const auto refused = Call<Rpc::SetAvatarAliasResponseProto>(request);
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(refused->Status, scripted);
    }
    const auto reply = Call<Rpc::SetAvatarAliasResponseProto>(request);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->Status, StatusCode::SUCCESS) << "a script holds for one call";
    EXPECT_EQ(DeltaProfile()->AvatarData->Alias, "Red Fox");

    // Unlike ScriptStatus, this is a switch and not a script for one call, so the test turns it
    // off again at the end.
    Game->Avatars().SetUnanswered(FakeAvatarHandlers::kSetAlias, true);
    EXPECT_FALSE(Call<Rpc::SetAvatarAliasResponseProto>(request).has_value());
    // The count is 1 although three calls went wrong: the two scripted refusals came back as
    // replies, and only the unanswered call reached the failure callback.
    EXPECT_EQ(Failures, 1);
    Game->Avatars().SetUnanswered(FakeAvatarHandlers::kSetAlias, false);
}

TEST_F(FakeAvatarTest, APresetIsStoredThenMadeActiveAndASlotPastTheLastIsRefused)
{
    Rpc::SetPlayerAvatarPresetIndexRequestProto beyond;
    // Slots count from 0, so kMaxPresets itself is the first index past the last slot.
    beyond.PresetIndex = FakeAvatarHandlers::kMaxPresets;
    const auto missing = Call<Rpc::SetPlayerAvatarPresetIndexResponseProto>(beyond);
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->Status, StatusCode::ERR);

    // A slot never saved is there, empty: the look keeps its parts.
    Rpc::SetPlayerAvatarPresetIndexRequestProto pick;
    pick.PresetIndex = 1;
    const auto empty = Call<Rpc::SetPlayerAvatarPresetIndexResponseProto>(pick);
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->Status, StatusCode::SUCCESS);
    ASSERT_TRUE(empty->PresetData.HasValue());
    EXPECT_TRUE(empty->PresetData->BodyPart.empty());
    const auto unchanged = DeltaProfile();
    ASSERT_TRUE(unchanged.has_value());
    // The active index moves to 1 even though the slot is empty; only the look is left alone.
    EXPECT_EQ(unchanged->ActivePresetIndex, 1U);
    EXPECT_FALSE(unchanged->AvatarData->Avatar->BodyPart.empty());

    Rpc::UpdatePlayerAvatarPresetRequestProto store;
    store.PresetIndex = 1;
    store.PresetData.Mutable().BodyPart = {"AVCO_FieldCap"};
    ASSERT_EQ(Call<Rpc::UpdatePlayerAvatarPresetResponseProto>(store)->Status, StatusCode::SUCCESS);
    // Storing has the same upper bound as picking, so the request is reused with only the index
    // changed.
    store.PresetIndex = FakeAvatarHandlers::kMaxPresets;
    EXPECT_EQ(Call<Rpc::UpdatePlayerAvatarPresetResponseProto>(store)->Status, StatusCode::ERR);

    // The same request as before now has another effect: slot 1 holds the cap, so the reply
    // carries it and the profile's look becomes exactly that part.
    const auto picked = Call<Rpc::SetPlayerAvatarPresetIndexResponseProto>(pick);
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(picked->Status, StatusCode::SUCCESS);
    EXPECT_EQ(picked->PresetData->BodyPart, std::vector<std::string>{"AVCO_FieldCap"});
    const auto profile = DeltaProfile();
    ASSERT_TRUE(profile.has_value());
    EXPECT_EQ(profile->ActivePresetIndex, 1U);
    EXPECT_EQ(profile->AvatarData->Avatar->BodyPart, std::vector<std::string>{"AVCO_FieldCap"});
}

TEST_F(FakeAvatarTest, TheDeveloperUnlockAddsEveryCollectableNotOwnedOnce)
{
    const auto first = Call<Rpc::DevUnlockAllCollectablesResponseProto>(Rpc::DevUnlockAllCollectablesRequestProto{});
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->Status, StatusCode::SUCCESS);
    // The exact number is left open, so the fixture's collectables can change without breaking
    // this test.
    EXPECT_GT(DeltaCollectables(), 0U);
    (void)Call<Rpc::DevUnlockAllCollectablesResponseProto>(Rpc::DevUnlockAllCollectablesRequestProto{});
    // DeltaCollectables reads the last delta alone, so the records of the first unlock are not
    // counted again once the second call has sent its own.
    EXPECT_EQ(DeltaCollectables(), 0U) << "nothing left to unlock";
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
