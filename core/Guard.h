#pragma once
// The fault boundary of a dispatcher: runs one callback and catches whatever it throws, so nothing leaves a frame
// callback, a channel listener or a system step. A failure is written once, at level Exception, to the dispatcher's
// group as "{exception}: {describe()}"; describe() is only called on failure. The dispatcher then applies its own
// rule for a failed callback (drop it, count it as done, go on).
//
//     const auto result = GuardCall(s_log, [&] { return slot.Call(frameTime); },
//                                   [&] { return Format("during IUpdateManager call of {0}", slot.Name()); });
//     if (!result)  // threw: drop the slot

#include "core/LogGroup.h"

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace Ruvadi::Core
{

// Inside a catch block: writes the exception being handled as GuardCall does. For dispatchers that keep a whole
// loop inside one try block, so that the loop's values stay in registers, and handle a failure out of line.
template <typename Describe> void LogCaught(const LogGroup& log, Describe&& describe)
{
    try
    {
        throw;
    }
    catch (const std::exception& e)
    {
        log.Exception(e, "{0}", describe());
    }
    catch (...)
    {
        log.Exception(std::current_exception(), "{0}", describe());
    }
}

// For a callback returning R: the value, or empty when it threw. For a void callback: true, or false when it threw.
template <typename Call, typename Describe>
[[nodiscard]] auto GuardCall(const LogGroup& log, Call&& call, Describe&& describe)
{
    using R = std::invoke_result_t<Call&>;
    if constexpr (std::is_void_v<R>)
    {
        try
        {
            std::forward<Call>(call)();
            return true;
        }
        catch (...)
        {
            LogCaught(log, describe);
        }
        return false;
    }
    else
    {
        try
        {
            return std::optional<R>(std::forward<Call>(call)());
        }
        catch (...)
        {
            LogCaught(log, describe);
        }
        return std::optional<R>();
    }
}

} // namespace Ruvadi::Core
