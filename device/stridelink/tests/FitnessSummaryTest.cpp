// The fitness summaries: the request of each kind, the failure texts, the start of the fitness week (a Wednesday, a
// Sunday, a Monday before the reset, a week across a daylight-saving change), the dates of the reports and the
// server values out of range.

#include "device/stridelink/FitnessSummaryFetcher.h"
#include "device/stridelink/FitnessSummaryService.h"
#include "device/stridelink/RpcHelper.h"
#include "device/stridelink/tests/StrideLinkFixture.h"
#include "engine/ManualClock.h"
#include "platform/promises/Promise.h"

#include <gtest/gtest.h>

#include <optional>

namespace Corvane::Platform::StrideLink::Services::Fitness
{
namespace
{

using namespace std::chrono;
using Mirrin::Rpc::RpcStatus;
using Testing::LockedLogRecord;
using Testing::TrackerPlugin;
namespace Protos = Internal::Protos;
using ReplyStatus = GetFitnessReportOutProto::Types::Status;

// Checks how FitnessSummaryService turns a server reply into dated summaries and, one layer down,
// how FitnessSummaryFetcher turns RPC results into replies or failure texts. A summary test sets
// the clock with At, edits the reply held by FixedFetcher and then calls Daily or Weekly; both
// must be set first, because the future is already complete when the call returns. Expected times
// go through the same zone conversion as the clock, except in the daylight-saving tests, which
// state plain UTC instants. The fetcher tests instead leave each action held in Plugin.Rpc until
// they answer it.
constexpr std::int64_t kFourHoursMs = 4LL * 60 * 60 * 1000;

// Central European time: +1 h, and +2 h from 2024-03-31 01:00 UTC (clocks go from 02:00 to 03:00 local).
class CentralEuropeanSpring2024 final : public ILocalTimeZone
{
public:
    // The comparison is strict, so 01:00 UTC itself already has +2 h. Only this one change is
    // known and summer time never ends here, so tests must keep to dates around it.
    [[nodiscard]] seconds UtcOffsetAt(sys_seconds instant) const override
    {
        return instant < sys_days{2024y / March / 31} + 1h ? hours(1) : hours(2);
    }
};

// Answers every fetch at once with the reply it holds.
class FixedFetcher final : public IFitnessSummaryFetcher
{
public:
    [[nodiscard]] Promises::Future<GetFitnessReportOutProto> FetchFitnessReport(FitnessSummaryType type,
                                                                                std::int32_t count) override
    {
        LastType = type;
        LastCount = count;
        Promises::Future<GetFitnessReportOutProto> future;
        auto promise = Promises::Promise<GetFitnessReportOutProto>::Create(future);
        // The promise is completed before the future is handed out, so the service never has to
        // wait.
        promise.CompleteSucceeded(Reply);
        return future;
    }
    // Copied into the promise at each fetch, so a test can change it between two calls.
    GetFitnessReportOutProto Reply;
    // Empty until the first fetch, which keeps "not called" apart from a real type.
    std::optional<FitnessSummaryType> LastType;
    std::int32_t LastCount = 0;
};

// Distance and calories are scaled from the steps: 8000 steps give 6000 m and 320 kcal, and a
// negative count makes all three negative.
[[nodiscard]] Protos::FitnessReportProto DayReport(std::int32_t offset, std::int32_t steps)
{
    Protos::FitnessReportProto report;
    report.SetDayOffsetFromNow(offset);
    auto& metrics = report.Metrics.Mutable();
    metrics.StepCount = steps;
    metrics.DistanceWalkedMeters = steps * 0.75;
    metrics.CaloriesBurnedKcals = steps * 0.04;
    report.GameData = "day " + std::to_string(offset);
    return report;
}

[[nodiscard]] Protos::FitnessReportProto WeekReport(std::int32_t offset)
{
    Protos::FitnessReportProto report;
    report.SetWeekOffsetFromNow(offset);
    report.Metrics.Mutable().StepCount = 50'000;
    return report;
}

class FitnessSummaries : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto fetcher = std::make_unique<FixedFetcher>();
        // Taken before the fetcher moves into the service, which owns it from then on; the pointer
        // is good only as long as Service holds that object.
        Fetcher = fetcher.get();
        Fetcher->Reply.Status = ReplyStatus::SUCCESS;
        // Every test starts from a successful reply with a 04:00 reset and no reports, and changes
        // only what it is about.
        Fetcher->Reply.WeekResetTimestampSinceMondayMs = kFourHoursMs;
        Service.emplace(std::move(fetcher), Clock, Zone);
    }

