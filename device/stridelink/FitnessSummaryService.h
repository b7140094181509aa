#pragma once
// The player's fitness per day or per week as the server has summed it from the tracker's uploads: one fetch, then
// plain records dated from the fitness week, which starts the server's offset after Monday 00:00 local time. Server
// values are outside input: a week offset outside one week, a window offset out of range, a report without metrics
// or with negative or non-finite metrics is logged; the metrics are handed on as sent, but no such value moves a
// date (the week then starts at Monday 00:00, the report is dated in the current period). Made by the tracker
// provider; main thread.
//
//     service.GetDailySummary(7).OnSucceeded([](const FitnessSummary& summary) { ... }).Dispose();

#include "device/stridelink/FitnessSummaryFetcher.h"
#include "device/stridelink/IFitnessSummaryService.h"
#include "device/stridelink/LocalTimeZone.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace Ruvadi::Engine
{
class IClock;
}

namespace Corvane::Platform::StrideLink::Services::Fitness
{

class FitnessSummaryService final : public IFitnessSummaryService
{
public:
    static constexpr std::int64_t kWeekMs = 7LL * 24 * 60 * 60 * 1000;
    // Ten years back: further offsets are not periods a player has had with the tracker.
    static constexpr std::int32_t kMaxDayOffset = 3660;
    static constexpr std::int32_t kMaxWeekOffset = 523;

    // The clock and the zone give "now" and the local calendar; the clock is not owned and outlives the service.
    FitnessSummaryService(std::unique_ptr<IFitnessSummaryFetcher> fetcher, const Ruvadi::Engine::IClock& clock,
                          std::shared_ptr<const ILocalTimeZone> zone);

    [[nodiscard]] Promises::Future<FitnessSummary> GetDailySummary(std::int32_t numberOfDays) override;
    [[nodiscard]] Promises::Future<FitnessSummary> GetWeeklySummary(std::int32_t numberOfWeeks) override;

    // The start of the fitness week around the instant, as a local wall-clock time.
    [[nodiscard]] LocalMillis StartOfFitnessWeek(UtcMillis now, std::int64_t weekResetSinceMondayMs) const;
    // The summary of a reply (its status already checked); fails for a type it does not know.
    [[nodiscard]] FitnessSummary BuildSummary(FitnessSummaryType type, const GetFitnessReportOutProto& reply) const;

private:
    [[nodiscard]] Promises::Future<FitnessSummary> Get(FitnessSummaryType type, std::int32_t count);

    std::unique_ptr<IFitnessSummaryFetcher> m_fetcher;
    const Ruvadi::Engine::IClock& m_clock;
    std::shared_ptr<const ILocalTimeZone> m_zone;
    std::shared_ptr<int> m_life = std::make_shared<int>(0); // replies that outlive the service find it expired
};

} // namespace Corvane::Platform::StrideLink::Services::Fitness
