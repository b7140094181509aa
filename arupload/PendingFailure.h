#pragma once
// The pending failure of the calling thread: where the native upload library's failure reports land during one of
// its operations (Report is the reporter ChaffwindLibrary hands the library), kept per thread because the library
// reports on the thread that called it. A report while another is pending takes the earlier one as its cause; the
// argument-null and argument-out-of-range kinds instead append " Inner Exception: " and the earlier message to
// their own. Every handle operation calls the library and then either raises the pending failure (RaiseIfPending)
// or, for the operations whose callers expect no failure, takes it, logs it under the operation's name and goes on
// (LogIfPending), so a failure is never left to be blamed on a later call.

#include "arupload/NativeFailure.h"

#include <memory>
#include <string_view>

namespace Chaffwind
{

class PendingFailure
{
public:
    // The library's reporter (a C function: called from native code, never throws).
    static void Report(std::int32_t kind, const char* message, const char* paramName) noexcept;
    // Records a failure as Report does, for failures that the application side itself finds.
    static void Set(NativeFailure failure);

    [[nodiscard]] static bool IsPending();
    // Takes and clears the pending failure; null when none.
    [[nodiscard]] static std::shared_ptr<const NativeFailure> Take();
    // Throws the pending failure, cleared first, if there is one.
    static void RaiseIfPending();
    // Takes, clears and logs the pending failure with the operation's name; true when there was one.
    static bool LogIfPending(std::string_view operation);
};

} // namespace Chaffwind
