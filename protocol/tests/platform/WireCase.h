#pragma once
// Named rows for wire tables that mix message types: each row builds or reads one message of its own type and
// checks it against golden bytes. A table is a list of rows; one parameterised test runs them all.
//
//     const WireCase kRows[] = {
//         Writes<GcmToken>("EmptyTokenWritesNothing", [](GcmToken&) {}, ""),
//         Reads<GcmToken>("UnknownFieldDropped", "0a 01 61 48 01",
//                         [](const GcmToken& m) { EXPECT_EQ(m.RegistrationId, "a"); }, "0a 01 61"),
//     };

#include "protocol/runtime/ParseResult.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace Corvane::Platform::WireTests
{

using Ruvadi::Protocol::DescribeParseError;
using Ruvadi::Protocol::ParseError;

// Bytes as lower-case hex pairs separated by spaces: "08 96 01".
inline std::string Hex(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (!out.empty())
        {
            out += ' ';
        }
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}

// The bytes that hex pairs spell; characters other than lower-case hex digits are ignored.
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

struct WireCase
{
    std::string Name;
    std::function<void()> Check;
};

inline void PrintTo(const WireCase& row, std::ostream* out)
{
    *out << row.Name;
}

// Row names for INSTANTIATE_TEST_SUITE_P.
inline std::string WireCaseName(const testing::TestParamInfo<WireCase>& info)
{
    return info.param.Name;
}

// The message that build makes is written as exactly hex, its size agrees, and reading hex gives it back.
template <class T> WireCase Writes(std::string name, std::function<void(T&)> build, std::string hex)
{
    return {std::move(name), [build = std::move(build), hex = std::move(hex)]
            {
                T message;
                build(message);
                const std::string bytes = message.ToByteArray();
                EXPECT_EQ(Hex(bytes), hex);
                EXPECT_EQ(message.CalculateSize(), bytes.size());
                const auto parsed = T::ParseFrom(FromHex(hex));
                ASSERT_TRUE(parsed) << DescribeParseError(parsed.Error());
                EXPECT_TRUE(*parsed == message) << "read back as " << Hex(parsed->ToByteArray());
            }};
}

// Reading hex succeeds, expect holds for the message read, and writing that message gives rewrittenHex.
template <class T>
WireCase Reads(std::string name, std::string hex, std::function<void(const T&)> expect, std::string rewrittenHex)
{
    return {std::move(name), [hex = std::move(hex), expect = std::move(expect), rewrittenHex = std::move(rewrittenHex)]
            {
                const auto parsed = T::ParseFrom(FromHex(hex));
                ASSERT_TRUE(parsed) << DescribeParseError(parsed.Error());
                expect(*parsed);
                EXPECT_EQ(Hex(parsed->ToByteArray()), rewrittenHex);
            }};
}

// Reading hex fails with error and yields no message.
template <class T> WireCase Rejects(std::string name, std::string hex, ParseError error)
{
    return {std::move(name), [hex = std::move(hex), error]
            {
                const auto parsed = T::ParseFrom(FromHex(hex));
                ASSERT_FALSE(parsed);
                EXPECT_EQ(parsed.Error(), error);
            }};
}

// A free-form row for checks that are not about one encoding (merge, equality).
inline WireCase Holds(std::string name, std::function<void()> check)
{
    return {std::move(name), std::move(check)};
}

} // namespace Corvane::Platform::WireTests
