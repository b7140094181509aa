// The free keys: the tracker and vault reads of the key manager over the real template and inventory managers,
// the panel's vault state and timer text, and the countdown's update requests against a recording allowance
// manager that the test answers.

#include "state/KeyManager.h"

#include "core/tests/RecordingSystems.h"
#include "economy/api/IAllowanceManager.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/api/IClockManager.h"
#include "state/tests/ManagerTestKit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::State::Testing
{
namespace
{

using namespace std::chrono_literals;
using Protos::Inventory::RuvadiInventoryItemProto;
namespace Rpc = Protos::Rpc;

constexpr std::int64_t kNow = 1'800'000'000'000;

// Time stands still until a test changes NowMs. Only the numeric readings carry it: MsToDateTime
// ignores its argument and gives a default value, and DateTimeToMs gives NowMs for whatever it
// gets.
class ManualClock final : public IClockManager
{
public:
    std::int64_t NowMs = kNow;
    [[nodiscard]] ClockDateTime GetNow() const override { return MsToDateTime(NowMs); }
    [[nodiscard]] ClockDateTime GetNowUtc() const override { return MsToDateTime(NowMs); }
    [[nodiscard]] std::uint64_t GetNowUtcInSeconds() const override { return static_cast<std::uint64_t>(NowMs) / 1000; }
    [[nodiscard]] std::uint64_t GetNowUtcInMilliseconds() const override { return static_cast<std::uint64_t>(NowMs); }
    [[nodiscard]] std::int64_t GetDiff(std::uint64_t lhs, std::uint64_t rhs) const override
    {
        // The unsigned subtraction wraps and the cast brings the sign back: 5 against 8 wraps to
        // 2^64 - 3, which reads as -3.
        return static_cast<std::int64_t>(lhs - rhs);
    }
    [[nodiscard]] std::string GetTimeLeftStr(std::int64_t) const override { return {}; }
    [[nodiscard]] std::int64_t DateTimeToMs(ClockDateTime) const override { return NowMs; }
    [[nodiscard]] ClockDateTime MsToDateTime(std::int64_t) const override { return {}; }
};

// Keeps every request with its callbacks, for the test to answer.
class RecordingAllowances final : public Economy::IAllowanceManager
{
public:
    // The callbacks are moved in here and stay callable after the requesting call has returned, so
    // a test picks the moment and the kind of answer, or gives none.
    struct Update
    {
        std::string Id;
        UpdateSuccess OnSuccess;
        Failure OnFailure;
    };
    struct Collect
    {
        std::string Id;
        CollectSuccess OnSuccess;
        Failure OnFailure;
    };
    void UpdateAllowanceTrackerById(std::string_view configId, UpdateSuccess onSuccess, Failure onFailure) override
    {
        Updates.push_back({std::string(configId), std::move(onSuccess), std::move(onFailure)});
    }
    void CollectAllowanceById(std::string_view trackerId, CollectSuccess onSuccess, Failure onFailure) override
    {
        Collects.push_back({std::string(trackerId), std::move(onSuccess), std::move(onFailure)});
    }
    // The key manager asks for its one tracker only: a call for all of them would be a mistake to see.
    void UpdateAllAllowanceTrackers(UpdateAllSuccess /*onSuccess*/, Failure /*onFailure*/) override { ++CallsForAll; }
    void CollectAllAllowances(CollectAllSuccess /*onSuccess*/, Failure /*onFailure*/) override { ++CallsForAll; }
    // Nothing is removed when a request is answered, so the size counts all requests so far and an
    // index keeps naming the same one.
    std::vector<Update> Updates;
    int CallsForAll = 0;
    std::vector<Collect> Collects;
};

RuvadiInventoryItemProto KeysHeld(int quantity)
{
    RuvadiInventoryItemProto item;
    auto& vault = item.MutablePlayerVaultItem();
    vault.RefViId = "Key_Briefcase_Default";
    vault.Quantity = quantity;
    return item;
}

// The free-key tracker: the waiting entries and, when given, the reset time.
RuvadiInventoryItemProto Tracker(const std::vector<int>& waiting, std::optional<std::int64_t> resetTime)
{
    RuvadiInventoryItemProto item;
    auto& tracker = item.MutableAllowanceTracker();
    tracker.Id = "FreeKeysTimeConfig";
    auto& time = tracker.MutableAllowanceTimeTracker();
    for (std::size_t i = 0; i < waiting.size(); ++i)
    {
        auto& ready = time.ReadyToCollectAllowanceFromTime.emplace_back();
        // Only the first entry names the key item. Tracker({2, 3}) holds 2 keys and 3 of another
        // item, which lets a test show that the waiting count adds both.
        ready.RefViVaultItemId = i == 0 ? "Key_Briefcase_Default" : "Other_Item";
        ready.Quantity = waiting[i];
    }
    // Without a reset time the interval tracker is not touched, which is a different record from
    // one whose reset time is 0; hence the optional.
    if (resetTime)
        time.AllowanceFromTimeIntervalTracker.Mutable().ResetTime = *resetTime;
    return item;
}

Protos::Gmt::RuvadiGMTProto KeyVaultType(int softLimit)
{
    return Envelope("VT_Keys", [&](Protos::Gmt::RuvadiGMTProto& e) { e.MutableVaultType().SoftLimit = softLimit; });
}

// Member order matters. Stage comes first because a KeyManager registers with the system manager
// as it is made, and Stage has installed the recording one by then. The restore handles come last,
// so they are destroyed first, while Clock and Allowances still exist.
class KeyManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Keys already exists when these two go in, as members are built before SetUp runs. This
        // works because the key manager looks both up when it is called, not when it is made.
        m_clockSwap = Core::Singleton<IClockManager>::Temp(Clock);
        m_allowancesSwap = Core::Singleton<Economy::IAllowanceManager>::Temp(Allowances);
        Stage.SetTemplates({KeyVaultType(10)});
    }
    void Hold(const std::vector<RuvadiInventoryItemProto>& records)
    {
        std::vector<Corvane::Platform::Internal::Protos::InventoryItemProto> entries;
        for (const auto& record : records)
            entries.push_back(Entry(record));
        ASSERT_TRUE(Stage.Apply(std::move(entries)));
    }
    // The server's answer to the oldest unanswered update: the tracker moved to resetTime, then success.
    void AnswerUpdate(std::size_t index, std::int64_t resetTime, int waiting = 3)
    {
        // The new record goes in before the callback, so whatever the countdown reads on success
        // is already the new reset time.
        Hold({Tracker({waiting}, resetTime)});
        ASSERT_LT(index, Allowances.Updates.size());
        Allowances.Updates[index].OnSuccess(Rpc::UpdateAllowanceTrackerByIdResponseProto{});
    }

    ManagerStage Stage;
    ManualClock Clock;
    RecordingAllowances Allowances;
    KeyManager Keys;

private:
    Core::Singleton<IClockManager>::Restore m_clockSwap;
    Core::Singleton<Economy::IAllowanceManager>::Restore m_allowancesSwap;
};

