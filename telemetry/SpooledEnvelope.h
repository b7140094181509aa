#pragma once
// One envelope read from the spool folder. Its file stays in the folder, marked in flight so that no other pop
// takes it, until the uploader reports how its upload ended.

#include "protocol/telemetry/ClientTelemetryPlatform.msg.h"

#include <string>

namespace Corvane::Platform::Analytics::Telemetry
{

struct SpooledEnvelope
{
    std::string FileName;
    ClientTelemetryBatchProto Envelope;
};

// How the upload of a popped envelope ended, for its file.
enum class SpoolVerdict
{
    Delivered, // sent, or dropped on purpose: the file goes
    Retry,     // not delivered: the file stays and a later pop takes it again
};

} // namespace Corvane::Platform::Analytics::Telemetry
