#pragma once
// What became of one event handed to a recorder.

namespace Corvane::Platform::Analytics::Telemetry
{

enum class RecordOutcome
{
    Disabled,    // not connected, a minor, or a neighbour missing: dropped, no flush
    Sampled,     // a record went to the uploader
    NotSampled,  // dropped by sampling; the flush check still ran
    UnknownKind, // the wrapper carries no field of the event's type
    Failed,      // building the record failed; logged
};

} // namespace Corvane::Platform::Analytics::Telemetry