    // The clock at a local wall-clock time of the zone.
    void At(local_days day, milliseconds time)
    {
        // For example, 15:00 on 2024-03-20 lies at +1 h, so the clock is set to 14:00 UTC.
        Clock.SetUnixMillis(ToUtc(*Zone, LocalMillis(day) + time).time_since_epoch().count());
    }
    // The same conversion as At without touching the clock, used for expected values.
    [[nodiscard]] UtcMillis Local(local_days day, milliseconds time) const
    {
        return ToUtc(*Zone, LocalMillis(day) + time);
    }
    [[nodiscard]] FitnessSummary Daily(std::int32_t days = 7)
    {
        auto future = Service->GetDailySummary(days);
        // Holds because FixedFetcher answers at once; the value is read straight afterwards, with
        // no waiting.
        EXPECT_TRUE(future.IsCompleted());
        return future.SucceededValue();
    }
    [[nodiscard]] FitnessSummary Weekly(std::int32_t weeks = 4)
    {
        auto future = Service->GetWeeklySummary(weeks);
        EXPECT_TRUE(future.IsCompleted());
        return future.SucceededValue();
    }

    Testing::RecordedTrackerLog Recorded;
    // Initialized from Recorded, which must therefore stay declared above it.
    std::shared_ptr<LockedLogRecord> Log = Recorded.Record;
    Ruvadi::Engine::ManualClock Clock;
    std::shared_ptr<const ILocalTimeZone> Zone = std::make_shared<CentralEuropeanSpring2024>();
    FixedFetcher* Fetcher = nullptr;
    // Built in SetUp, hence optional. As the last member it is destroyed first, while the clock
    // and the zone it was given still exist.
    std::optional<FitnessSummaryService> Service;
};

struct WeekStartCase
{
    // Becomes the suffix of the test's name, so it must be unique within the suite and hold only
    // characters that GoogleTest accepts there.
    const char* Name;
    local_days Day;
    milliseconds Time;
    local_days ExpectedDay;
    milliseconds ExpectedTime;
};

class FitnessWeekStart : public FitnessSummaries, public ::testing::WithParamInterface<WeekStartCase>
{
};

