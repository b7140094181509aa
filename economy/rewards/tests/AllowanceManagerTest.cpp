// The allowance manager through the game RPC client, the plug-in and the fake game server: the requests it sends,
// the outcome each reply status takes, the delta applied before the callback, the calls for all trackers, and a call
// that fails on the way (whose failure callback runs, so a caller waiting for an answer gets one).

#include "economy/rewards/AllowanceManager.h"

#include "plugin/fakegame/FakeAllowanceHandlers.h"
#include "plugin/fakegame/tests/FakeGameFixture.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Economy::Rewards
{
namespace
{

using Plugin::FakeGame::FakeAllowanceHandlers;
using Protos::StatusCode;
namespace Rpc = Protos::Rpc;
// A fixed server time in milliseconds, so a reset time can be compared exactly instead of within a
// tolerance.
constexpr std::int64_t kNow = 1'800'000'000'000;

// Joins the manager under test to the fake server. Replies arrive only while frames run, so a test
// issues a call and then waits through FramesUntil. The server keeps its state between the calls
// of one test, which makes the order of the rows in the tables below matter.
class AllowanceManagerTest : public Plugin::FakeGame::Testing::FakeGameFixture
{
protected:
    void SetUp() override
    {
        FakeGameFixture::SetUp();
        // A fatal failure inside the base SetUp returns only from that function, so it has to be
        // asked for here before Game is used.
        if (HasFatalFailure())
            return;
        Game->Allowances().SetClock([] { return kNow; });
        InventoryTime = Game->InventoryTime(); // the client is up to date: a delta holds only the changes
    }
    // Checks done before each frame and once more after the last, so a condition that already
    // holds costs no frame and one met by the final frame still counts. At the limit it returns
    // false rather than hanging the test.
    template <typename F> bool FramesUntil(F done, int limit = 60)
    {
        for (int i = 0; i < limit && !done(); ++i)
            Frame();
        return done();
    }
    // The records of the last delta received.
    [[nodiscard]] std::vector<Protos::Inventory::RuvadiInventoryItemProto> LastDeltaRecords() const
    {
        std::vector<Protos::Inventory::RuvadiInventoryItemProto> records;
        if (Deltas.empty())
            return records;
        using Case = Corvane::Platform::Internal::Protos::InventoryItemProto::InventoryItemOneofCase;
        // Entries that are not items, and items that fail to parse, are skipped without a report,
        // so callers check the number or content of what comes back.
        for (const auto& entry : Deltas.back().InventoryItem)
            if (entry.InventoryItemCase() == Case::Item)
                if (auto item = Protos::Inventory::RuvadiInventoryItemProto::ParseFrom(entry.Item()))
                    records.push_back(std::move(*item));
        return records;
    }

    AllowanceManager Manager;
};

// What one call reported: "success", "failure" or nothing yet, with the events seen before it.
struct Outcome
{
    // Empty means that neither callback has run yet; the waits below end as soon as it is filled.
    std::string Result;
    // The number of deltas already received at the moment the success callback ran.
    std::size_t DeltasBefore = 0;
    // Stays unset on a failure, because the failure callback takes no status.
    StatusCode Status = StatusCode::STATUS_CODE_UNSET;
};

TEST_F(AllowanceManagerTest, TheUpdateSendsTheTrackerIdAndOnlySuccessIsSuccess)
{
    struct Case
    {
        std::optional<StatusCode> Scripted;
        const char* Expected;
        const char* ErrorLine;
    };
    const std::vector<Case> rows = {
        {std::nullopt, "success", nullptr},
        {StatusCode::SUCCESS_ALLOWANCE_PARTIALLY_COLLECTED, "failure",
         "Error Updating allowance tracker: SUCCESS_ALLOWANCE_PARTIALLY_COLLECTED"},
        {StatusCode::ERR_ALLOWANCE_TRACKER_NOT_FOUND, "failure",
         "Error Updating allowance tracker: ERR_ALLOWANCE_TRACKER_NOT_FOUND"},
    };
    for (const auto& row : rows)
    {
        // Without a scripted status the fake server answers by its own rules, which is what the
        // first row relies on.
        if (row.Scripted)
            Game->Allowances().ScriptStatus(FakeAllowanceHandlers::kUpdateTracker, *row.Scripted);
        Deltas.clear();
        Outcome outcome;
        Manager.UpdateAllowanceTrackerById(
            "FreeKeysTimeConfig",
            [&](const Rpc::UpdateAllowanceTrackerByIdResponseProto& reply) {
                // The delta count is taken inside the callback. Read after the wait, it could not
                // tell a delta that came before the callback from one that came after it.
                outcome = {"success", Deltas.size(), reply.Result};
            },
            [&] { outcome.Result = "failure"; });
        ASSERT_TRUE(FramesUntil([&] { return !outcome.Result.empty(); })) << row.Expected;
        EXPECT_EQ(outcome.Result, row.Expected);
        if (row.ErrorLine != nullptr)
        {
            EXPECT_TRUE(ConsoleHas(row.ErrorLine)) << row.ErrorLine;
            EXPECT_TRUE(Deltas.empty()) << "a failure changes nothing";
        }
        else
        {
            EXPECT_EQ(outcome.Status, StatusCode::SUCCESS);
            EXPECT_EQ(outcome.DeltasBefore, 1u) << "the delta is applied before the callback runs";
            const auto records = LastDeltaRecords();
            // Fatal, because the next line indexes the first record.
            ASSERT_EQ(records.size(), 1u);
            const auto& tracker = records[0].AllowanceTracker();
            EXPECT_EQ(tracker.Id, "FreeKeysTimeConfig");
            EXPECT_EQ(tracker.AllowanceTimeTracker().AllowanceFromTimeIntervalTracker.Get().ResetTime,
                      kNow + FakeAllowanceHandlers::kKeyIntervalMillis)
                << "the first update starts the accrual";
        }
    }
}

// The rows are one running story and cannot be reordered. From 3 held and 2 waiting, the partial
// collection moves one key (4 held, 1 waiting), the refused call moves none, the plain call takes
// the last one (5 held, 0 waiting), and the fourth finds nothing to collect.
TEST_F(AllowanceManagerTest, TheCollectionCountsAPartialCollectionAsSuccess)
{
    struct Case
    {
        const char* Script; // "partial", a failing status, or none
        std::optional<StatusCode> Failing;
        const char* Expected;
        StatusCode Status;
        int HeldAfter;
    };
    // The new player holds 3 keys and has 2 waiting.
    const std::vector<Case> rows = {
        {"partial", std::nullopt, "success", StatusCode::SUCCESS_ALLOWANCE_PARTIALLY_COLLECTED, 4},
        {"status", StatusCode::ERR_ALLOWANCE_MAX_LIMIT_REACHED, "failure", StatusCode::STATUS_CODE_UNSET, 4},
        {nullptr, std::nullopt, "success", StatusCode::SUCCESS, 5},
        {nullptr, std::nullopt, "failure", StatusCode::STATUS_CODE_UNSET, 5}, // nothing waits any more
    };
    for (const auto& row : rows)
    {
        // The null test comes first because building a std::string from a null pointer is
        // undefined. The value "status" matches no branch; that row is driven by Failing alone.
        if (row.Script != nullptr && std::string(row.Script) == "partial")
            Game->Allowances().ScriptPartialCollection(1);
        if (row.Failing)
            Game->Allowances().ScriptStatus(FakeAllowanceHandlers::kCollect, *row.Failing);
        Deltas.clear();
        Outcome outcome;
        Manager.CollectAllowanceById(
            "FreeKeysTimeConfig",
            [&](const Rpc::CollectAllowanceByIdResponseProto& reply) {
                outcome = {"success", Deltas.size(), reply.Result};
            },
            [&] { outcome.Result = "failure"; });
        ASSERT_TRUE(FramesUntil([&] { return !outcome.Result.empty(); })) << row.HeldAfter;
        EXPECT_EQ(outcome.Result, row.Expected) << row.HeldAfter;
        EXPECT_EQ(outcome.Status, row.Status) << row.HeldAfter;
        EXPECT_EQ(Game->Allowances().KeysHeld(), row.HeldAfter);
        if (outcome.Result == "success")
        {
            EXPECT_EQ(outcome.DeltasBefore, 1u);
            // Starts at -1 so that a delta without the key record cannot pass for a count of zero.
            int held = -1;
            // The kind is checked before the vault item is read. The quantity in the delta is the
            // new total, not the gain: after the first row it is 4, not 1.
            for (const auto& record : LastDeltaRecords())
                if (record.TypeCase() == Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase::PlayerVaultItem &&
                    record.PlayerVaultItem().RefViId == "Key_Briefcase_Default")
                    held = record.PlayerVaultItem().Quantity;
            EXPECT_EQ(held, row.HeldAfter) << "the keys reach the vault through the delta";
        }
    }
    // The two failing rows are told apart here, since their callbacks report only that the call
    // failed: the first line comes from the scripted status, the second from the server finding
    // nothing to collect.
    EXPECT_TRUE(ConsoleHas("Error when CollectAllowanceById : ERR_ALLOWANCE_MAX_LIMIT_REACHED"));
    EXPECT_TRUE(ConsoleHas("Error when CollectAllowanceById : ERR_ALLOWANCE_EMPTY_READY_TO_COLLECT"));
}

TEST_F(AllowanceManagerTest, AnUnknownTrackerIsRefusedByTheServer)
{
    bool failed = false;
    // An empty id ends in the same not-found status as the unknown name used below.
    Manager.CollectAllowanceById("", {}, [&] { failed = true; });
    ASSERT_TRUE(FramesUntil([&] { return failed; }));
    EXPECT_TRUE(ConsoleHas("Error when CollectAllowanceById : ERR_ALLOWANCE_TRACKER_NOT_FOUND"));
    // Absent callbacks: the reply is still handled and logged.
    Manager.UpdateAllowanceTrackerById("Elsewhere", {}, {});
    // With no callbacks given, the log line is the only sign that the reply was handled, so the
    // wait is on that.
    EXPECT_TRUE(
        FramesUntil([&] { return ConsoleHas("Error Updating allowance tracker: ERR_ALLOWANCE_TRACKER_NOT_FOUND"); }));
}

TEST_F(AllowanceManagerTest, AFailedCallLogsThenRunsTheFailureCallbackOnce)
{
    struct Case
    {
        std::int32_t Method;
        const char* Line;
    };
    for (const auto& row : {Case{FakeAllowanceHandlers::kUpdateTracker, "UpdateAllowanceTrackerById failed "},
                            Case{FakeAllowanceHandlers::kCollect, "CollectAllowanceById failed "}})
    {
        // The fault is set for one method, so each pass sets its own before calling.
        Fake.SetRpcFault(row.Method, 6, 0, 0);
        Deltas.clear();
        int successes = 0;
        int failures = 0;
        bool loggedFirst = false;
        const auto onFailure = [&]
        {
            // Looked up inside the callback, since a check made afterwards could not show which of
            // the two came first.
            loggedFirst = ConsoleHas(row.Line);
            ++failures;
        };
        if (row.Method == FakeAllowanceHandlers::kCollect)
            Manager.CollectAllowanceById(
                "FreeKeysTimeConfig", [&](const auto&) { ++successes; }, onFailure);
        else
            Manager.UpdateAllowanceTrackerById(
                "FreeKeysTimeConfig", [&](const auto&) { ++successes; }, onFailure);
        EXPECT_TRUE(FramesUntil([&] { return ConsoleHas(row.Line); })) << row.Line;
        // Runs on after the failure was logged, so that a repeated failure callback or a late
        // success would still be counted.
        for (int i = 0; i < 10; ++i)
            Frame();
        EXPECT_EQ(successes, 0) << row.Line;
        EXPECT_EQ(failures, 1) << row.Line;
        EXPECT_TRUE(loggedFirst) << "the Error line comes before the callback";
    }
    EXPECT_TRUE(Deltas.empty()) << "a failed call brings no delta";
}

TEST_F(AllowanceManagerTest, WithoutTheClientNothingIsSentAndTheFailureIsReported)
{
    // Puts an empty pointer in place of the RPC client. The result of Temp is kept in a named
    // local so that it lasts until the end of the test.
    auto swap = Core::Singleton<Platform::Network::IGameRpc>::Temp(std::shared_ptr<Platform::Network::IGameRpc>{});
    int successes = 0;
    int failures = 0;
    Manager.CollectAllowanceById(
        "FreeKeysTimeConfig", [&](const auto&) { ++successes; }, [&] { ++failures; });
    // No frame has run since the call, so both the log line and the failure callback must have
    // happened before CollectAllowanceById returned.
    EXPECT_TRUE(ConsoleHas("CollectAllowanceById failed "));
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Fake.SentRpcCount(), 0);
}

TEST_F(AllowanceManagerTest, TheCallsForAllTrackersTakeTheirOwnStatusRules)
{
    // The update of all: only SUCCESS is success.
    std::optional<StatusCode> updated;
    // Both callbacks fill the same optional: a value of any kind ends the wait, and the unset
    // status marks a failure. A failed call therefore shows up as a wrong status, not as a
    // timeout.
    Manager.UpdateAllAllowanceTrackers([&](const Rpc::UpdateAllAllowanceTrackersResponseProto& reply)
                                       { updated = reply.Result; },
                                       [&] { updated = StatusCode::STATUS_CODE_UNSET; });
    ASSERT_TRUE(FramesUntil([&] { return updated.has_value(); }));
    EXPECT_EQ(*updated, StatusCode::SUCCESS);
    EXPECT_TRUE(ConsoleHas("fake game: UPDATE_ALL_ALLOWANCE_TRACKERS FreeKeysTimeConfig x1 -> SUCCESS"));

    // The same status that counts as success for a collection must count as failure for an update.
    Game->Allowances().ScriptStatus(FakeAllowanceHandlers::kUpdateAll,
                                    StatusCode::SUCCESS_ALLOWANCE_PARTIALLY_COLLECTED);
    bool updateFailed = false;
    Manager.UpdateAllAllowanceTrackers({}, [&] { updateFailed = true; });
    ASSERT_TRUE(FramesUntil([&] { return updateFailed; }));
    EXPECT_TRUE(ConsoleHas("Error Updating all allowance trackers: SUCCESS_ALLOWANCE_PARTIALLY_COLLECTED"));

    // The collection of all: a partial collection is a success; the keys reach the vault.
    Game->Allowances().ScriptPartialCollection(1);
    std::optional<StatusCode> collected;
    Manager.CollectAllAllowances([&](const Rpc::CollectAllAllowancesResponseProto& reply) { collected = reply.Result; },
                                 [&] { collected = StatusCode::STATUS_CODE_UNSET; });
    ASSERT_TRUE(FramesUntil([&] { return collected.has_value(); }));
    EXPECT_EQ(*collected, StatusCode::SUCCESS_ALLOWANCE_PARTIALLY_COLLECTED);
    // One of the two waiting keys was collected: 3 + 1 = 4, with one still waiting for the next
    // call.
    EXPECT_EQ(Game->Allowances().KeysHeld(), 4);

    // Without the reset the next wait would end at once on the previous status.
    collected.reset();
    Manager.CollectAllAllowances([&](const auto& reply) { collected = reply.Result; }, {});
    ASSERT_TRUE(FramesUntil([&] { return collected.has_value(); }));
    EXPECT_EQ(*collected, StatusCode::SUCCESS);

    bool emptyFailed = false;
    // The second collection took the last waiting key, so this one has nothing left and fails
    // without any scripting.
    Manager.CollectAllAllowances({}, [&] { emptyFailed = true; });
    ASSERT_TRUE(FramesUntil([&] { return emptyFailed; }));
    EXPECT_TRUE(ConsoleHas("Error when CollectAllAllowances : ERR_ALLOWANCE_EMPTY_READY_TO_COLLECT"));
    EXPECT_TRUE(
        ConsoleHas("fake game: COLLECT_ALL_ALLOWANCES FreeKeysTimeConfig x0 -> ERR_ALLOWANCE_EMPTY_READY_TO_COLLECT"));
    // Still 4 + 1 = 5: the refused collection added nothing.
    EXPECT_EQ(Game->Allowances().KeysHeld(), 5);
}

TEST_F(AllowanceManagerTest, TheCallsForAllTrackersReportATransportFailure)
{
    for (const auto method : {FakeAllowanceHandlers::kUpdateAll, FakeAllowanceHandlers::kCollectAll})
    {
        Fake.SetRpcFault(method, 6, 0, 0);
        int failures = 0;
        if (method == FakeAllowanceHandlers::kUpdateAll)
            Manager.UpdateAllAllowanceTrackers({}, [&] { ++failures; });
        else
            Manager.CollectAllAllowances({}, [&] { ++failures; });
        ASSERT_TRUE(FramesUntil([&] { return failures > 0; })) << method;
        // The wait ends on any count above zero; this narrows it to exactly one.
        EXPECT_EQ(failures, 1);
    }
    // The logged name is worded differently from the method UpdateAllAllowanceTrackers, so a
    // search of the log needs this spelling.
    EXPECT_TRUE(ConsoleHas("UpdateAllAllowancesTracker failed "));
    EXPECT_TRUE(ConsoleHas("CollectAllAllowances failed "));
}

} // namespace
} // namespace Ruvadi::Economy::Rewards
