#pragma once
// Shared helpers of the wire-message tests: hex text to bytes and back, named golden rows (a row produces bytes and
// names the bytes expected) with the builders the schema tables use, and seeded round trips over lists of types.
//
//     const GoldenRow kRows[] = {
//         {"EmptyTokenWritesNothing", Encoded<GcmToken>([](GcmToken&) {}), ""},
//         Reads<GcmToken>("UnknownFieldDropped", "0a 01 61 48 01",
//                         [](const GcmToken& m) { EXPECT_EQ(m.RegistrationId, "a"); }, "0a 01 61"),
//     };
//     INSTANTIATE_TEST_SUITE_P(Tokens, GoldenRowTable, testing::ValuesIn(kRows), GoldenRowName);
//
//     INSTANTIATE_TEST_SUITE_P(Tokens, RoundTripTable, testing::ValuesIn(RoundTripRows<GcmToken, ApnToken>(40)),
//                              RoundTripRowName);

#include "protocol/runtime/FieldTable.h"
#include "protocol/runtime/ParseResult.h"
#include "protocol/runtime/RandomMessage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Protocol::Tests
{

namespace Detail
{

inline std::string HexWith(std::string_view bytes, const char* digits)
{
    std::string out;
    for (const char c : bytes)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (!out.empty())
        {
            out += ' ';
        }
        out += digits[byte >> 4U];
        out += digits[byte & 15U];
    }
    return out;
}

} // namespace Detail

// "08 96 01" for the bytes 0x08 0x96 0x01.
inline std::string Hex(std::string_view bytes)
{
    return Detail::HexWith(bytes, "0123456789abcdef");
}

// "0A 01 61": the same in upper-case digits, for tables written that way.
inline std::string UpperHex(std::string_view bytes)
{
    return Detail::HexWith(bytes, "0123456789ABCDEF");
}

// The bytes that hex digits spell, two per byte, in either letter case; anything else (blanks) is passed over.
inline std::string FromHex(std::string_view hex)
{
    std::string out;
    int high = -1;
    for (const char c : hex)
    {
        int digit = -1;
        if (c >= '0' && c <= '9')
        {
            digit = c - '0';
        }
        else if (c >= 'a' && c <= 'f')
        {
            digit = c - 'a' + 10;
        }
        else if (c >= 'A' && c <= 'F')
        {
            digit = c - 'A' + 10;
        }
        if (digit < 0)
        {
            continue;
        }
        if (high < 0)
        {
            high = digit;
        }
        else
        {
            out += static_cast<char>(high * 16 + digit);
            high = -1;
        }
    }
    return out;
}

// One named golden row: Produce makes the bytes (building a message, or reading input and checking it on the
// way), ExpectedHex names them. Produce runs inside the test, so its own checks count there.
struct GoldenRow
{
    std::string Name;
    std::function<std::string()> Produce;
    std::string ExpectedHex;
};

inline void PrintTo(const GoldenRow& row, std::ostream* out)
{
    *out << row.Name;
}

inline std::string GoldenRowName(const testing::TestParamInfo<GoldenRow>& info)
{
    return info.param.Name;
}

// The row's bytes are its expected bytes (compared as lower-case hex, so tables may use either case).
inline void ExpectGolden(const GoldenRow& row)
{
    EXPECT_EQ(Hex(row.Produce()), Hex(FromHex(row.ExpectedHex)));
}

// A table checked in one test, each row traced by its name.
inline void ExpectGoldenRows(const std::vector<GoldenRow>& rows)
{
    for (const GoldenRow& row : rows)
    {
        SCOPED_TRACE(row.Name);
        ExpectGolden(row);
    }
}

// The fixture of a golden table; its test (WritesTheExpectedBytes) is in WireTest.cpp. Tables that want a test of
// their own name derive from it and call ExpectGolden(GetParam()).
class GoldenRowTable : public testing::TestWithParam<GoldenRow>
{
};

