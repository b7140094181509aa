#pragma once
// Seeded round trips over lists of message types: every type gets one named row that fills random messages from a
// run of fixed seeds and checks that writing and reading them loses nothing.
//
//     const auto kRows = RoundTripRows<InventoryDeltaProto, GetInventoryProto>();

#include "protocol/runtime/FieldTable.h"
#include "protocol/runtime/ParseResult.h"
#include "protocol/runtime/RandomMessage.h"
#include "protocol/tests/platform/WireCase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace Corvane::Platform::WireTests
{

using Ruvadi::Protocol::RandomMessage;
using Ruvadi::Protocol::RandomOptions;

inline constexpr std::uint64_t kRoundTripSeeds = 40;

// Whether merging two objects of this type can differ from reading their encodings one after the other: true when
// the type, or a type it holds, takes a oneof's message member whole (option oneof_merge_replaces).
inline bool MergeDiffersFromConcatenation(const Ruvadi::Protocol::MessageInfo& info,
                                          std::unordered_set<const Ruvadi::Protocol::MessageInfo*>& seen)
{
    using namespace Ruvadi::Protocol;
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
        const MessageInfo* sub = field.Shape == FieldShape::Map ? field.Map->ValueMessage : field.Message;
        if (sub != nullptr && MergeDiffersFromConcatenation(*sub, seen))
        {
            return true;
        }
    }
    return false;
}

template <class T> void CheckRoundTrip(std::uint64_t seed)
{
    SCOPED_TRACE("seed " + std::to_string(seed));
    const T message = RandomMessage<T>(seed);
    const std::string bytes = message.ToByteArray();
    EXPECT_EQ(message.CalculateSize(), bytes.size());

    const auto parsed = T::ParseFrom(bytes);
    ASSERT_TRUE(parsed) << DescribeParseError(parsed.Error());
    EXPECT_TRUE(*parsed == message) << "wrote " << Hex(bytes) << ", read back " << Hex(parsed->ToByteArray());
    EXPECT_EQ(parsed->GetHashCode(), message.GetHashCode());
    EXPECT_EQ(parsed->ToByteArray(), bytes);
    EXPECT_TRUE(message.Clone() == message);

    T merged;
    merged.MergeFrom(message);
    EXPECT_TRUE(merged == message);

    // Two encodings one after the other read as the second merged into the first: from bytes always, and as
    // objects where the type merges oneof members the way reading does.
    const auto concatenated = T::ParseFrom(bytes + bytes);
    ASSERT_TRUE(concatenated) << DescribeParseError(concatenated.Error());
    T twiceFromBytes = message;
    ASSERT_EQ(twiceFromBytes.MergeFrom(bytes), ParseError::None);
    EXPECT_TRUE(*concatenated == twiceFromBytes);
    std::unordered_set<const Ruvadi::Protocol::MessageInfo*> seen;
    if (!MergeDiffersFromConcatenation(T::kMessageInfo, seen))
    {
        T twice = message;
        twice.MergeFrom(message);
        EXPECT_TRUE(*concatenated == twice);
    }

    // NaN, infinities, negative zero and unnamed enum numbers still write back byte for byte.
    RandomOptions special;
    special.SpecialFloats = true;
    const T unusual = RandomMessage<T>(seed, special);
    const std::string unusualBytes = unusual.ToByteArray();
    const auto unusualParsed = T::ParseFrom(unusualBytes);
    ASSERT_TRUE(unusualParsed) << DescribeParseError(unusualParsed.Error());
    EXPECT_EQ(Hex(unusualParsed->ToByteArray()), Hex(unusualBytes));
}

template <class T> WireCase RoundTripRow()
{
    std::string name(T::kMessageInfo.FullName);
    for (char& c : name)
    {
        if (c == '.')
        {
            c = '_';
        }
    }
    return {name, []
            {
                for (std::uint64_t seed = 1; seed <= kRoundTripSeeds; ++seed)
                {
                    CheckRoundTrip<T>(seed);
                }
            }};
}

template <class... Ts> std::vector<WireCase> RoundTripRows()
{
    return {RoundTripRow<Ts>()...};
}

} // namespace Corvane::Platform::WireTests
