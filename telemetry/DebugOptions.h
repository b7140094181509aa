#pragma once
// The option records that the telemetry services take at construction: whether uploading starts on, a log handler
// to register, and the log areas to switch on. The client telemetry service takes InitialDebugOptions (upload off
// until the settings say otherwise); the pre-login and AR-kit services take StartupDebugOptions and ignore its
// upload flag. Plain values.

#include "telemetry/ILogHandler.h"
#include "telemetry/LogOptions.h"

#include <memory>

namespace Corvane::Platform::Analytics::Telemetry
{

// The two records differ only in the default of UploadOnInitialize.
template <bool DefaultUploadOnInitialize> struct DebugOptions
{
    bool UploadOnInitialize = DefaultUploadOnInitialize;
    std::shared_ptr<Logging::ILogHandler> LogHandler; // none: no handler is registered
    Logging::LogOptions LogOptions = Logging::LogOptions::Basic;
};

using InitialDebugOptions = DebugOptions<false>;
using StartupDebugOptions = DebugOptions<true>;

} // namespace Corvane::Platform::Analytics::Telemetry