TEST_F(KeyManagerTest, TheVaultStateOfThePanel)
{
    struct Case
    {
        int Held;
        int Waiting;
        bool Full;
        bool AlmostFull;
        int RoomLeft;
        bool CanCollect;
    };
    // With capacity 10, 8 held and 3 waiting would make 11: almost full, with room for 2, and
    // still collectable. Once 10 are held Full takes over and AlmostFull goes off, even with keys
    // waiting. The room left is not cut at zero, so 12 held gives -2.
    const std::vector<Case> rows = {
        {5, 3, false, false, 5, true}, // room for all
        {8, 3, false, true, 2, true},  // one would overflow: the warning names the room left
        {10, 3, true, false, 0, false},  {5, 0, false, false, 5, false}, // nothing waiting
        {12, 0, true, false, -2, false},
    };
    for (const auto& row : rows)
    {
        Hold({KeysHeld(row.Held), Tracker({row.Waiting}, kNow + 1000)});
        const auto state = ReadKeyVault(Keys.GetNumFreeKeysAvailable());
        EXPECT_EQ(state.Current, row.Held);
        EXPECT_EQ(state.Capacity, 10);
        EXPECT_EQ(state.Full, row.Full) << row.Held << "+" << row.Waiting;
        EXPECT_EQ(state.AlmostFull, row.AlmostFull) << row.Held << "+" << row.Waiting;
        EXPECT_EQ(state.RoomLeft, row.RoomLeft) << row.Held << "+" << row.Waiting;
        EXPECT_EQ(state.CanCollect, row.CanCollect) << row.Held << "+" << row.Waiting;
        EXPECT_EQ(state.CurrentText, std::to_string(row.Held));
        EXPECT_EQ(state.CapacityText, "/10");
    }
}

