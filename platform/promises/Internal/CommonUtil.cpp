/*
 * Writes the promise library's log lines: a warning for a failed or cancelled future, an error for
 * a handler that threw.
 */
#include "platform/promises/Internal/CommonUtil.h"

#include "core/Format.h"
#include "platform/debugging/Log.h"

namespace Corvane::Platform::Promises::Internal
{

using Debugging::Log;

void CommonUtil::LogPromiseException(const ExceptionPtr& exception)
{
    // A null failure is no cancellation, so it takes the second branch with empty text.
    if (IsCancellation(exception))
        Log::Warn("Platform promise was force cancelled with exception");
    else
        Log::Warn("Platform promise failed with exception: {0}",
                  exception ? Ruvadi::Core::ExceptionText(*exception) : std::string());
}

void CommonUtil::LogHandlerFailure(std::string_view what, const std::exception* exception)
{
    Log::Error("Platform promise {0} handler threw: {1}", what,
               exception ? Ruvadi::Core::ExceptionText(*exception) : std::string("unknown exception"));
}

} // namespace Corvane::Platform::Promises::Internal
