// Decodes arbitrary bytes with our runtime and with Google's on the same schema (every field kind): bytes that
// Google reads, ours reads too, into the same message. Where the two follow different rules the check follows
// ours: undeclared fields and declared ones with another wire type are dropped (Google keeps them as unknown
// fields: they are discarded before comparing); invalid UTF-8 is repaired where Google fails, so bytes that Google
// refuses are not compared; nesting deeper than 64 levels fails (Google allows 100), and so does a tag whose varint
// runs past 32 bits (Google keeps its low 32 bits); a map's bool key is read from all 64 bits of its varint, as a
// singular bool is (Google reads a map key of 2^32 as false), so where the two differ only in the bool-keyed maps
// (at any depth) the rest of the message is compared.

#include "protocol/tests/AllKinds.msg.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <tests/AllKinds.pb.h>

using Ruvadi::Protocol::ParseError;
using Ruvadi::Protocol::Tests::AllKinds;

namespace
{

// Empties the bool-keyed map of the message and of every message nested in it.
void ClearBoolKeyedMaps(AllKinds& message)
{
    message.BoolToEnum.clear();
    if (message.Recursive.HasValue())
        ClearBoolKeyedMaps(message.Recursive.Mutable());
    for (auto& nested : message.RecursiveList)
        ClearBoolKeyedMaps(nested);
    for (auto& entry : message.StringToRecursive)
        ClearBoolKeyedMaps(entry.Value);
    if (message.AlternativeCase() == AllKinds::AlternativeOneofCase::SecondRecursive)
        ClearBoolKeyedMaps(message.MutableSecondRecursive());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ruvadi::protocol::tests::AllKinds theirs;
    if (!theirs.ParseFromArray(data, static_cast<int>(size)))
    {
        return 0;
    }
    const auto ours = AllKinds::ParseFrom(std::span(data, size));
    if (!ours)
    {
        if (ours.Error() != ParseError::TooDeep && ours.Error() != ParseError::InvalidTag)
        {
            std::abort();
        }
        return 0;
    }
    theirs.DiscardUnknownFields();
    const auto fromTheirs = AllKinds::ParseFrom(theirs.SerializeAsString());
    if (!fromTheirs)
    {
        std::abort();
    }
    // A message holding a NaN in a singular float is unequal to itself by the equality rules.
    if (*ours == *ours && !(*fromTheirs == *ours))
    {
        AllKinds oursRest = *ours;
        AllKinds theirsRest = *fromTheirs;
        ClearBoolKeyedMaps(oursRest);
        ClearBoolKeyedMaps(theirsRest);
        if (!(oursRest == theirsRest))
        {
            std::abort();
        }
    }
    return 0;
}
