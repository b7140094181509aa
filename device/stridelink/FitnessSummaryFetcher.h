#pragma once
// Asks the server for the player's fitness report with GET_FITNESS_REPORT (640001): a number of recent days or
// weeks. The future succeeds with a reply of status SUCCESS and fails with a StrideLinkException otherwise ("GetSummary
// server error: STATUS", "GetSummary failed RpcStatus: STATUS"), also at once when the plug-in did not start the
// action. Main thread; the reply lands there.
//
//     fetcher.FetchFitnessReport(FitnessSummaryType::Daily, 7).OnSucceeded([](const GetFitnessReportOutProto& r) {});

#include "device/stridelink/StrideLinkEnums.h"
#include "platform/promises/Future.h"
#include "protocol/device/FitnessActions.msg.h"

#include <cstdint>

namespace Corvane::Platform::StrideLink::Util
{
class RpcHelper;
}

namespace Corvane::Platform::StrideLink::Services::Fitness
{

using Internal::Protos::GetFitnessReportOutProto;

class IFitnessSummaryFetcher
{
public:
    virtual ~IFitnessSummaryFetcher() = default;
    [[nodiscard]] virtual Promises::Future<GetFitnessReportOutProto> FetchFitnessReport(FitnessSummaryType reportType,
                                                                                        std::int32_t count) = 0;
};

class FitnessSummaryFetcher final : public IFitnessSummaryFetcher
{
public:
    // The helper is not owned (the provider's); it outlives the fetcher.
    explicit FitnessSummaryFetcher(Util::RpcHelper& rpc) : m_rpc(rpc) {}

    [[nodiscard]] Promises::Future<GetFitnessReportOutProto> FetchFitnessReport(FitnessSummaryType reportType,
                                                                                std::int32_t count) override;

private:
    Util::RpcHelper& m_rpc;
};

} // namespace Corvane::Platform::StrideLink::Services::Fitness
