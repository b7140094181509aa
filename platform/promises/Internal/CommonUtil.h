#pragma once
// Shared pieces of the pooled promise library: failure logging, the guard around user handlers, and the report of
// a call made through a handle whose object has gone back to its pool. Main thread only.

#include "platform/debugging/Assert.h"
#include "platform/promises/Exceptions.h"

#include <exception>
#include <string_view>
#include <utility>

namespace Corvane::Platform::Promises::Internal
{

// An assertion of the platform (logged, never thrown) that also hands back its condition.
inline bool Check(bool condition)
{
    Debugging::Assert::That(condition);
    return condition;
}
template <typename... Args> bool Check(bool condition, std::string_view details, const Args&... args)
{
    Debugging::Assert::That(condition, details, args...);
    return condition;
}

class CommonUtil
{
public:
    // One warning per failed future: a cancellation, or any other failure with its text.
    static void LogPromiseException(const ExceptionPtr& exception);

    // Handlers are user code run inside a completion: a throw is logged and the completion goes on, so the later
    // handlers, the later futures and the pool bookkeeping always take place.
    template <typename F, typename... Args> static void InvokeHandler(std::string_view what, F& handler, Args&&... args)
    {
        try
        {
            handler(std::forward<Args>(args)...);
        }
        catch (const std::exception& e)
        {
            LogHandlerFailure(what, &e);
        }
        catch (...)
        {
            LogHandlerFailure(what, nullptr);
        }
    }

    static void LogHandlerFailure(std::string_view what, const std::exception* exception);
};

} // namespace Corvane::Platform::Promises::Internal
