// The player settings call through the whole client stack down to the fake's answer, and the heroes the fixture
// gives the roster.

#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakePlayerSettingsHandlers.h"
#include "plugin/fakegame/tests/FakeGameFixture.h"
#include "protocol/gamerpc/PlayerSettingsRpc.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/InventoryRecordKeys.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
using namespace Ruvadi::Protos;
using Inventory::RuvadiInventoryItemProto;

// The base fixture supplies the client, the fake game and the list of deltas received. The tests
// here send one settings call with Subscribe, then compare three views of it: the reply, the
// record in the last delta and the value the fake server now holds.
class FakePlayerSettingsTest : public Testing::FakeGameFixture
{
protected:
    void SetUp() override
    {
        FakeGameFixture::SetUp();
        InventoryTime = 1000; // the client holds the inventory: a delta carries only what changed
    }

    // Asks for the e-mail subscription; the reply after the next frame, or nothing when the call failed.
    std::optional<Rpc::PlayerSettingsResponseProto> Subscribe(bool email)
    {
        // The reply handler writes into the local reply by reference, so Frame() has to run before
        // the function returns. The reply comes in during that frame, and a handler run later
        // would write to a variable that is gone.
        Rpc::PlayerSettingsRequestProto request;
        request.EmailSubscription = email;
        std::optional<Rpc::PlayerSettingsResponseProto> reply;
        const auto id = Client.Send<Rpc::PlayerSettingsResponseProto>(
            request, [&](const Rpc::PlayerSettingsResponseProto& response) { reply = response; },
            [this](const Platform::Network::RpcException&) { ++Failures; });
        // This proves just that the call was sent. A call that fails afterwards still has an id,
        // leaves reply empty and adds one to Failures.
        EXPECT_TRUE(id);
        Frame();
        return reply;
    }

    // The settings records of the last delta.
    std::vector<RuvadiInventoryItemProto> SettingsRecords() const
    {
        std::vector<RuvadiInventoryItemProto> records;
        // Calling back() on an empty vector is undefined, so having no delta at all is answered
        // first with an empty list.
        if (Deltas.empty())
            return records;
        // Earlier deltas stay in the list, so after a call that sent none this would read the
        // delta of the call before. A test that expects no record must clear Deltas first.
        for (const auto& entry : Deltas.back().InventoryItem)
        {
            auto record = RuvadiInventoryItemProto::ParseFrom(entry.Item());
            if (record && record->TypeCase() == RuvadiInventoryItemProto::TypeOneofCase::PlayerSettings)
                records.push_back(std::move(*record));
        }
        return records;
    }

    // Counts runs of the error handler over the whole test; Subscribe never sets it back. Two
    // unanswered calls in a row leave it at 2.
    int Failures = 0;
};

TEST_F(FakePlayerSettingsTest, ANewPlayerIsNotSubscribedAndEachSuccessCarriesTheNewRecord)
{
    EXPECT_FALSE(Game->PlayerSettings().EmailSubscription()) << "the fixture holds no settings record";
    // The sequence sets the value, clears it and sets it again, so a server that could switch in
    // one direction only would fail in the second or third pass.
    for (const bool email : {true, false, true})
    {
        SCOPED_TRACE(email ? "subscribe" : "unsubscribe");
        const auto reply = Subscribe(email);
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->Result, StatusCode::SUCCESS);
        const auto records = SettingsRecords();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].PlayerSettings().EmailSubscription, email);
        // The key is the same "true" in all three passes, also when the subscription is false. It
        // does not follow the value, so each new record takes the place of the one before.
        EXPECT_EQ(Inventory::ExtractKeyString(records[0]), std::optional<std::string>("true"));
        EXPECT_EQ(Game->PlayerSettings().EmailSubscription(), email);
    }
    EXPECT_EQ(Failures, 0);
}