// Checks that message sizes what it writes and that its bytes read back to a message writing the same bytes,
// then hands the bytes on.
template <class T> [[nodiscard]] std::string Written(const T& message)
{
    std::string bytes = message.ToByteArray();
    EXPECT_EQ(message.CalculateSize(), bytes.size());
    const auto parsed = T::ParseFrom(bytes);
    EXPECT_TRUE(parsed) << DescribeParseError(parsed.Error());
    if (parsed)
    {
        EXPECT_EQ(Hex(parsed->ToByteArray()), Hex(bytes));
    }
    return bytes;
}

// The encoding of a T built by build, checked as Written does.
template <class T, class Build> std::function<std::string()> Encoded(Build build)
{
    return [build]
    {
        T message;
        build(message);
        return Written(message);
    };
}

// The message that hex decodes to; a decode failure fails the test and gives an empty message.
template <class T> [[nodiscard]] T ParseHex(std::string_view hex)
{
    auto parsed = T::ParseFrom(FromHex(hex));
    if (!parsed)
    {
        ADD_FAILURE() << "bytes " << hex << " do not decode: " << DescribeParseError(parsed.Error());
        return T{};
    }
    return std::move(parsed).Value();
}

// The message built by build is written as exactly hex, its size agrees, and reading hex gives it back.
template <class T> GoldenRow Writes(std::string name, std::function<void(T&)> build, std::string hex)
{
    return {std::move(name),
            [build = std::move(build), hex]
            {
                T message;
                build(message);
                const std::string bytes = message.ToByteArray();
                EXPECT_EQ(message.CalculateSize(), bytes.size());
                const auto parsed = T::ParseFrom(FromHex(hex));
                EXPECT_TRUE(parsed) << DescribeParseError(parsed.Error());
                if (parsed)
                {
                    EXPECT_TRUE(*parsed == message) << "read back as " << Hex(parsed->ToByteArray());
                }
                return bytes;
            },
            hex};
}

// Reading hex succeeds, expect holds for the message read, and writing that message gives rewrittenHex.
template <class T>
GoldenRow Reads(std::string name, std::string hex, std::function<void(const T&)> expect, std::string rewrittenHex)
{
    return {std::move(name),
            [hex = std::move(hex), expect = std::move(expect)]() -> std::string
            {
                const auto parsed = T::ParseFrom(FromHex(hex));
                if (!parsed)
                {
                    ADD_FAILURE() << DescribeParseError(parsed.Error());
                    return "(does not parse)";
                }
                expect(*parsed);
                return parsed->ToByteArray();
            },
            std::move(rewrittenHex)};
}

// Reading hex fails with error and yields no message; the row produces no bytes.
template <class T> GoldenRow Rejects(std::string name, std::string hex, ParseError error)
{
    return {std::move(name),
            [hex = std::move(hex), error]() -> std::string
            {
                const auto parsed = T::ParseFrom(FromHex(hex));
                EXPECT_FALSE(parsed);
                EXPECT_EQ(parsed.Error(), error);
                return "";
            },
            ""};
}

// A free-form row for checks that are not about one encoding (merge, equality); it produces no bytes.
inline GoldenRow Holds(std::string name, std::function<void()> check)
{
    return {std::move(name),
            [check = std::move(check)]
            {
                check();
                return std::string();
            },
            ""};
}

// message encodes to exactly hex, and hex decodes to a message equal to it.
template <class T> [[nodiscard]] GoldenRow Wire(std::string name, const T& message, std::string hex)
{
    return {std::move(name),
            [message, hex]
            {
                const auto decoded = T::ParseFrom(FromHex(hex));
                EXPECT_TRUE(decoded.HasValue() && *decoded == message) << "the bytes do not decode to an equal message";
                return message.ToByteArray();
            },
            hex};
}

// A row in the reading direction: InputHex must parse, and Check looks at what it gives.
struct DecodeRow
{
    std::string Name;
    std::string InputHex;
    std::function<void(std::string_view)> Check;
};

