#pragma once
// The fault boundary of one step of the telemetry library: a failure is logged at its location with the failure's
// message and goes no further, so nothing reaches the host. Any thread.
//
//     GuardedStep(m_logger, "DownloadSettings-Future", [&] { Apply(body); });

#include "core/Format.h"
#include "telemetry/InternalLogHandler.h"

#include <exception>
#include <string_view>

namespace Corvane::Platform::Analytics::Telemetry
{

template <typename Step>
void GuardedStep(const Logging::InternalLogHandler& log, std::string_view location, Step&& step) noexcept
{
    try
    {
        step();
    }
    catch (const std::exception& e)
    {
        log.Error(location, Ruvadi::Core::ExceptionText(e));
    }
    catch (...)
    {
        log.Error(location, "unknown exception");
    }
}

} // namespace Corvane::Platform::Analytics::Telemetry