TEST_F(FakePlayerSettingsTest, StartsFromTheHeldRecordAndKeepsItsOtherSetting)
{
    auto data = FakeGameData::Load(FakeGameData::DefaultFolder());
    ASSERT_TRUE(data);
    RuvadiInventoryItemProto held;
    // Both settings start as true and the call turns off one. If the server built its answer from
    // a blank record, the push setting would come back false and the checks at the end would catch
    // it.
    held.MutablePlayerSettings().EmailSubscription = true;
    held.MutablePlayerSettings().PushMarketingSubscription = true;
    data->InventoryItems.push_back(held.ToByteArray());
    // Assigning the new server directly would construct it while the old one still existed on the
    // same Fake. The reset makes sure the old one is destroyed first.
    Game.reset();
    Game = std::make_unique<FakeGameServer>(Fake, std::move(*data));
    Game->Install();
    EXPECT_TRUE(Game->PlayerSettings().EmailSubscription());

    const auto reply = Subscribe(false);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->Result, StatusCode::SUCCESS);
    const auto records = SettingsRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(records[0].PlayerSettings().EmailSubscription);
    EXPECT_TRUE(records[0].PlayerSettings().PushMarketingSubscription) << "only the e-mail setting was asked for";
    EXPECT_TRUE(Game->PlayerSettings().PushMarketingSubscription());
}

TEST_F(FakePlayerSettingsTest, AScriptedStatusFailsTheNextCallOnlyAndChangesNothing)
{
    for (const auto status : {StatusCode::ERR, StatusCode::ERR_FEATURE_DISABLED})
    {
        SCOPED_TRACE(static_cast<int>(status));
        // SettingsRecords reads the last delta, so one left over from before would be mistaken for
        // the answer to this call.
        Deltas.clear();
        Game->PlayerSettings().ScriptStatus(status);
        // Asks for the opposite of what is stored. The stored value is false in both passes, so
        // each asks for true, and a server that stored the value despite the failure would show it
        // below.
        const auto failed = Subscribe(!Game->PlayerSettings().EmailSubscription());
        ASSERT_TRUE(failed.has_value()) << "a failing status still answers";
        EXPECT_EQ(failed->Result, status);
        EXPECT_TRUE(SettingsRecords().empty());
        EXPECT_FALSE(Game->PlayerSettings().EmailSubscription()) << "the failed call stored nothing";
    }
    // No status is scripted here, so this success shows that the last one was used up by the
    // single call it was meant for.
    const auto next = Subscribe(true);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->Result, StatusCode::SUCCESS);
    EXPECT_TRUE(Game->PlayerSettings().EmailSubscription());
}

TEST_F(FakePlayerSettingsTest, AnUnansweredCallEndsWithoutAReplyUntilTheServerAnswersAgain)
{
    Game->PlayerSettings().SetUnanswered(true);
    // The call ends in the error handler, not in a reply with a failing status. That is why the
    // result is empty and Failures grows, unlike with a scripted status.
    EXPECT_FALSE(Subscribe(true).has_value());
    EXPECT_FALSE(Subscribe(true).has_value()) << "unanswered holds for every call until lifted";
    EXPECT_EQ(Failures, 2);
    EXPECT_TRUE(Deltas.empty());
    EXPECT_EQ(Game->PlayerSettings().Answered(), 0) << "the server never saw the calls";
    EXPECT_FALSE(Game->PlayerSettings().EmailSubscription());

    Game->PlayerSettings().SetUnanswered(false);
    const auto reply = Subscribe(true);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->Result, StatusCode::SUCCESS);
    EXPECT_EQ(Game->PlayerSettings().Answered(), 1);
    EXPECT_TRUE(Game->PlayerSettings().EmailSubscription());
}

// The name a search reads: the character template's name up to its first parenthesis, trailing blanks dropped.
std::string SearchedName(const std::string& name)
{
    // Without a parenthesis find gives npos and substr keeps the whole name. A name such as "Ana
    // (Old)" is cut to "Ana " and then to "Ana"; one that starts with the parenthesis gives an
    // empty string.
    auto cut = name.substr(0, name.find('('));
    while (!cut.empty() && cut.back() == ' ')
        cut.pop_back();
    return cut;
}

