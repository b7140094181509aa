/*
 * Turns one report request into an RPC action and its callback into a future. The promise is
 * copied into the callback, so it lives on after the function returns; the outcome arrives either
 * there or, when the start is refused, before the future is handed back.
 */
#include "device/stridelink/FitnessSummaryFetcher.h"

#include "device/stridelink/RpcHelper.h"
#include "device/stridelink/StrideLinkException.h"
#include "platform/promises/Promise.h"
#include "protocol/device/GameFitnessActions.msg.h"
#include "protocol/runtime/EnumNames.h"

#include <string>

namespace Corvane::Platform::StrideLink::Services::Fitness
{
namespace
{
namespace Protos = Internal::Protos;
using Mirrin::Rpc::RpcStatus;

[[nodiscard]] std::string RpcFailure(RpcStatus status)
{
    return std::string("GetSummary failed RpcStatus: ").append(Mirrin::Rpc::ToString(status));
}
} // namespace

Promises::Future<GetFitnessReportOutProto> FitnessSummaryFetcher::FetchFitnessReport(FitnessSummaryType reportType,
                                                                                     std::int32_t count)
{
    Protos::GetFitnessReportProto request;
    // Only the field of the asked kind is set: Weekly with 4 sends NumOfWeeks 4 and leaves
    // NumOfDays untouched. Another kind sends neither count.
    if (reportType == FitnessSummaryType::Daily)
        request.NumOfDays = count;
    else if (reportType == FitnessSummaryType::Weekly)
        request.NumOfWeeks = count;

    Promises::Future<GetFitnessReportOutProto> future;
    auto promise = Promises::Promise<GetFitnessReportOutProto>::Create(future);
    // Creating the action only prepares the serialized request and its callback; Start below sends
    // it.
    auto action = m_rpc.CreateActionRequest<GetFitnessReportOutProto>(
        static_cast<std::int32_t>(Protos::GameFitnessAction::GET_FITNESS_REPORT), request.ToByteArray(),
        [promise](GetFitnessReportOutProto reply, RpcStatus status) mutable
        {
            // The call's own status is checked first: the reply's status means something only once
            // the call succeeded.
            if (status != RpcStatus::Success)
                promise.CompleteFailed(MakeStrideLinkException(RpcFailure(status)));
            else if (reply.Status != GetFitnessReportOutProto::Types::Status::SUCCESS)
                promise.CompleteFailed(MakeStrideLinkException(
                    std::string("GetSummary server error: ").append(Ruvadi::Protocol::EnumNameOrNumber(reply.Status))));
            else
                promise.CompleteSucceeded(std::move(reply));
        });
    // An action the plug-in did not start never answers: its future fails now rather than never.
    if (const auto started = m_rpc.Start(action); started != RpcStatus::Success)
        promise.CompleteFailed(MakeStrideLinkException(RpcFailure(started)));
    return future;
}

} // namespace Corvane::Platform::StrideLink::Services::Fitness
