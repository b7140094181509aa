/*
 * Feeds hand-built inventory deltas to a real InventoryManager and checks which records it holds
 * afterwards, what it sends on the static channels and in what order. The fixture subscribes to
 * those channels and turns each message into one line of a shared text log, so a whole sequence is
 * compared as a list of strings. Most tests start from the same held state at time stamp 10 and
 * clear the log before acting. Some call ProcessDelta directly, while others go through the
 * client, the fake game or the update listener and need a Frame() before the result shows. Two
 * parameterised suites cover how a delta is applied or refused, and how stats whose key has no id
 * are skipped.
 */
#include "state/InventoryManager.h"

#include "core/Format.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "platform/network/SasUpdateListener.h"
#include "protocol/core/ClientEntity.msg.h"
#include "protocol/core/PlayerProfile.msg.h"
#include "protocol/gamerpc/PlayerRpc.msg.h"
#include "protocol/inventory/PlayerEntitlement.msg.h"
#include "protocol/inventory/PlayerLocalNotificationHistory.msg.h"
#include "protocol/inventory/PlayerSettings.msg.h"
#include "protocol/inventory/PlayerStat.msg.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "protocol/inventory/TermsOfService.msg.h"
#include "state/api/EvtInventoryDelta.h"
#include "state/api/EvtInventoryReceived.h"
#include "state/api/EvtInventoryUpdated.h"
#include "state/api/StateChannels.h"
#include "state/tests/StateFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace Ruvadi::State::Testing
{
namespace
{
namespace Inv = Protos::Inventory;
namespace Platform = Corvane::Platform::Internal::Protos;
namespace Rpc = Protos::Rpc;
using Inv::PlayerEntitlement;
using Inv::PlayerVaultItem;

// The record is wrapped in the item union and serialised, because a delta entry carries bytes and
// not a typed record. Both id fields get the same text, and it is also the text that Get looks the
// record up by.
std::string EntitlementBytes(const std::string& id, std::int32_t value)
{
    Inv::RuvadiInventoryItemProto item;
    auto& record = item.MutablePlayerEntitlement();
    record.Id = id;
    record.RefEnEntitlementId = id;
    record.Value = value;
    return item.ToByteArray();
}

// Only RefViId is filled in, which is enough for the record to be found again as
// Get<PlayerVaultItem>("VI_x").
std::string VaultItemBytes(const std::string& id, std::int32_t quantity)
{
    Inv::RuvadiInventoryItemProto item;
    auto& record = item.MutablePlayerVaultItem();
    record.RefViId = id;
    record.Quantity = quantity;
    return item.ToByteArray();
}

// Takes bytes and not a record, so that broken bytes can be put into a delta in the same way as
// good ones.
Platform::InventoryItemProto Item(std::string bytes)
{
    Platform::InventoryItemProto entry;
    entry.SetItem(std::move(bytes));
    return entry;
}

// A deletion carries the serialised key union in place of a record, so the manager learns only the
// kind and the id, never the value that goes away.
Platform::InventoryItemProto DeletedEntitlement(const std::string& id)
{
    Inv::RuvadiInventoryKeyProto key;
    key.SetEntitlement(id);
    Platform::InventoryItemProto entry;
    entry.SetDeletedItemKey(key.ToByteArray());
    return entry;
}

// An original time stamp of 0 makes the delta a whole inventory that replaces what is held. The
// deltas that start from StartHolding's state give 10 instead and change only the records they
// name.
Platform::InventoryDeltaProto Delta(std::int64_t original, std::int64_t now,
                                    std::vector<Platform::InventoryItemProto> items)
{
    Platform::InventoryDeltaProto delta;
    delta.OriginalTimestamp = original;
    delta.NewTimestamp = now;
    delta.InventoryItem = std::move(items);
    return delta;
}

// Records, deletions and the three inventory events all write to the one Log, so a test can check
// the order between channels and not just the messages on each.
class InventoryManagerTest : public StateFixture
{
protected:
    void SetUp() override
    {
        StateFixture::SetUp();
        // The channel is static and outlives a single test. It is emptied before the manager is
        // built, so that a player record left by an earlier test cannot set off a request for the
        // inventory.
        Core::StaticCh<Protos::ClientPlayerProto>::Clear();
        Inventory = std::make_unique<InventoryManager>();
        // The subscriptions are in place before a test calls Startup, so nothing sent from then on
        // is missed. m_subs takes them over and keeps them until TearDown.
        m_subs.Move(StateChannels::SubscribeRecords<PlayerEntitlement>(
            [this](const PlayerEntitlement& r) { Log.push_back("add " + r.RefEnEntitlementId); }));
        m_subs.Move(StateChannels::SubscribeDeleted<PlayerEntitlement>(
            [this](const Core::Deleted<PlayerEntitlement>& r) { Log.push_back("del " + r.Value.RefEnEntitlementId); }));
        m_subs.Move(StateChannels::SubscribeRecords<PlayerVaultItem>([this](const PlayerVaultItem& r)
                                                                     { Log.push_back("add vault " + r.RefViId); }));
        m_subs.Move(StateChannels::SubscribeDeleted<PlayerVaultItem>(
            [this](const Core::Deleted<PlayerVaultItem>& r) { Log.push_back("del vault " + r.Value.RefViId); }));
        m_subs.Move(Core::StaticCh<EvtInventoryDelta>::Subscribe(
            [this](const EvtInventoryDelta& d)
            {
                // The count is the number of entries the manager dealt with, and the suffix
                // appears only on the first inventory: Delta(0, 3, {}) on a new manager gives
                // "delta 0 -> 3, 0 first".
                Log.push_back(Core::Format("delta {0} -> {1}, {2}{3}", d.OriginalTimestamp, d.NewTimestamp, d.Records,
                                           d.First ? " first" : ""));
            }));
        m_subs.Move(Core::StaticCh<EvtInventoryReceived>::Subscribe([this](const EvtInventoryReceived&)
                                                                    { Log.emplace_back("received"); }));
        m_subs.Move(Core::StaticCh<EvtInventoryUpdated>::Subscribe([this](const EvtInventoryUpdated&)
                                                                   { Log.emplace_back("updated"); }));
    }
    void TearDown() override
    {
        // The callbacks capture this and write to Log, so they are dropped first. The manager then
        // goes while the base fixture it was started in is still up.
        m_subs.Dispose();
        Inventory.reset();
        Core::StaticCh<Protos::ClientPlayerProto>::Clear();
        StateFixture::TearDown();
    }

    // A started manager holding two entitlements and a vault item at time stamp 10.
    void StartHolding()
    {
        // A failed ASSERT in a helper leaves only the helper, not the calling test, so a failure
        // here is followed by further ones from the test body.
        ASSERT_EQ(Inventory->Startup(0), Core::RepeatCall::Done);
        ASSERT_TRUE(Inventory->ProcessDelta(Delta(
            0, 10,
            {Item(EntitlementBytes("EN_a", 1)), Item(EntitlementBytes("EN_b", 2)), Item(VaultItemBytes("VI_x", 5))})));
        // Drops the lines of the setup delta, so that a test's expected log begins with its own
        // first action.
        Log.clear();
    }
    // Gives -1 for a record that is not held. This stays unambiguous only as long as the tests use
    // no negative values.
    [[nodiscard]] std::int32_t ValueOf(const std::string& id) const
    {
        const auto* record = Inventory->Get<PlayerEntitlement>(id);
        return record == nullptr ? -1 : record->Value;
    }

    std::unique_ptr<InventoryManager> Inventory;
    // Lines in the order the messages arrived, across all subscribed channels.
    std::vector<std::string> Log;

private:
    // Holds the subscriptions whose callbacks write to Log, and is disposed explicitly in
    // TearDown.
    Core::ChList m_subs;
};

TEST_F(InventoryManagerTest, RegistersBothSystemsWithTheirDependencies)
{
    // The list is compared in order, so swapping the two dependencies in the registration fails
    // here too.
    EXPECT_EQ(Systems.Dependencies["inventory_manager"], (std::vector<std::string>{"gmt_manager", "player_manager"}));
    EXPECT_TRUE(Systems.Systems.contains("inventorydata_manager"));
    // The second system is registered, yet has no entry at all among the dependencies. It waits
    // for the inventory through its own Startup answer instead.
    EXPECT_FALSE(Systems.Dependencies.contains("inventorydata_manager"));
}

TEST_F(InventoryManagerTest, TheFirstDeltaIsTheFirstInventoryAndAnEmptyWholeOneSendsOnlyReceived)
{
    ASSERT_EQ(Inventory->Startup(0), Core::RepeatCall::Done);
    // No entries means no "updated", but the first inventory still has to be announced, since an
    // empty one is a valid answer.
    ASSERT_TRUE(Inventory->ProcessDelta(Delta(0, 3, {})));
    EXPECT_EQ(Log, (std::vector<std::string>{"delta 0 -> 3, 0 first", "received"}));
    EXPECT_EQ(Inventory->LastTimestamp(), 3);
}

TEST_F(InventoryManagerTest, AWholeInventoryAtTimeStampZeroIsTheFirstOnceAndTheNextDeltaIsNot)
{
    // Zero bytes read as a whole inventory at time stamp 0: the delta after it is still not the first.
    ASSERT_EQ(Inventory->Startup(0), Core::RepeatCall::Done);
    // A default message has both time stamps 0 and no entries. Being first therefore cannot be
    // worked out from the last time stamp, which is still 0 after this call; the manager has to
    // remember that an inventory has arrived.
    ASSERT_TRUE(Inventory->ProcessDelta(Platform::InventoryDeltaProto{}));
    ASSERT_TRUE(Inventory->ProcessDelta(Delta(0, 4, {Item(EntitlementBytes("EN_a", 1))})));
    EXPECT_EQ(
        Log, (std::vector<std::string>{"delta 0 -> 0, 0 first", "received", "add EN_a", "delta 0 -> 4, 1", "updated"}));
}

// One delta applied to the state of StartHolding, with everything that must be true afterwards.
struct DeltaCase
{
    // Also becomes the end of the generated test name, so it must be unique within the suite and
    // hold only letters, digits and underscores.
    const char* Name;
    // A function, so that the message is built when the test runs and not while the parameters are
    // being set up during static initialisation.
    std::function<Platform::InventoryDeltaProto()> Delta;
    bool Applied;
    // The complete expected log. An empty list means that nothing at all may be sent.
    std::vector<std::string> Log;
    std::int64_t Timestamp;
    std::int32_t ValueOfA; // -1: not held
};

class DeltaApplication : public InventoryManagerTest, public testing::WithParamInterface<DeltaCase>
{
};

// Each case starts with EN_a = 1, EN_b = 2 and VI_x = 5 at time stamp 10. A refused delta must
// leave all of that as it was: no log lines, time stamp still 10 and EN_a still 1.
TEST_P(DeltaApplication, ChangesRecordsChannelsEventsAndTimeStampAsOneUnit)
{
    StartHolding();
    const auto applied = Inventory->ProcessDelta(GetParam().Delta());
    EXPECT_EQ(static_cast<bool>(applied), GetParam().Applied);
    EXPECT_EQ(Log, GetParam().Log);
    EXPECT_EQ(Inventory->LastTimestamp(), GetParam().Timestamp);
    EXPECT_EQ(ValueOf("EN_a"), GetParam().ValueOfA);
}

// The count in the delta line follows the entries, not the visible changes. Deleting an unknown
// key sends no "del" line but still gives "delta 10 -> 11, 1" and "updated", while a whole
// inventory without entries removes three records and gives a count of 0 and no "updated".
INSTANTIATE_TEST_SUITE_P(
    Cases, DeltaApplication,
    testing::Values(
        DeltaCase{"WholeWithoutEntries",
                  [] { return Delta(0, 20, {}); },
                  true,
                  // Every held record goes, lower kind numbers first: vault items (3) before entitlements (6).
                  {"del vault VI_x", "del EN_a", "del EN_b", "delta 0 -> 20, 0"},
                  20,
                  -1},
        DeltaCase{"WholeWithEntries",
                  [] { return Delta(0, 20, {Item(EntitlementBytes("EN_a", 9))}); },
                  true,
                  {"del vault VI_x", "del EN_a", "del EN_b", "add EN_a", "delta 0 -> 20, 1", "updated"},
                  20,
                  9},
        DeltaCase{"DeletionOfAnUnknownKey",
                  [] { return Delta(10, 11, {DeletedEntitlement("EN_none")}); },
                  true,
                  {"delta 10 -> 11, 1", "updated"},
                  11,
                  1},
        DeltaCase{"DeletionOfAHeldKey",
                  [] { return Delta(10, 11, {DeletedEntitlement("EN_a")}); },
                  true,
                  {"del EN_a", "delta 10 -> 11, 1", "updated"},
                  11,
                  -1},
        DeltaCase{"DeletionAndAddOfOneKey",
                  [] {
                      // Both entries name one key, and the later add wins: EN_a is deleted, comes
                      // back with 6, and the count is 2.
                      return Delta(10, 11, {DeletedEntitlement("EN_a"), Item(EntitlementBytes("EN_a", 6))});
                  },
                  true,
                  {"del EN_a", "add EN_a", "delta 10 -> 11, 2", "updated"},
                  11,
                  6},
        DeltaCase{"ChangeOfAHeldRecord",
                  [] { return Delta(10, 11, {Item(EntitlementBytes("EN_a", 4))}); },
                  true,
                  {"add EN_a", "delta 10 -> 11, 1", "updated"},
                  11,
                  4},
        DeltaCase{
            "EmptyDeltaMovesOnlyTheTimeStamp", [] { return Delta(10, 12, {}); }, true, {"delta 10 -> 12, 0"}, 12, 1},
        DeltaCase{"UndecodableEntryAtTheEnd",
                  [] {
                      // The good entry comes first on purpose. If entries were applied as they
                      // were decoded, EN_a would already be 4 when the second one fails; the
                      // expected 1 shows that nothing is changed until the whole delta has been
                      // read.
                      return Delta(10, 11, {Item(EntitlementBytes("EN_a", 4)), Item(std::string("\x0a\x7f", 2))});
                  },
                  false,
                  {},
                  10,
                  1},
        DeltaCase{"UndecodableDeletedKeyFirst",
                  []
                  {
                      Platform::InventoryItemProto bad;
                      bad.SetDeletedItemKey(std::string("\x1a\x7f", 2));
                      // With an original time stamp of 0 this would replace the whole inventory.
                      // The expected empty log shows that the held records are not cleared before
                      // the refusal.
                      return Delta(0, 11, {bad, Item(EntitlementBytes("EN_a", 4))});
                  },
                  false,
                  {},
                  10,
                  1},
        DeltaCase{"EntryOfAnUnknownKind",
                  // Field 23 names no record kind: the union parses with no case.
                  [] {
                      // The length is given because the last byte is zero and would otherwise end
                      // the literal one byte early. Unlike broken bytes, an entry of an unknown
                      // kind does not refuse the delta, so EN_a still becomes 4.
                      return Delta(10, 11, {Item(std::string("\xBA\x01\x00", 3)), Item(EntitlementBytes("EN_a", 4))});
                  },
                  true,
                  // The skipped entry is not counted.
                  {"add EN_a", "delta 10 -> 11, 1", "updated"},
                  11,
                  4}),
    [](const auto& info) { return std::string(info.param.Name); });

// An entry with an unusable stat key, and the one log line it must cause.
struct KeylessStatCase
{
    const char* Name;
    std::function<Platform::InventoryItemProto()> Entry;
    // Only the text after the level and the group; the test puts "E [common.stat_key_proto] " in
    // front of it.
    const char* Line;
};

class KeylessStat : public InventoryManagerTest, public testing::WithParamInterface<KeylessStatCase>
{
};

// A stored stat, or the deletion of one, whose key has no id is skipped, the key's own line goes to the stat key's
// log group, and the rest of the delta still applies.
TEST_P(KeylessStat, IsSkippedAndLoggedInTheStatKeyGroup)
{
    StartHolding();
    // Capturing starts after the setup delta, so its log output cannot get into the comparison.
    Core::Testing::LogCapture capture;
    // EN_b arrives with the value it already has, 2, and is still announced as "add EN_b". The
    // stat entry does not count, which leaves a count of 1 for two entries.
    ASSERT_TRUE(Inventory->ProcessDelta(Delta(10, 11, {GetParam().Entry(), Item(EntitlementBytes("EN_b", 2))})));
    // Comparing the whole list also proves that the key is reported once and not again at a later
    // step.
    EXPECT_EQ(capture.Containing("[common.stat_key_proto]"),
              (std::vector<std::string>{Core::Format("E [common.stat_key_proto] {0}", GetParam().Line)}));
    EXPECT_EQ(Log, (std::vector<std::string>{"add EN_b", "delta 10 -> 11, 1", "updated"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, KeylessStat,
                         testing::Values(KeylessStatCase{"RecordWithoutKey",
                                                         []
                                                         {
                                                             Inv::RuvadiInventoryItemProto item;
                                                             // Writing Value selects the stat in the union but
                                                             // leaves its Id unset, so there is a stat without
                                                             // any key.
                                                             item.MutablePlayerStat().Value = 3;
                                                             return Item(item.ToByteArray());
                                                         },
                                                         "[GetIdAsString] Stat is not signed to any type"},
                                         KeylessStatCase{"RecordWithInvalidPlayerStat",
                                                         []
                                                         {
                                                             Inv::RuvadiInventoryItemProto item;
                                                             // Here the key is present and its kind is chosen,
                                                             // but the enum value is the invalid one, which gives
                                                             // a different message from a missing key.
                                                             item.MutablePlayerStat().Id.Mutable().SetStat(
                                                                 Protos::Common::StatIdEnum::STAT_PLAYER_INVALID);
                                                             return Item(item.ToByteArray());
                                                         },
                                                         "[GetIdAsString] Stat Id is not signed to valid enum value"},
                                         KeylessStatCase{
                                             "DeletedFactionStatWithoutStat",
                                             []
                                             {
                                                 Inv::RuvadiInventoryKeyProto key;
                                                 // The faction is named but its stat is not, and the
                                                 // entry is a deletion. Keys of deletions thus go
                                                 // through the same check as keys of stored records.
                                                 key.MutableStat().MutableFactionStat().RefFacFactionProto = "Guild";
                                                 Platform::InventoryItemProto entry;
                                                 entry.SetDeletedItemKey(key.ToByteArray());
                                                 return entry;
                                             },
                                             "[GetIdAsString] Faction Stat Id is not signed to valid enum value"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The refused delta must not move the time stamp to 11, or the server would be told that the
// client has changes it never applied.
TEST_F(InventoryManagerTest, AnUndecodableEntryIsLoggedAndTheNextCallAsksFromTheOldTimeStamp)
{
    StartHolding();
    EXPECT_FALSE(Inventory->ProcessDelta(Delta(10, 11, {Item(std::string("\x0a\x7f", 2))})));
    // The client takes the time stamp it sends from this hook, so the check at the end means
    // something only if the hook is set.
    ASSERT_TRUE(Client.HasInventoryUpdateTime());
    Rpc::UpdatePlayerLocationRequestProto request;
    ScriptedAnswer location;
    location.Status = 1;
    // The answer is scripted before sending. The request bodies are collected in location, which
    // therefore has to stay alive until they are read below.
    Answer(38, location);
    ASSERT_TRUE(Client.Send(request));
    Frame();
    // Must be an ASSERT, because the next line reads Bodies[0].
    ASSERT_EQ(location.Bodies.size(), 1u);
    EXPECT_EQ(Protos::MutatingRPCRequest::ParseFrom(location.Bodies[0])->TimestampMillis, 10);
}

// Empty bytes also parse as a valid delta, namely a whole inventory at time stamp 0, which would
// delete every held record. A reply without a delta must therefore never get as far as
// ProcessDelta, and the empty log shows that it does not.
TEST_F(InventoryManagerTest, ASuccessWithEmptyDeltaBytesLeavesEveryRecord)
{
    StartHolding();
    Game->SetMutatingHandler(38,
                             [](std::int32_t, std::string_view)
                             {
                                 Plugin::FakeGame::MutatingAnswer answer;
                                 answer.OmitDelta = true;
                                 return answer;
                             });
    bool answered = false;
    ASSERT_TRUE(Client.Send<Rpc::UpdatePlayerLocationResponseProto>(Rpc::UpdatePlayerLocationRequestProto{},
                                                                    [&](const Rpc::UpdatePlayerLocationResponseProto&)
                                                                    { answered = true; }));
    Frame();
    EXPECT_TRUE(answered);
    EXPECT_EQ(ValueOf("EN_a"), 1);
    EXPECT_NE(Inventory->Get<PlayerVaultItem>("VI_x"), nullptr);
    EXPECT_TRUE(Log.empty());
}

// The reply's handler must not see a success whose delta the inventory refused: it would read records the
// inventory does not hold.
TEST_F(InventoryManagerTest, AReplyWhoseDeltaIsRefusedRunsTheFailurePathWithTheReasonAndNotTheHandler)
{
    StartHolding();
    Game->SetMutatingHandler(38,
                             [](std::int32_t, std::string_view)
                             {
                                 Plugin::FakeGame::MutatingAnswer answer;
                                 // One good and one broken item: the good one must not be applied
                                 // either, so EN_a stays 1 and does not become 9.
                                 answer.ChangedItems = {EntitlementBytes("EN_a", 9), std::string("\x0a\x7f", 2)};
                                 return answer;
                             });
    bool answered = false;
    std::vector<std::string> failures;
    ASSERT_TRUE(Client.Send<Rpc::UpdatePlayerLocationResponseProto>(
        Rpc::UpdatePlayerLocationRequestProto{},
        [&](const Rpc::UpdatePlayerLocationResponseProto&) { answered = true; },
        [&](const Ruvadi::Platform::Network::RpcException& failure) { failures.emplace_back(failure.what()); }));
    // Without a failure handler the reply's handler does not run either.
    bool answeredWithoutFailureHandler = false;
    // Sent before the same Frame() as the first request and given the same refused delta. The
    // single entry in failures comes from the first request alone.
    ASSERT_TRUE(Client.Send<Rpc::UpdatePlayerLocationResponseProto>(Rpc::UpdatePlayerLocationRequestProto{},
                                                                    [&](const Rpc::UpdatePlayerLocationResponseProto&)
                                                                    { answeredWithoutFailureHandler = true; }));
    Frame();
    EXPECT_FALSE(answered);
    EXPECT_FALSE(answeredWithoutFailureHandler);
    ASSERT_EQ(failures.size(), 1u);
    // The reason found by the inventory must reach the caller's failure handler, not just the
    // console.
    EXPECT_NE(failures[0].find("the record does not parse"), std::string::npos) << failures[0];
    EXPECT_EQ(ValueOf("EN_a"), 1); // refused whole
    EXPECT_TRUE(ConsoleHas("the inventory delta was not applied"));
}

// The records come from the whole inventory that the fake game answers with, not from a delta
// built here.
TEST_F(InventoryManagerTest, ThePlayerRecordBringsOneWholeInventoryPerStart)
{
    ASSERT_EQ(Inventory->Startup(0), Core::RepeatCall::Done);
    // Set twice to show that a later player record does not ask for the inventory again.
    Core::StaticCh<Protos::ClientPlayerProto>::Set(Protos::ClientPlayerProto{});
    Core::StaticCh<Protos::ClientPlayerProto>::Set(Protos::ClientPlayerProto{});
    Frame();
    Frame();
    EXPECT_EQ(ValueOf("EN_daily_bonus"), 3);
    EXPECT_NE(Inventory->Get<Protos::PlayerProfileProto>("true"), nullptr);
    // Counted over all the batches sent, since a repeated request could go out in a later batch
    // than the first.
    std::int32_t requests = 0;
    for (const auto& batch : SentBatches())
        requests += static_cast<std::int32_t>(std::count(batch.begin(), batch.end(), 380000));
    EXPECT_EQ(requests, 1);
    // Records are sent before the events that announce them, so a handler of "updated" can already
    // read every new record.
    EXPECT_EQ(Log.front(), "add EN_starter_pack");
    EXPECT_EQ(Log.back(), "updated");
}

// The data system answers Again until a whole inventory has been applied, which holds back
// whatever waits for it to finish starting.
TEST_F(InventoryManagerTest, AFailedWholeInventoryIsAskedAgainAfterAPauseAndTheDataSystemWaitsForIt)
{
    auto& data = *Systems.Systems.at("inventorydata_manager");
    // Asked before the inventory manager has even started, so waiting must also work when nothing
    // has been requested yet.
    EXPECT_EQ(data.Startup(0), Core::RepeatCall::Again);
    // The fault has to be set before the player record, because that record sets off the request.
    Fake.SetRpcFault(380000, 6, 0, 0);
    ASSERT_EQ(Inventory->Startup(0), Core::RepeatCall::Done);
    Core::StaticCh<Protos::ClientPlayerProto>::Set(Protos::ClientPlayerProto{});
    Frame();
    EXPECT_EQ(ValueOf("EN_daily_bonus"), -1);
    EXPECT_EQ(data.Startup(0.1F), Core::RepeatCall::Again);
    // Lifted before the pause has run out, so that the repeated request is the one that succeeds.
    // The limit of 40 frames below leaves room for the answer after the 20 frames of waiting.
    Fake.SetRpcFault(380000, 0, 0, 0);
    // The frame loop clamps frame times to 0.1 s: the first pause of 2 s takes 20 frames.
    EXPECT_TRUE(FramesUntil([&] { return data.Startup(0.1F) == Core::RepeatCall::Done; }, 40, 0.1F));
    EXPECT_EQ(ValueOf("EN_daily_bonus"), 3);
}

TEST_F(InventoryManagerTest, APushedDeltaReachesTheInventoryThroughTheListener)
{
    StartHolding();
    // The test does not connect the listener to Inventory. The pushed delta can only arrive
    // through what the two set up in their own Startup.
    Ruvadi::Platform::Network::SasUpdateListener listener;
    ASSERT_EQ(listener.Startup(0), Core::RepeatCall::Done);
    Protos::MutatingSasUpdate update;
    // The delta travels inside the pushed update as serialised bytes, so this path covers its
    // parsing as well.
    update.InventoryDelta = Delta(10, 30, {Item(EntitlementBytes("EN_pushed", 7))}).ToByteArray();
    Game->Push({update});
    Frame();
    EXPECT_EQ(ValueOf("EN_pushed"), 7);
    EXPECT_EQ(Inventory->LastTimestamp(), 30);
}

// The server's value wins: the edited 77 is reported and then replaced by 2.
TEST_F(InventoryManagerTest, ARecordChangedInPlaceIsLoggedAsServerAndClientAtItsNextUpdate)
{
    StartHolding();
    // Features must not do this; the manager notices at the record's next server update.
    const_cast<PlayerEntitlement*>(Inventory->Get<PlayerEntitlement>("EN_a"))->Value = 77;
    ASSERT_TRUE(Inventory->ProcessDelta(Delta(10, 11, {Item(EntitlementBytes("EN_a", 2))})));
    EXPECT_TRUE(ConsoleHas("Server"));
    EXPECT_TRUE(ConsoleHas("Client"));
    EXPECT_EQ(ValueOf("EN_a"), 2);
}

TEST_F(InventoryManagerTest, LocalChangesShowUntilRolledBackOrReplacedByTheServer)
{
    StartHolding();
    PlayerEntitlement local;
    local.Id = "EN_a";
    local.RefEnEntitlementId = "EN_a";
    local.Value = 50;
    // The returned object is the handle for undoing the change, so it is kept until the rollback.
    auto changes = Inventory->LocalChange(local);
    ASSERT_TRUE(changes);
    EXPECT_EQ(ValueOf("EN_a"), 50);
    (*changes)->Rollback();
    EXPECT_EQ(ValueOf("EN_a"), 1);

    auto again = Inventory->LocalChange(local);
    ASSERT_TRUE(again);
    // The server's 3 replaces both the old 1 and the local 50. A rollback that simply restored the
    // earlier value would wrongly bring back 1.
    ASSERT_TRUE(Inventory->ProcessDelta(Delta(10, 11, {Item(EntitlementBytes("EN_a", 3))})));
    EXPECT_EQ(ValueOf("EN_a"), 3);
    (*again)->Rollback(); // the server dropped the local version already
    EXPECT_EQ(ValueOf("EN_a"), 3);

    PlayerEntitlement unheld;
    unheld.RefEnEntitlementId = "EN_none";
    // The held record comes first and the missing one second, so changing records one by one would
    // already have set EN_a to 50 before the failure. The keys must all be checked before the
    // first change.
    const auto refused = Inventory->LocalChange(local, unheld);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Error().Code, Core::ErrorCode::NotFound);
    EXPECT_EQ(ValueOf("EN_a"), 3); // the held one before it was not changed either
}

// A singleton record is filed under "true", so its key union set to true deletes it and set to false names nothing.
TEST_F(InventoryManagerTest, SingletonKeysDeleteTheOneRecordOfTheirKind)
{
    ASSERT_EQ(Inventory->Startup(0), Core::RepeatCall::Done);
    std::vector<Platform::InventoryItemProto> singles;
    // The last kind, 33, is handled by the default branch, so a kind added to this list needs its
    // own case.
    for (int kind : {1, 27, 31, 33})
    {
        Inv::RuvadiInventoryItemProto item;
        switch (kind)
        {
        case 1:
            item.MutablePlayerProfile().PlayerName = std::string("Ana");
            break;
        case 27:
            // Calling the Mutable accessor is enough to select the union's case. The record has no
            // field set and must still be stored.
            item.MutablePlayerSettings();
            break;
        case 31:
            item.MutableLocalNotificationHistory();
            break;
        default:
            item.MutableTermsOfService();
            break;
        }
        singles.push_back(Item(item.ToByteArray()));
    }
    ASSERT_TRUE(Inventory->ProcessDelta(Delta(0, 10, std::move(singles))));
    // Reads the four records in the order profile, settings, notification history, terms of
    // service; the expected lists below rely on that order.
    const auto held = [this]
    {
        return std::vector<bool>{Inventory->Get<Protos::PlayerProfileProto>("true") != nullptr,
                                 Inventory->Get<Inv::PlayerSettings>("true") != nullptr,
                                 Inventory->Get<Inv::PlayerLocalNotificationHistoryProto>("true") != nullptr,
                                 Inventory->Get<Inv::TermsOfService>("true") != nullptr};
    };
    ASSERT_EQ(held(), (std::vector<bool>{true, true, true, true}));
    // Builds a deletion entry from whichever key the given function sets, as DeletedEntitlement
    // does for one fixed kind.
    const auto deleting = [](const std::function<void(Inv::RuvadiInventoryKeyProto&)>& set)
    {
        Inv::RuvadiInventoryKeyProto key;
        set(key);
        Platform::InventoryItemProto entry;
        entry.SetDeletedItemKey(key.ToByteArray());
        return entry;
    };

    // The profile key set to false must leave the profile in place, while the settings key set to
    // true removes the settings, hence true, false, true, true.
    ASSERT_TRUE(Inventory->ProcessDelta(
        Delta(10, 11,
              {deleting([](auto& k) { k.SetProfile(false); }), deleting([](auto& k) { k.SetPlayerSettings(true); })})));
    EXPECT_EQ(held(), (std::vector<bool>{true, false, true, true}));
    ASSERT_TRUE(Inventory->ProcessDelta(
        Delta(11, 12,
              {deleting([](auto& k) { k.SetProfile(true); }), deleting([](auto& k) { k.SetLocalNotification(true); }),
               deleting([](auto& k) { k.SetTermsOfService(true); })})));
    EXPECT_EQ(held(), (std::vector<bool>{false, false, false, false}));
}

// The change is reported as an error from MoveNext, so a caller must check the result itself
// before reading the bool inside it.
TEST_F(InventoryManagerTest, AnEnumerationOverAKindThatChangesFailsItsNextStep)
{
    StartHolding();
    auto walk = Inventory->Enumerate<PlayerEntitlement>();
    auto step = walk.MoveNext();
    ASSERT_TRUE(step);
    ASSERT_TRUE(*step);
    EXPECT_EQ(walk.Current().RefEnEntitlementId, "EN_a");
    // Deletes EN_b while the walk stands on EN_a: the walk fails even though its current record is
    // untouched.
    ASSERT_TRUE(Inventory->ProcessDelta(Delta(10, 11, {DeletedEntitlement("EN_b")})));
    const auto next = walk.MoveNext();
    ASSERT_FALSE(next);
    EXPECT_NE(next.Error().Message.find("changed while it was being enumerated"), std::string::npos);

    // Reset starts again from the present records, so the same object can be used after the
    // failure and now finds only EN_a.
    walk.Reset();
    std::vector<std::string> seen;
    // Stops both at the end and on an error; the comparison of seen afterwards would show a walk
    // that broke off too early.
    for (auto s = walk.MoveNext(); s && *s; s = walk.MoveNext())
        seen.push_back(walk.Current().RefEnEntitlementId);
    EXPECT_EQ(seen, (std::vector<std::string>{"EN_a"}));
    // A kind with no records ends at the first step with a successful false, which is different
    // from the error above.
    auto empty = Inventory->Enumerate<Protos::PlayerProfileProto>();
    const auto none = empty.MoveNext();
    ASSERT_TRUE(none);
    EXPECT_FALSE(*none);
}

// The log is not cleared after Shutdown, so the final comparison also shows that dropping the held
// records sends no "del" lines. The "first" suffix and "received" return because a new start
// forgets the earlier inventory.
TEST_F(InventoryManagerTest, ShutdownClearsTheHooksAndTheNextStartBeginsAtTimeStampZero)
{
    StartHolding();
    ASSERT_EQ(Inventory->Shutdown(0), Core::RepeatCall::Done);
    EXPECT_FALSE(Client.HasInventoryUpdate());
    EXPECT_EQ(Inventory->Get<PlayerEntitlement>("EN_a"), nullptr);
    ASSERT_EQ(Inventory->Startup(0), Core::RepeatCall::Done);
    EXPECT_EQ(Inventory->LastTimestamp(), 0);
    ASSERT_TRUE(Inventory->ProcessDelta(Delta(0, 5, {})));
    EXPECT_EQ(Log, (std::vector<std::string>{"delta 0 -> 5, 0 first", "received"}));
}

} // namespace
} // namespace Ruvadi::State::Testing
