#pragma once
// The common answer path of the offline social services: every call is counted (Calls, from 1); with ServerErrors
// on, or when the call's number is one of FailingCalls, an already failed future ("Faking social is down");
// otherwise the reply builder runs on the SocialRoutineHost once the delay of game time is over,
// so the reply is built and delivered on the main thread no earlier than the next frame. A builder that throws
// fails the future with its text. Main thread only.

#include "platform/promises/PromiseUtil.h"
#include "social/client/SocialRoutineHost.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace Corvane::Platform::SocialClientApis::Internal
{

inline constexpr const char* kFakingSocialIsDown = "Faking social is down";

// A reply holding only its result code.
template <typename TReply> [[nodiscard]] TReply WithResult(typename TReply::Types::Result result)
{
    TReply reply;
    reply.Result = result;
    return reply;
}

template <typename TReply> [[nodiscard]] bool IsSuccess(typename TReply::Types::Result result)
{
    return result == TReply::Types::Result::SUCCESS;
}

template <typename T, typename Settings>
[[nodiscard]] Promises::Future<T> RunFuncWithMockSettings(Settings& settings, std::function<T()> build)
{
    const std::uint32_t call = ++settings.Calls;
    if (settings.ServerErrors ||
        std::find(settings.FailingCalls.begin(), settings.FailingCalls.end(), call) != settings.FailingCalls.end())
        return Promises::PromiseUtil::GetFailedFuture<T>(
            Promises::MakeException<std::runtime_error>(kFakingSocialIsDown));
    return SocialRoutineHost::RunFuncInSeconds<T>(settings.ServerResponseSeconds, std::move(build));
}

} // namespace Corvane::Platform::SocialClientApis::Internal
