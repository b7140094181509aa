#pragma once
// The sampling decision of one event kind and the probability that decided it (1.0 for an always-sampled kind);
// the record carries that probability in its filters.

namespace Corvane::Platform::Analytics::Telemetry
{

struct SamplingResult
{
    bool ShouldBeSampled = false;
    double UsedProbability = 0.0;
};

} // namespace Corvane::Platform::Analytics::Telemetry
