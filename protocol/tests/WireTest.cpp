// The table tests that every golden and reading table instantiates, and the type walk of the round-trip check.

#include "protocol/tests/WireTest.h"

#include <unordered_set>

namespace Ruvadi::Protocol::Tests
{
namespace
{

// Walks the field tables of a message type depth-first, looking for a oneof message member that a
// merge takes whole, and stops at the first one. The set of visited types is shared by the whole
// walk, so a type that contains itself ends the recursion. The round-trip check uses the answer to
// decide whether merging objects must match reading joined bytes.
bool MergeDiffers(const MessageInfo& info, std::unordered_set<const MessageInfo*>& seen)
{
    // A type met again adds nothing: its own visit reports what it finds, so false here hides no
    // result.
    if (!seen.insert(&info).second)
    {
        return false;
    }
    for (std::uint32_t i = 0; i < info.FieldCount; ++i)
    {
        const FieldInfo& field = info.Fields[i];
        if (field.Shape == FieldShape::Oneof && field.Kind == FieldKind::Message &&
            info.OneofMergeRule == OneofMerge::ReplaceWithWhole)
        {
            return true;
        }
        // A map field keeps its message type in the map's value description; scalar fields give
        // null and are passed over.
        const MessageInfo* sub = field.Shape == FieldShape::Map ? field.Map->ValueMessage : field.Message;
        if (sub != nullptr && MergeDiffers(*sub, seen))
        {
            return true;
        }
    }
    return false;
}

} // namespace

bool MergeDiffersFromConcatenation(const MessageInfo& info)
{
    std::unordered_set<const MessageInfo*> seen;
    return MergeDiffers(info, seen);
}

TEST_P(GoldenRowTable, WritesTheExpectedBytes)
{
    ExpectGolden(GetParam());
}

TEST_P(RoundTripTable, RoundTripsEverySeed)
{
    const RoundTripRow& row = GetParam();
    // Seeds run from 1 to row.Seeds inclusive. A fatal assertion inside Check leaves only that
    // call, so later seeds still run.
    for (std::uint64_t seed = 1; seed <= row.Seeds; ++seed)
    {
        row.Check(seed, row.Options);
    }
}

TEST_P(DecodeRowTable, ReadsTheExpectedMessage)
{
    GetParam().Check(FromHex(GetParam().InputHex));
}

} // namespace Ruvadi::Protocol::Tests