bool HoldsGa(const std::string& text)
{
    // Works on a lowered copy so that "Gavrin" and "Elgara" both match. The lambda takes an
    // unsigned char because std::tolower is undefined for negative values, which a plain char can
    // hold for letters outside ASCII.
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("ga") != std::string::npos;
}

TEST(FakeGameData, TheRosterHoldsTwelveHeroesThreeUnlockedAndTwoNamedWithGa)
{
    using Ruvadi::Protos::Gmt::RuvadiGMTProto;
    using Case = RuvadiGMTProto::MessageTypeOneofCase;
    const auto data = FakeGameData::Load(FakeGameData::DefaultFolder());
    ASSERT_TRUE(data) << data.Error().Message;
    std::map<std::string, RuvadiGMTProto> templates;
    std::vector<std::string> playable;
    // All templates are decoded into the map before a hero is checked, because the checks below
    // follow references from one template to another whatever their order in the data.
    for (const auto& entry : data->Templates)
    {
        auto decoded = RuvadiGMTProto::ParseFrom(entry.Data);
        ASSERT_TRUE(decoded) << entry.TemplateId;
        // The avatar is a playable character too but is left out of the twelve. The name is read
        // here, before decoded is moved into the map below.
        if (decoded->MessageTypeCase() == Case::PlayableCharacter &&
            decoded->PlayableCharacter().RefCiCharacterInfo != "PlayerAvatar")
            playable.push_back(decoded->PlayableCharacter().RefCiCharacterInfo);
        ASSERT_TRUE(templates.emplace(entry.TemplateId, std::move(*decoded)).second) << "twice: " << entry.TemplateId;
    }
    ASSERT_EQ(playable.size(), 12u);

    std::set<std::string> unlocked;
    for (const auto& bytes : data->InventoryItems)
    {
        const auto item = RuvadiInventoryItemProto::ParseFrom(bytes);
        ASSERT_TRUE(item);
        if (item->TypeCase() == RuvadiInventoryItemProto::TypeOneofCase::PlayerCharacter)
            unlocked.insert(item->PlayerCharacter().RefCiCharacterInfo);
    }
    EXPECT_EQ(unlocked, (std::set<std::string>{"Mirel", "Torrin", "Vexa"}));

    std::set<std::string> withGa;
    for (const auto& hero : playable)
    {
        SCOPED_TRACE(hero);
        // The ids are built from a prefix and a name: CI_ and PC_ take the hero's, then the PC_
        // template names the CCOC_ one, whose first version names the CCOCV_ one. A break anywhere
        // in that chain fails the hero.
        const auto info = templates.find("CI_" + hero);
        ASSERT_NE(info, templates.end());
        ASSERT_EQ(info->second.MessageTypeCase(), Case::CharacterInfo);
        const auto& name = info->second.CharacterInfo().Name;
        EXPECT_FALSE(SearchedName(name).empty());
        if (HoldsGa(SearchedName(name)))
            withGa.insert(hero);
        // Its figures can be told: the combat character it names exists, with an NPC version first.
        const auto combat = templates.find("CCOC_" + templates.at("PC_" + hero).PlayableCharacter().RefCcocCombatData);
        ASSERT_NE(combat, templates.end());
        ASSERT_EQ(combat->second.MessageTypeCase(), Case::CombatCoreCharacter);
        ASSERT_FALSE(combat->second.CombatCoreCharacter().Version.empty());
        EXPECT_TRUE(templates.contains("CCOCV_" + combat->second.CombatCoreCharacter().Version[0].RefCcocvVersion()));
    }
    EXPECT_EQ(withGa, (std::set<std::string>{"Elgara", "Gavrin"}));
    EXPECT_TRUE(HoldsGa(templates.at("CI_Pell").CharacterInfo().Name)) << "the name holds it past the cut only";

    const auto settings = templates.find("SCI_settings");
    ASSERT_NE(settings, templates.end());
    ASSERT_EQ(settings->second.MessageTypeCase(), Case::ScreenInfo);
    EXPECT_EQ(settings->second.ScreenInfo().SceneAddressableName, "Settings");
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
