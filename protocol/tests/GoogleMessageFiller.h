#pragma once
// Seeded random messages for Google's runtime, filled through its reflection: the oracle side of the differential
// tests. Values stay where both runtimes follow the same rules: valid UTF-8, no negative zero, no NaN.

#include <google/protobuf/message.h>

#include <cstdint>

namespace Ruvadi::Protocol::Tests
{

struct GoogleFillOptions
{
    int MaxDepth = 3;
    bool FillMaps = true;
};

void FillGoogleMessage(google::protobuf::Message& message, std::uint64_t seed, const GoogleFillOptions& options);

} // namespace Ruvadi::Protocol::Tests