TEST_F(KeyManagerTest, WithoutTheKeyVaultTypeTheCapacityIsMinusOne)
{
    Stage.SetTemplates({});
    Hold({KeysHeld(3), Tracker({2}, kNow + 1000)});
    const auto state = ReadKeyVault(Keys.GetNumFreeKeysAvailable());
    EXPECT_EQ(state.Capacity, -1);
    EXPECT_EQ(state.CapacityText, "/-1");
    // Three held is already above -1, so the missing type reads as a full vault and blocks
    // collecting, although two keys are waiting.
    EXPECT_TRUE(state.Full);
    EXPECT_FALSE(state.AlmostFull);
    EXPECT_FALSE(state.CanCollect);
}

TEST_F(KeyManagerTest, WithoutRecordsNothingIsHeldOrWaiting)
{
    const auto state = ReadKeyVault(Keys.GetNumFreeKeysAvailable());
    EXPECT_EQ(state.Current, 0);
    EXPECT_EQ(state.CurrentText, "0");
    EXPECT_FALSE(state.CanCollect);
    EXPECT_EQ(Keys.GetNumFreeKeysAvailable(), 0);
    EXPECT_EQ(Keys.GetTimeUntilNextFreeKey(), 0ms);
}

TEST_F(KeyManagerTest, TheKeysWaitingAreTheSumOfEveryEntry)
{
    Hold({Tracker({2, 3}, std::nullopt)});
    EXPECT_EQ(Keys.GetNumFreeKeysAvailable(), 5) << "entries of any item count";
    EXPECT_EQ(Keys.GetTimeUntilNextFreeKey(), 0ms) << "no interval tracker";
    // The largest 32-bit value plus 5 would overflow a plain int sum; the total has to stop at
    // 2,147,483,647.
    Hold({Tracker({std::numeric_limits<std::int32_t>::max(), 5}, std::nullopt)});
    EXPECT_EQ(Keys.GetNumFreeKeysAvailable(), std::numeric_limits<std::int32_t>::max()) << "saturates";
    // Same tracker id as before but with a distance tracker inside, so finding the record by id is
    // not enough: its kind decides whether keys are waiting. The zero also shows that the earlier
    // count does not linger.
    RuvadiInventoryItemProto distance;
    distance.MutableAllowanceTracker().Id = "FreeKeysTimeConfig";
    distance.MutableAllowanceTracker().MutableAllowanceDistanceTracker().MetersWalked = 10;
    Hold({distance});
    EXPECT_EQ(Keys.GetNumFreeKeysAvailable(), 0) << "not a time tracker";
    EXPECT_EQ(Keys.GetTimeUntilNextFreeKey(), 0ms);
}

TEST_F(KeyManagerTest, TheTimeToTheNextKeyAndItsText)
{
    struct Case
    {
        std::int64_t ResetFromNow;
        std::int64_t ExpectedMs;
        const char* Text;
    };
    // This is 93,784,000 ms. The text takes the hours modulo a day, so these 26 hours show as 02.
    const auto span = std::chrono::milliseconds(24h + 2h + 3min + 4s).count();
    const std::vector<Case> rows = {
        {span, span, "02:03:04"},   // whole days are not shown
        {-span, -span, "02:03:04"}, // a passed reset time shows without sign
        {-1500, -1500, "00:00:01"}, // rounded towards zero
        {59'999, 59'999, "00:00:59"}, {0, 0, "00:00:00"},
    };
    for (const auto& row : rows)
    {
        Hold({Tracker({1}, kNow + row.ResetFromNow)});
        const auto left = Keys.GetTimeUntilNextFreeKey();
        EXPECT_EQ(left.count(), row.ExpectedMs);
        EXPECT_EQ(FormatKeyTimer(left), row.Text) << row.ResetFromNow;
    }
    // The lowest 64-bit value has no positive counterpart, so plainly negating it would overflow.
    // Just the length of HH:MM:SS is checked.
    EXPECT_EQ(FormatKeyTimer(std::chrono::milliseconds{std::numeric_limits<std::int64_t>::min()}).size(), 8u)
        << "the most negative span still has a magnitude";
    // Reset time minus now would fall below the 64-bit range here. It must stick at the lowest
    // value, since wrapping would turn it into a large positive wait.
    Hold({Tracker({1}, std::numeric_limits<std::int64_t>::min())});
    EXPECT_EQ(Keys.GetTimeUntilNextFreeKey().count(), std::numeric_limits<std::int64_t>::min())
        << "a reset time at the end of the range saturates";
}

