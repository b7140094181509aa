#pragma once
// Named rows of wire cases for the world template schemas: each row produces bytes (a message it builds, or an
// input it decodes, checks and writes again) and names the bytes expected. Used by the golden-byte tables.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace Ruvadi::Protos::Gmt::WorldTests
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
        out += kDigits[byte >> 4U];
        out += kDigits[byte & 15U];
    }
    return out;
}

// The bytes that lower-case hex digits spell; anything else (blanks) is passed over.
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

struct WireRow
{
    const char* Name;
    std::string (*Produce)();
    const char* ExpectedHex;
};

inline void PrintTo(const WireRow& row, std::ostream* out)
{
    *out << row.Name;
}

inline std::string RowName(const testing::TestParamInfo<WireRow>& info)
{
    return info.param.Name;
}

// The message that hex decodes to; a decode failure fails the test and gives an empty message.
template <class T> [[nodiscard]] T Decode(std::string_view hex)
{
    auto parsed = T::ParseFrom(FromHex(hex));
    if (!parsed)
    {
        ADD_FAILURE() << "does not decode: " << hex;
        return T{};
    }
    return std::move(parsed).Value();
}

// Checks that bytes read back to a message that writes the same bytes, then hands the bytes on.
template <class T> [[nodiscard]] std::string Written(const T& message)
{
    std::string bytes = message.ToByteArray();
    EXPECT_EQ(bytes.size(), message.CalculateSize());
    const auto parsed = T::ParseFrom(bytes);
    EXPECT_TRUE(parsed);
    if (parsed)
    {
        EXPECT_EQ(parsed->ToByteArray(), bytes);
    }
    return bytes;
}

// The fixture of one table: every row writes exactly its expected bytes.
class WireTable : public testing::TestWithParam<WireRow>
{
};

} // namespace Ruvadi::Protos::Gmt::WorldTests