inline void PrintTo(const DecodeRow& row, std::ostream* out)
{
    *out << row.Name;
}

inline std::string DecodeRowName(const testing::TestParamInfo<DecodeRow>& info)
{
    return info.param.Name;
}

// Parses the input as a T, which must succeed, and hands the message to check.
template <class T, class Check> std::function<void(std::string_view)> Decoded(Check check)
{
    return [check](std::string_view bytes)
    {
        const auto parsed = T::ParseFrom(bytes);
        ASSERT_TRUE(parsed) << DescribeParseError(parsed.Error());
        check(*parsed);
    };
}

// The fixture of a reading table; its test (ReadsTheExpectedMessage) is in WireTest.cpp.
class DecodeRowTable : public testing::TestWithParam<DecodeRow>
{
};

// Whether merging two message objects of this type can differ from reading their encodings one after the other:
// true when the type, or a type it holds, takes a oneof's message member whole (option oneof_merge_replaces).
bool MergeDiffersFromConcatenation(const MessageInfo& info);

// A seeded round trip of one random T: it sizes what it writes, reads back equal with the same hash, writes the
// same bytes again, copies and merges into an empty message equal, reads two encodings in a row as itself merged
// into itself, and with special floats (NaN, infinities, -0) and unnamed enum numbers still writes back byte for
// byte.
template <class T> void CheckRoundTrip(std::uint64_t seed, const RandomOptions& options)
{
    SCOPED_TRACE("seed " + std::to_string(seed));
    const T message = RandomMessage<T>(seed, options);
    const std::string bytes = message.ToByteArray();
    ASSERT_EQ(message.CalculateSize(), bytes.size());

    const auto parsed = T::ParseFrom(bytes);
    ASSERT_TRUE(parsed) << DescribeParseError(parsed.Error());
    EXPECT_EQ(*parsed, message) << "wrote " << Hex(bytes) << ", read back " << Hex(parsed->ToByteArray());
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
    if (!MergeDiffersFromConcatenation(T::kMessageInfo))
    {
        T twice = message;
        twice.MergeFrom(message);
        EXPECT_TRUE(*concatenated == twice);
    }

    RandomOptions special = options;
    special.SpecialFloats = true;
    const T unusual = RandomMessage<T>(seed, special);
    const std::string unusualBytes = unusual.ToByteArray();
    const auto unusualParsed = T::ParseFrom(unusualBytes);
    ASSERT_TRUE(unusualParsed) << DescribeParseError(unusualParsed.Error());
    EXPECT_EQ(Hex(unusualParsed->ToByteArray()), Hex(unusualBytes));
}

// One message type of a round-trip table, named by its full schema name with '.' as '_', with the seeds (1 to
// Seeds) and filler options it runs with.
struct RoundTripRow
{
    std::string Name;
    void (*Check)(std::uint64_t seed, const RandomOptions& options);
    std::uint64_t Seeds;
    RandomOptions Options;
};

inline void PrintTo(const RoundTripRow& row, std::ostream* out)
{
    *out << row.Name;
}

inline std::string RoundTripRowName(const testing::TestParamInfo<RoundTripRow>& info)
{
    return info.param.Name;
}

template <class T> RoundTripRow RoundTripRowOf(std::uint64_t seeds, const RandomOptions& options)
{
    std::string name(T::kMessageInfo.FullName);
    for (char& c : name)
    {
        if (c == '.')
        {
            c = '_';
        }
    }
    return {std::move(name), &CheckRoundTrip<T>, seeds, options};
}

template <class... Ts> std::vector<RoundTripRow> RoundTripRows(std::uint64_t seeds, const RandomOptions& options = {})
{
    return {RoundTripRowOf<Ts>(seeds, options)...};
}

// The fixture of a round-trip table; its test (RoundTripsEverySeed) is in WireTest.cpp.
class RoundTripTable : public testing::TestWithParam<RoundTripRow>
{
};

} // namespace Ruvadi::Protocol::Tests