TEST_F(KeyManagerTest, RequestsGoToTheAllowanceManager)
{
    int updated = 0;
    Keys.UpdateAllFreeKeysTrackers([&](const auto&) { ++updated; }, {});
    Keys.CollectFreeKeysByTrackerId("SomeTracker", {}, {});
    ASSERT_EQ(Allowances.Updates.size(), 1u);
    EXPECT_EQ(Allowances.Updates[0].Id, "FreeKeysTimeConfig");
    ASSERT_EQ(Allowances.Collects.size(), 1u);
    EXPECT_EQ(Allowances.Collects[0].Id, "SomeTracker");
    Allowances.Updates[0].OnSuccess(Rpc::UpdateAllowanceTrackerByIdResponseProto{});
    EXPECT_EQ(updated, 1);

    // A null allowance manager replaces the recording one until the test ends. Both requests then
    // call their failure callback before returning, which is why the count can be checked straight
    // away.
    auto none = Core::Singleton<Economy::IAllowanceManager>::Temp(std::shared_ptr<Economy::IAllowanceManager>{});
    int failures = 0;
    Keys.UpdateAllFreeKeysTrackers({}, [&] { ++failures; });
    Keys.CollectFreeKeysByTrackerId("FreeKeysTimeConfig", {}, [&] { ++failures; });
    EXPECT_EQ(failures, 2) << "without the allowance manager nothing can be asked";
}

TEST_F(KeyManagerTest, TheSystemComesAfterTheAllowanceManager)
{
    Core::Testing::RecordingSystems systems;
    auto swap = Core::Singleton<Core::ISystemManager>::Temp(systems);
    // Making the manager is what registers it. The fixture's own Keys registered with Stage's
    // systems earlier, so this fresh list sees only the second one.
    const KeyManager manager;
    ASSERT_TRUE(systems.Systems.contains("key_manager"));
    EXPECT_EQ(systems.Dependencies["key_manager"],
              (std::vector<std::string>{"gmt_manager", "inventory_manager", "allowance_manager"}));
}

class FreeKeyCountdownTest : public KeyManagerTest
{
protected:
    // Being in the derived fixture, the countdown is built after Keys and destroyed before it and
    // before the recorded callbacks in Allowances.
    FreeKeyCountdown Countdown{Keys};
};

