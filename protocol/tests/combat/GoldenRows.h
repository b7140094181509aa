#pragma once
// Table rows for golden-byte tests of template messages: a named row builds one message and names the bytes it
// must encode to, or names input bytes and checks what they decode to. Every encoded row is also read back and
// must re-encode to the same bytes.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace Ruvadi::Protocol::TemplateTests
{

// "08 96 01" for the bytes 0x08 0x96 0x01.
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

// The bytes that lower-case hex digits spell; anything else between them is ignored.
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

struct EncodeRow
{
    const char* Name;
    std::function<std::string()> Encode;
    const char* ExpectedHex;
};

struct DecodeRow
{
    const char* Name;
    const char* InputHex;
    std::function<void(std::string_view)> Check;
};

inline void PrintTo(const EncodeRow& row, std::ostream* out)
{
    *out << row.Name;
}

inline void PrintTo(const DecodeRow& row, std::ostream* out)
{
    *out << row.Name;
}

// The encoding of a T built by build; checks on the way that the size agrees and that the bytes read back to the
// same encoding.
template <class T, class Build> std::function<std::string()> Encoded(Build build)
{
    return [build]
    {
        T message;
        build(message);
        const std::string bytes = message.ToByteArray();
        EXPECT_EQ(message.CalculateSize(), bytes.size());
        const auto parsed = T::ParseFrom(bytes);
        EXPECT_TRUE(parsed);
        if (parsed)
        {
            EXPECT_EQ(Hex(parsed->ToByteArray()), Hex(bytes));
        }
        return bytes;
    };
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

class TemplateEncodesTo : public testing::TestWithParam<EncodeRow>
{
};

class TemplateDecodesFrom : public testing::TestWithParam<DecodeRow>
{
};

inline std::string EncodeRowName(const testing::TestParamInfo<EncodeRow>& info)
{
    return info.param.Name;
}

inline std::string DecodeRowName(const testing::TestParamInfo<DecodeRow>& info)
{
    return info.param.Name;
}

} // namespace Ruvadi::Protocol::TemplateTests