TEST_P(FitnessWeekStart, StartsTheResetOffsetAfterThisWeeksMondayMidnight)
{
    const auto& c = GetParam();
    At(c.Day, c.Time);
    // The reply carries no reports, so the week start rests on the clock, the zone and the reset
    // offset alone.
    const auto summary = Daily();
    EXPECT_EQ(summary.StartOfFitnessWeek, Local(c.ExpectedDay, c.ExpectedTime));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitnessWeekStart,
    ::testing::Values(
        // 2024-03-20 is a Wednesday: this week's Monday 04:00.
        WeekStartCase{"Wednesday", local_days{2024y / March / 20}, 15h, local_days{2024y / March / 18}, 4h},
        // A Sunday goes back six days.
        WeekStartCase{"Sunday", local_days{2024y / March / 24}, 23h, local_days{2024y / March / 18}, 4h},
        // On Monday before the reset the week's start lies later today.
        WeekStartCase{"MondayBeforeReset", local_days{2024y / March / 18}, 3h, local_days{2024y / March / 18}, 4h},
        // The Sunday the clocks go forward: the start is Monday 04:00 under the winter offset.
        WeekStartCase{"AcrossDaylightSaving", local_days{2024y / March / 31}, 12h, local_days{2024y / March / 25}, 4h}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FitnessSummaries, AcrossTheDaylightSavingChangeTheWeekStartIsOneHourEarlierInUtc)
{
    At(local_days{2024y / March / 31}, 12h);
    // The offset must be the one in force at the week's start, not now. On March 31 at noon the
    // zone is at +2 h, but Monday March 25 04:00 was at +1 h, which gives 03:00 UTC; using today's
    // offset would give 02:00.
    EXPECT_EQ(Daily().StartOfFitnessWeek, sys_days{2024y / March / 25} + 3h);
    At(local_days{2024y / April / 3}, 12h);
    // This week's Monday, April 1, lies after the change, so 04:00 at +2 h is 02:00 UTC.
    EXPECT_EQ(Daily().StartOfFitnessWeek, sys_days{2024y / April / 1} + 2h);
}

TEST_F(FitnessSummaries, DatesDailyReportsAtTheResetHourAndWeeklyReportsAtTheirWeekStart)
{
    At(local_days{2024y / March / 20}, 15h);
    // Both lists are filled for both calls, so the dates and the step count, not the list sizes,
    // show that each summary reads its own list.
    Fetcher->Reply.DailyReports = {DayReport(0, 1200), DayReport(1, 8000)};
    Fetcher->Reply.WeeklyReports = {WeekReport(0), WeekReport(1)};

    const auto daily = Daily();
    EXPECT_EQ(Fetcher->LastType, FitnessSummaryType::Daily);
    ASSERT_EQ(daily.Summary.size(), 2U);
    EXPECT_EQ(daily.Summary[0].DateOfReport, Local(local_days{2024y / March / 20}, 4h));
    // Offset 1 is one calendar day before March 20, again at the reset hour, whatever the current
    // time of day.
    EXPECT_EQ(daily.Summary[1].DateOfReport, Local(local_days{2024y / March / 19}, 4h));
    EXPECT_EQ(daily.Summary[1].Metrics.StepCount, 8000);
    EXPECT_DOUBLE_EQ(daily.Summary[1].Metrics.DistanceWalkedM, 6000);
    EXPECT_EQ(daily.Summary[1].GameData, "day 1");

    const auto weekly = Weekly();
    ASSERT_EQ(weekly.Summary.size(), 2U);
    EXPECT_EQ(weekly.SummaryType, FitnessSummaryType::Weekly);
    EXPECT_EQ(weekly.Summary[0].DateOfReport, Local(local_days{2024y / March / 18}, 4h));
    // Offset 1 steps one week back from Monday March 18 to March 11.
    EXPECT_EQ(weekly.Summary[1].DateOfReport, Local(local_days{2024y / March / 11}, 4h));
}

TEST_F(FitnessSummaries, ADailyReportAcrossTheChangeKeepsItsLocalHour)
{
    At(local_days{2024y / April / 1}, 12h);
    Fetcher->Reply.DailyReports = {DayReport(0, 1), DayReport(2, 1)};
    const auto daily = Daily();
    EXPECT_EQ(daily.Summary[0].DateOfReport, sys_days{2024y / April / 1} + 2h);
    // Two days back from April 1 is March 30, before the change, so 04:00 local is 03:00 UTC.
    // Taking a flat 48 hours off the first date would give 02:00 UTC, which is 03:00 local.
    EXPECT_EQ(daily.Summary[1].DateOfReport, sys_days{2024y / March / 30} + 3h);
}

TEST_F(FitnessSummaries, AnEmptyReportListGivesNoReportsAndTheWeekStart)
{
    At(local_days{2024y / March / 20}, 15h);
    const auto daily = Daily();
    EXPECT_TRUE(daily.Summary.empty());
    EXPECT_EQ(daily.StartOfFitnessWeek, Local(local_days{2024y / March / 18}, 4h));
}

TEST_F(FitnessSummaries, AReportOfAnotherWindowKindReadsItsOffsetAsZero)
{
    At(local_days{2024y / March / 20}, 15h);
    Protos::FitnessReportProto hourly;
    // Sets an hour window where a day window is expected. The 5 must not be taken for days, which
    // would date the report March 15.
    hourly.SetHourOffsetFromNow(5);
    Fetcher->Reply.DailyReports = {hourly};
    EXPECT_EQ(Daily().Summary.at(0).DateOfReport, Local(local_days{2024y / March / 20}, 4h));
}

struct OutOfRangeCase
{
    const char* Name;
    std::int32_t DayOffset;
    std::int64_t WeekResetMs;
    std::int32_t Steps;
    bool WithMetrics;
    // Only a part of the log line, since it is matched with Contains.
    const char* Warning;
};

class FitnessOutOfRange : public FitnessSummaries, public ::testing::WithParamInterface<OutOfRangeCase>
{
};

TEST_P(FitnessOutOfRange, IsLoggedShownAsSentAndMovesNoDate)
{
    const auto& c = GetParam();
    At(local_days{2024y / March / 20}, 15h);
    auto report = DayReport(c.DayOffset, c.Steps);
    if (!c.WithMetrics)
        report.Metrics.Reset();
    Fetcher->Reply.DailyReports = {report};
    Fetcher->Reply.WeekResetTimestampSinceMondayMs = c.WeekResetMs;

    const auto daily = Daily();
    ASSERT_EQ(daily.Summary.size(), 1U);
    EXPECT_TRUE(Log->Contains(c.Warning)) << c.Warning;
    // A bad count is still shown as sent, so -5 stays -5; only absent metrics turn into 0.
    EXPECT_EQ(daily.Summary[0].Metrics.StepCount, c.WithMetrics ? c.Steps : 0);
    // The upper bound is excluded: a reset of exactly one week is already out of range. A rejected
    // reset counts as 0, which puts the week start at Monday 00:00.
    const bool resetKept = c.WeekResetMs >= 0 && c.WeekResetMs < FitnessSummaryService::kWeekMs;
    const auto resetHour = resetKept ? milliseconds(c.WeekResetMs) : 0ms;
    EXPECT_EQ(daily.StartOfFitnessWeek, Local(local_days{2024y / March / 18}, resetHour));
    // Here both ends are included. A rejected offset counts as 0, so the report is dated today.
    const bool offsetKept = c.DayOffset >= 0 && c.DayOffset <= FitnessSummaryService::kMaxDayOffset;
    // Daily reports take the reset cut down to a whole hour. Offset -3 with the 4 h reset gives
    // March 20 04:00; offset 1 with the rejected eight-day reset gives March 19 00:00.
    EXPECT_EQ(daily.Summary[0].DateOfReport,
              Local(local_days{2024y / March / 20} - days(offsetKept ? c.DayOffset : 0), floor<hours>(resetHour)));
}

// Each case puts one value out of range, or leaves the metrics out, and keeps the rest valid, so
// the expected warning has a single cause.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitnessOutOfRange,
    ::testing::Values(OutOfRangeCase{"NegativeDayOffset", -3, kFourHoursMs, 100, true, "offset -3, outside 0 to 3660"},
                      OutOfRangeCase{"HugeDayOffset", 2'000'000'000, kFourHoursMs, 100, true, "offset 2000000000"},
                      OutOfRangeCase{"WeekResetBeyondAWeek", 1, 8LL * 24 * 3600 * 1000, 100, true,
                                     "is outside one week"},
                      OutOfRangeCase{"NegativeWeekReset", 1, -1, 100, true, "is outside one week"},
                      OutOfRangeCase{"NegativeSteps", 1, kFourHoursMs, -5, true, "metrics out of range (steps -5"},
                      OutOfRangeCase{"NoMetrics", 2, kFourHoursMs, 100, false, "has no metrics; counted as zero"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The fetcher over the tracker's RPC helper and a plug-in that holds each action.
class FitnessFetcher : public ::testing::Test
{
protected:
    // Each of these three is built over the one before it, so their order must stay.
    TrackerPlugin Plugin;
    Util::RpcHelper Rpc{Plugin};
    FitnessSummaryFetcher Fetcher{Rpc};

    [[nodiscard]] std::string FailureOf(const Promises::Future<GetFitnessReportOutProto>& future) const
    {
        EXPECT_TRUE(future.IsCompleted());
        const auto error = future.FailedException();
        // A success yields a readable text instead of a null dereference, so the caller's
        // comparison fails with a clear message.
        return error != nullptr ? error->what() : "(no failure)";
    }
};

TEST_F(FitnessFetcher, SendsOnlyTheCountOfTheAskedKind)
{
    // Disposing the future does not withdraw the request: both actions are still held by the
    // plug-in.
    Fetcher.FetchFitnessReport(FitnessSummaryType::Weekly, 4).Dispose();
    Fetcher.FetchFitnessReport(FitnessSummaryType::Daily, 7).Dispose();
    ASSERT_EQ(Plugin.Rpc.Held.size(), 2U);
    EXPECT_EQ(Plugin.Rpc.Held[0].Method, 640001);
    const auto weekly = Protos::GetFitnessReportProto::ParseFrom(Plugin.Rpc.Held[0].Payload);
    EXPECT_EQ(weekly->NumOfWeeks, 4);
    EXPECT_EQ(weekly->NumOfDays, 0);
    EXPECT_EQ(weekly->NumOfHours, 0);
    Protos::GetFitnessReportProto onlyDays;
    onlyDays.NumOfDays = 7;
    // Compares the whole payload with a message in which only the days are set, so any other field
    // sent along would show up.
    EXPECT_EQ(Plugin.Rpc.Held[1].Payload, onlyDays.ToByteArray());
    EXPECT_EQ(Plugin.Rpc.LastTimeoutMs, 10000);
}

TEST_F(FitnessFetcher, SucceedsWithAReplyOfStatusSuccess)
{
    auto future = Fetcher.FetchFitnessReport(FitnessSummaryType::Daily, 1);
    GetFitnessReportOutProto reply;
    reply.Status = ReplyStatus::SUCCESS;
    reply.DailyReports = {DayReport(0, 42)};
    // Two statuses must both be good: that of the RPC, given here, and the one inside the reply.
    Plugin.Rpc.Answer(RpcStatus::Success, reply.ToByteArray());
    ASSERT_TRUE(future.IsCompleted());
    EXPECT_EQ(future.SucceededValue().DailyReports.at(0).Metrics.Get().StepCount, 42);
}

TEST_F(FitnessFetcher, FailsWithTheServerStatusName)
{
    auto future = Fetcher.FetchFitnessReport(FitnessSummaryType::Daily, 400);
    GetFitnessReportOutProto reply;
    reply.Status = ReplyStatus::ERROR_INVALID_WINDOW;
    // The RPC itself succeeds; the failure comes from the status in the reply, and the text names
    // that status.
    Plugin.Rpc.Answer(RpcStatus::Success, reply.ToByteArray());
    EXPECT_EQ(FailureOf(future), "GetSummary server error: ERROR_INVALID_WINDOW");
}

TEST_F(FitnessFetcher, FailsWithTheRpcStatusName)
{
    auto future = Fetcher.FetchFitnessReport(FitnessSummaryType::Weekly, 2);
    // The RPC fails before there is a reply to read, so the text has another prefix and names the
    // RPC status.
    Plugin.Rpc.Answer(RpcStatus::ServerError);
    EXPECT_EQ(FailureOf(future), "GetSummary failed RpcStatus: ServerError");
}

TEST_F(FitnessFetcher, FailsAtOnceWhenThePluginDoesNotStartTheAction)
{
    // Must be set before the fetch. The exception does not escape the call; it becomes a future
    // that has already failed, without any Answer.
    Plugin.Rpc.ThrowOnSend = true;
    auto future = Fetcher.FetchFitnessReport(FitnessSummaryType::Weekly, 2);
    EXPECT_EQ(FailureOf(future), "GetSummary failed RpcStatus: DispatchError");
}

TEST_F(FitnessFetcher, TheServiceHandsTheFetchersFailureOn)
{
    Ruvadi::Engine::ManualClock clock;
    // The service gets a fetcher of its own over the same Rpc, so the fixture's plug-in holds its
    // action too.
    FitnessSummaryService service(std::make_unique<FitnessSummaryFetcher>(Rpc), clock,
                                  std::make_shared<CentralEuropeanSpring2024>());
    auto future = service.GetDailySummary(7);
    Plugin.Rpc.Answer(RpcStatus::NoRetriesError);
    ASSERT_TRUE(future.IsCompleted());
    ASSERT_NE(future.FailedException(), nullptr);
    // The fetcher's text arrives unchanged; the service adds nothing to it.
    EXPECT_STREQ(future.FailedException()->what(), "GetSummary failed RpcStatus: NoRetriesError");
}

} // namespace
} // namespace Corvane::Platform::StrideLink::Services::Fitness
