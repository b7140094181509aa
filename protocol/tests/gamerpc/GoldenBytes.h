#pragma once
// Golden-byte support for the wire tests of the game records and calls: hex text to bytes and back, and a
// table of named encodings that one parameterised test checks.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace Ruvadi::Protos::Tests
{

// "0A 01 61" -> bytes; spaces are ignored, both letter cases are read.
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

// bytes -> "0A 01 61".
inline std::string ToHex(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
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

// Parses hex into a T, failing the test when the bytes do not decode.
template <class T> [[nodiscard]] T ParseHex(std::string_view hex)
{
    auto parsed = T::ParseFrom(FromHex(hex));
    EXPECT_TRUE(parsed.HasValue()) << "bytes " << hex << " do not decode";
    return parsed.HasValue() ? std::move(parsed).Value() : T();
}

// One golden encoding: a message built by Build is expected to encode as Hex. Built lazily, inside the test.
struct GoldenCase
{
    const char* Name;
    std::function<std::string()> Build;
    const char* Hex;
};

inline std::ostream& operator<<(std::ostream& out, const GoldenCase& row)
{
    return out << row.Name;
}

inline std::string GoldenCaseName(const testing::TestParamInfo<GoldenCase>& info)
{
    return info.param.Name;
}

class GoldenBytesTest : public testing::TestWithParam<GoldenCase>
{
protected:
    void CheckEncoding() const
    {
        const GoldenCase& row = GetParam();
        EXPECT_EQ(ToHex(row.Build()), ToHex(FromHex(row.Hex)));
    }
};

} // namespace Ruvadi::Protos::Tests
