// Parses arbitrary bytes into the test schema's top message (every field kind), re-serialises and re-parses:
// no crash, no leak, the computed size matches, and the second parse equals the first.

#include "protocol/tests/AllKinds.msg.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

using Ruvadi::Protocol::Tests::AllKinds;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto first = AllKinds::ParseFrom(std::span(data, size));
    if (!first)
    {
        return 0;
    }
    const std::string bytes = first->ToByteArray();
    if (bytes.size() != first->CalculateSize())
    {
        std::abort();
    }
    const auto second = AllKinds::ParseFrom(bytes);
    if (!second || second->ToByteArray() != bytes || second->GetHashCode() != first->GetHashCode())
    {
        std::abort();
    }
    // A message holding a NaN in a singular float is unequal to itself by the equality rules.
    if (*first == *first && !(*second == *first))
    {
        std::abort();
    }
    AllKinds merged = *first;
    merged.MergeFrom(*second);
    if (merged.ToByteArray().size() != merged.CalculateSize())
    {
        std::abort();
    }
    return 0;
}
