#pragma once
// A spool folder of envelopes, one file per envelope. Writes come from pool work items, pops from the recording
// thread; every operation catches its own failures and returns its neutral result.

#include "telemetry/SpooledEnvelope.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::Analytics::Telemetry
{

class ITelemetryFileManager
{
public:
    virtual ~ITelemetryFileManager() = default;
    virtual void ClearAllDataFromDisk(std::string_view filePrefix) = 0;
    // Reads the prefix's files that no earlier pop holds; the files stay until CompleteUpload.
    [[nodiscard]] virtual std::vector<SpooledEnvelope> PopTelemetryFromDisk(std::string_view filePrefix) = 0;
    // Writes one complete file; false when nothing was written.
    [[nodiscard]] virtual bool WriteToDisk(const ClientTelemetryBatchProto& telemetryToFlush,
                                           std::string_view filePrefix) = 0;
    // Writes one complete file that is already marked in flight, so no pop takes it while its upload runs: the
    // envelope is durable before it leaves. Its name, or none when nothing was written; the upload ends with
    // CompleteUpload.
    [[nodiscard]] virtual std::optional<std::string> WriteInFlight(const ClientTelemetryBatchProto& telemetryToFlush,
                                                                   std::string_view filePrefix) = 0;
    // The end of the upload of a popped or in-flight envelope.
    virtual void CompleteUpload(const std::string& fileName, SpoolVerdict verdict) = 0;
};

} // namespace Corvane::Platform::Analytics::Telemetry
