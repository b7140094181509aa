#pragma once
// Daily and weekly fitness summaries of the player, read from the server. Main thread.

#include "device/stridelink/StrideLinkRecords.h"
#include "platform/promises/Future.h"

#include <cstdint>

namespace Corvane::Platform::StrideLink
{

class IFitnessSummaryService
{
public:
    virtual ~IFitnessSummaryService() = default;
    [[nodiscard]] virtual Promises::Future<FitnessSummary> GetDailySummary(std::int32_t numberOfDays) = 0;
    [[nodiscard]] virtual Promises::Future<FitnessSummary> GetWeeklySummary(std::int32_t numberOfWeeks) = 0;
};

} // namespace Corvane::Platform::StrideLink
