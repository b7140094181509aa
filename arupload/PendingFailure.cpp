#include "arupload/PendingFailure.h"

#include "core/LogGroup.h"

#include <string>

namespace Chaffwind
{

namespace
{

const Ruvadi::Core::LogGroup& Log()
{
    static const auto& log = Ruvadi::Core::LogGroup::Create("arupload.native", Ruvadi::Core::LogLevel::Info);
    return log;
}

// One per thread: the library reports on the thread that made the call, and the call's wrapper reads it back on
// the same thread as soon as the call returns.
thread_local std::shared_ptr<const NativeFailure> t_pending;

} // namespace

void PendingFailure::Set(NativeFailure failure)
{
    if (t_pending && (failure.Kind() == FailureKind::ArgumentNull || failure.Kind() == FailureKind::ArgumentOutOfRange))
    {
        const std::string message = std::string(failure.what()) + " Inner Exception: " + t_pending->what();
        t_pending = std::make_shared<const NativeFailure>(failure.Kind(), message, failure.ParamName());
        return;
    }
    t_pending = std::make_shared<const NativeFailure>(failure.Kind(), failure.what(), failure.ParamName(), t_pending);
}

void PendingFailure::Report(std::int32_t kind, const char* message, const char* paramName) noexcept
{
    try
    {
        auto known = static_cast<FailureKind>(kind);
        if (kind < 0 || kind > static_cast<std::int32_t>(FailureKind::ArgumentOutOfRange))
            known = FailureKind::System; // a kind this side does not know still fails the call
        Set(NativeFailure(known, message != nullptr ? message : "",
                          NamesArgument(known) && paramName != nullptr ? paramName : ""));
    }
    catch (...)
    {
        // Out of memory while recording: the report is lost, and the call reads as having succeeded. Nothing may
        // unwind into the library.
    }
}

bool PendingFailure::IsPending()
{
    return t_pending != nullptr;
}

std::shared_ptr<const NativeFailure> PendingFailure::Take()
{
    auto pending = std::move(t_pending);
    t_pending.reset();
    return pending;
}

void PendingFailure::RaiseIfPending()
{
    if (auto pending = Take())
        throw NativeFailure(*pending);
}

bool PendingFailure::LogIfPending(std::string_view operation)
{
    const auto pending = Take();
    if (!pending)
        return false;
    Log().Warning("{0} reported a {1} failure: {2}", operation, ToString(pending->Kind()), pending->what());
    return true;
}

} // namespace Chaffwind
