/*
 * Fetches a fitness report and turns its relative offsets into dated entries. Both public getters
 * go through Get, which chains the fetcher's future to its own and hands a good reply to
 * BuildSummary. Dates are worked out in the player's local time, from one clock reading and the
 * week reset the server sent, and converted to UTC last. Odd server values are logged and replaced
 * or shown, so one bad report does not fail the whole summary.
 */
#include "device/stridelink/FitnessSummaryService.h"

#include "device/stridelink/SlLog.h"
#include "device/stridelink/StrideLinkException.h"
#include "engine/IClock.h"
#include "platform/promises/Promise.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Corvane::Platform::StrideLink::Services::Fitness
{
namespace
{
namespace Protos = Internal::Protos;
using std::chrono::days;
using std::chrono::floor;
using std::chrono::hours;
using std::chrono::milliseconds;

using WindowCase = Protos::FitnessReportProto::WindowOneofCase;

[[nodiscard]] const char* PeriodName(FitnessSummaryType type)
{
    return type == FitnessSummaryType::Daily ? "day" : "week";
}

// The report's offset for the asked kind: 0 for another kind of window, and 0 with a warning when out of range.
[[nodiscard]] std::int32_t OffsetOf(FitnessSummaryType type, const Protos::FitnessReportProto& report,
                                    std::size_t index)
{
    const bool daily = type == FitnessSummaryType::Daily;
    const auto wanted = daily ? WindowCase::DayOffsetFromNow : WindowCase::WeekOffsetFromNow;
    // A report with the other window, or none, is dated in the current period without a warning.
    if (report.WindowCase() != wanted)
        return 0;
    const std::int32_t offset = daily ? report.DayOffsetFromNow() : report.WeekOffsetFromNow();
    const std::int32_t limit = daily ? FitnessSummaryService::kMaxDayOffset : FitnessSummaryService::kMaxWeekOffset;
    if (offset < 0 || offset > limit)
    {
        SlLog::Warn("Fitness report {0} has {1} offset {2}, outside 0 to {3}; dated in the current {1}", index,
                    PeriodName(type), offset, limit);
        return 0;
    }
    return offset;
}

[[nodiscard]] FitnessMetrics MetricsOf(FitnessSummaryType type, const Protos::FitnessReportProto& report,
                                       std::int32_t offset)
{
    // Missing metrics still yield an entry, so the summary keeps one per report.
    if (!report.Metrics.HasValue())
    {
        SlLog::Warn("Fitness report of {0} offset {1} has no metrics; counted as zero", PeriodName(type), offset);
        return {};
    }
    const auto& metrics = report.Metrics.Get();
    const FitnessMetrics read{.DistanceWalkedM = metrics.DistanceWalkedMeters,
                              .StepCount = metrics.StepCount,
                              .CaloriesBurnedKCal = metrics.CaloriesBurnedKcals};
    const auto bad = [](double value)
    {
        // The finite test is needed for NaN, which compares false with 0 and would pass the second
        // test alone.
        return !std::isfinite(value) || value < 0;
    };
    if (read.StepCount < 0 || bad(read.DistanceWalkedM) || bad(read.CaloriesBurnedKCal))
        SlLog::Warn("Fitness report of {0} offset {1} has metrics out of range (steps {2}, metres {3}, kcal {4}); "
                    "shown as sent",
                    PeriodName(type), offset, read.StepCount, read.DistanceWalkedM, read.CaloriesBurnedKCal);
    return read;
}

} // namespace

FitnessSummaryService::FitnessSummaryService(std::unique_ptr<IFitnessSummaryFetcher> fetcher,
                                             const Ruvadi::Engine::IClock& clock,
                                             std::shared_ptr<const ILocalTimeZone> zone)
    : m_fetcher(std::move(fetcher)), m_clock(clock), m_zone(std::move(zone))
{
}

Promises::Future<FitnessSummary> FitnessSummaryService::GetDailySummary(std::int32_t numberOfDays)
{
    return Get(FitnessSummaryType::Daily, numberOfDays);
}

Promises::Future<FitnessSummary> FitnessSummaryService::GetWeeklySummary(std::int32_t numberOfWeeks)
{
    return Get(FitnessSummaryType::Weekly, numberOfWeeks);
}

Promises::Future<FitnessSummary> FitnessSummaryService::Get(FitnessSummaryType type, std::int32_t count)
{
    Promises::Future<FitnessSummary> future;
    auto promise = Promises::Promise<FitnessSummary>::Create(future);
    // Taken before the fetch, so the handler can tell whether the service still exists when the
    // reply lands.
    std::weak_ptr<int> life = m_life;
    m_fetcher->FetchFitnessReport(type, count)
        .OnSucceeded(
            [this, life, type, promise](const GetFitnessReportOutProto& reply) mutable
            {
                // Must come before BuildSummary, which reads the clock and zone through this.
                if (life.expired())
                {
                    promise.CompleteFailed(MakeStrideLinkException("GetSummary: the fitness summary service is gone"));
                    return;
                }
                // BuildSummary throws on an unhandled kind; caught here, that becomes the future's
                // failure instead of escaping into the fetcher's completion.
                try
                {
                    promise.CompleteSucceeded(BuildSummary(type, reply));
                }
                catch (const std::exception& e)
                {
                    promise.CompleteFailed(MakeStrideLinkException(e.what()));
                }
            })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

LocalMillis FitnessSummaryService::StartOfFitnessWeek(UtcMillis now, std::int64_t weekResetSinceMondayMs) const
{
    // The range is half open: exactly one week is refused too, since it would name the next
    // Monday.
    if (weekResetSinceMondayMs < 0 || weekResetSinceMondayMs >= kWeekMs)
    {
        SlLog::Warn("Fitness week reset {0} ms is outside one week; the week starts on Monday 00:00",
                    weekResetSinceMondayMs);
        weekResetSinceMondayMs = 0;
    }
    const auto today = floor<days>(ToLocal(*m_zone, now));
    // Sunday is 0: Monday goes back 0 days, Sunday 6.
    const unsigned back = (std::chrono::weekday(today).c_encoding() + 6) % 7;
    // The reset is added to local Monday midnight: 97,200,000 ms is 27 hours, which gives Tuesday
    // 03:00.
    return LocalMillis(today - days(back)) + milliseconds(weekResetSinceMondayMs);
}

FitnessSummary FitnessSummaryService::BuildSummary(FitnessSummaryType type, const GetFitnessReportOutProto& reply) const
{
    // Checked first because the choices below treat whatever is not Daily as Weekly.
    if (type != FitnessSummaryType::Daily && type != FitnessSummaryType::Weekly)
        throw std::logic_error(
            std::string("Unhandled Fitness Summary Type: ").append(std::to_string(static_cast<std::int32_t>(type))));
    // Read once, so the week start and today cannot fall on different sides of midnight.
    const UtcMillis now{milliseconds(m_clock.UnixMillis())};
    const auto start = StartOfFitnessWeek(now, reply.WeekResetTimestampSinceMondayMs);
    const auto today = floor<days>(ToLocal(*m_zone, now));
    // The reset's time of day, cut to the whole hour and without its weekday: a start on Tuesday
    // 03:30 gives 3 hours. Daily entries use it; weekly ones keep the exact start.
    const auto startHour = floor<hours>(start - floor<days>(start));

    FitnessSummary summary;
    summary.SummaryType = type;
    summary.StartOfFitnessWeek = ToUtc(*m_zone, start);
    // Only the list of the asked kind is read; if it is empty, the summary has a week start and no
    // entries.
    const auto& reports = type == FitnessSummaryType::Daily ? reply.DailyReports : reply.WeeklyReports;
    summary.Summary.reserve(reports.size());
    // Entries keep the server's order and are not merged: two reports with the same offset give
    // two entries with the same date.
    for (std::size_t i = 0; i < reports.size(); ++i)
    {
        const auto& report = reports[i];
        const std::int32_t offset = OffsetOf(type, report, i);
        // Wall-clock arithmetic: a period across a daylight-saving change keeps its local hour.
        const LocalMillis date = type == FitnessSummaryType::Daily ? LocalMillis(today - days(offset)) + startHour
                                                                   : start - days(7LL * offset);
        summary.Summary.push_back(FitnessReport{.DateOfReport = ToUtc(*m_zone, date),
                                                .Metrics = MetricsOf(type, report, offset),
                                                .GameData = report.GameData});
    }
    return summary;
}

} // namespace Corvane::Platform::StrideLink::Services::Fitness