TEST_F(FreeKeyCountdownTest, RunningOutAsksOnceUntilTheReplyMovesTheResetTime)
{
    Hold({Tracker({2}, kNow + 100)});
    Countdown.Restart();
    EXPECT_FALSE(Countdown.Advance(50ms));
    EXPECT_EQ(Countdown.TimeUntilNextKey(), 50ms);
    EXPECT_TRUE(Allowances.Updates.empty());
    // The clock goes on by the same 150 ms as the two frames together, 50 and 100. Reading the
    // tracker again then gives 100 - 150 = -50 ms.
    Clock.NowMs += 150;
    EXPECT_TRUE(Countdown.Advance(100ms)) << "run out: the time is read again";
    ASSERT_EQ(Allowances.Updates.size(), 1u);
    EXPECT_TRUE(Countdown.UpdateInFlight());
    EXPECT_EQ(Countdown.TimeUntilNextKey(), -50ms) << "from the records held before the reply";
    // The reply takes many frames: no second request meanwhile.
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE(Countdown.Advance(33ms));
    // 100 frames of 33 ms make 3.3 s, still short of the point where an unanswered update counts
    // as lost.
    EXPECT_EQ(Allowances.Updates.size(), 1u);
    // The reply clears the in-flight state at once, but the new time is reported by the next
    // Advance, which returns true even for a frame of 0 ms.
    AnswerUpdate(0, Clock.NowMs + 60'000);
    EXPECT_FALSE(Countdown.UpdateInFlight());
    EXPECT_TRUE(Countdown.Advance(0ms)) << "the reply's time reaches the indicators";
    EXPECT_EQ(Countdown.TimeUntilNextKey(), 60'000ms);
    EXPECT_FALSE(Countdown.Advance(1000ms));
    EXPECT_EQ(Allowances.Updates.size(), 1u);
}

TEST_F(FreeKeyCountdownTest, AReplyLeavingTheResetTimeInThePastWaitsBeforeTheNext)
{
    Hold({Tracker({2}, kNow - 1000)});
    Countdown.Restart();
    (void)Countdown.Advance(10ms);
    ASSERT_EQ(Allowances.Updates.size(), 1u);
    AnswerUpdate(0, kNow - 500); // success, but the server did not move the reset time past now
    EXPECT_LT(Countdown.TimeUntilNextKey(), 0ms);
    // 4.99 s of frames: nothing more is asked.
    for (int i = 0; i < 499; ++i)
        (void)Countdown.Advance(10ms);
    // The wait counts from the reply: 499 frames of 10 ms make 4,990 ms and send nothing, and the
    // next one reaches 5,000 ms. Without the wait, a reset time stuck in the past would bring a
    // request on frame after frame.
    EXPECT_EQ(Allowances.Updates.size(), 1u);
    (void)Countdown.Advance(10ms);
    EXPECT_EQ(Allowances.Updates.size(), 2u) << "after the wait, the next update goes";
}

TEST_F(FreeKeyCountdownTest, AFailedOrLostUpdateIsAskedAgainLater)
{
    Hold({Tracker({2}, std::nullopt)}); // no reset time: the time left stays at zero
    Countdown.Restart();
    (void)Countdown.Advance(10ms);
    ASSERT_EQ(Allowances.Updates.size(), 1u);
    // The failure ends the update but does not send a new one by itself. The wait runs from here
    // and is over exactly at kRetryWait.
    Allowances.Updates[0].OnFailure();
    (void)Countdown.Advance(FreeKeyCountdown::kRetryWait - 10ms);
    EXPECT_EQ(Allowances.Updates.size(), 1u) << "a failure waits too";
    (void)Countdown.Advance(10ms);
    // From here the second update gets no answer. Its time limit starts when it is sent, so the 10
    // ms of the sending frame do not count.
    ASSERT_EQ(Allowances.Updates.size(), 2u);
    // No answer at all (a call that failed on the way answers neither callback).
    (void)Countdown.Advance(FreeKeyCountdown::kUnanswered - 1ms);
    EXPECT_EQ(Allowances.Updates.size(), 2u);
    (void)Countdown.Advance(1ms);
    EXPECT_EQ(Allowances.Updates.size(), 3u) << "an unanswered update counts as lost";
}

// Uses the plain fixture so that the countdown can live in an inner scope and die with its update
// pending. The recorded callbacks outlive it and must not touch it; success and failure are both
// called to cover each path.
TEST_F(KeyManagerTest, ARepliedUpdateAfterTheCountdownIsGoneDoesNothing)
{
    Hold({Tracker({2}, kNow - 1)});
    {
        FreeKeyCountdown countdown(Keys);
        countdown.Restart();
        (void)countdown.Advance(1ms);
    }
    ASSERT_EQ(Allowances.Updates.size(), 1u);
    EXPECT_NO_FATAL_FAILURE(AnswerUpdate(0, kNow + 1000));
    Allowances.Updates[0].OnFailure();
}

// Rounds to nearest: 33.3 ms becomes 33 and 16.6 ms becomes 17. Negative, NaN and infinite times
// count as no time, while a finite but absurd one is capped at 86,400,000 ms, one day. The bounds
// matter because converting a float outside the integer's range is undefined.
TEST(FreeKeyCountdownFrames, FrameTimesRoundToWholeMilliseconds)
{
    EXPECT_EQ(FreeKeyCountdown::FrameMillis(1.0F / 30), 33ms);
    EXPECT_EQ(FreeKeyCountdown::FrameMillis(0.0166F), 17ms);
    EXPECT_EQ(FreeKeyCountdown::FrameMillis(-1.0F), 0ms);
    EXPECT_EQ(FreeKeyCountdown::FrameMillis(std::numeric_limits<float>::quiet_NaN()), 0ms);
    EXPECT_EQ(FreeKeyCountdown::FrameMillis(std::numeric_limits<float>::infinity()), 0ms);
    EXPECT_EQ(FreeKeyCountdown::FrameMillis(1e30F), 86'400'000ms);
}

} // namespace
} // namespace Ruvadi::State::Testing
