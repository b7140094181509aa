/*
 * Turns doubles into text by short format codes, and builds a vector's text and hash from its
 * components. Both ToString overloads pass x, y and z through FormatNumber, which answers a format
 * it can't read with ToText instead of an error.
 */
#include "platform/VectorD3.h"

#include "core/Format.h"
#include "platform/LatLng.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace Corvane::Platform
{

std::string FormatNumber(double value, std::string_view format)
{
    if (format.empty())
        return Ruvadi::Core::ToText(value);
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(format.front())));
    // Stays -1 when no precision is given, so each kind applies its own default: 2 for F and N, 6
    // for E.
    int digits = -1;
    if (format.size() > 1)
    {
        const auto [end, error] = std::from_chars(format.data() + 1, format.data() + format.size(), digits);
        // The whole rest must be one number up to 99: "F2x" and "F100" both fall back.
        if (error != std::errc() || end != format.data() + format.size() || digits > 99)
            return Ruvadi::Core::ToText(value);
    }
    // The longest fixed text fits: sign, 309 integer digits, point and 99 decimals make 410
    // characters.
    char buffer[512];
    switch (kind)
    {
    case 'F':
        std::snprintf(buffer, sizeof buffer, "%.*f", digits < 0 ? 2 : digits, value);
        return buffer;
    case 'E':
    {
        std::snprintf(buffer, sizeof buffer, format.front() == 'e' ? "%.*e" : "%.*E", digits < 0 ? 6 : digits, value);
        return buffer;
    }
    case 'N':
    {
        std::snprintf(buffer, sizeof buffer, "%.*f", digits < 0 ? 2 : digits, value);
        const std::string_view fixed = buffer;
        const std::size_t start = (!fixed.empty() && fixed.front() == '-') ? 1 : 0;
        // "N0" prints no point; min then turns npos into the text's length.
        const std::size_t point = std::min(fixed.find('.'), fixed.size());
        // Copy with a group separator before every third integer digit counted from the point.
        std::string grouped(fixed.substr(0, start));
        // For "-1234567.00" start is 1 and point is 8, so commas go before indexes 2 and 5:
        // "-1,234,567.00". The i > start test prevents a leading comma in "123456.00".
        for (std::size_t i = start; i < point; ++i)
        {
            if (i > start && (point - i) % 3 == 0)
                grouped += ',';
            grouped += fixed[i];
        }
        grouped += fixed.substr(point);
        return grouped;
    }
    default:
        return Ruvadi::Core::ToText(value);
    }
}

std::string VectorD3::ToString() const
{
    return "[VectorD3: X=" + FormatNumber(x, "F1") + ", Y=" + FormatNumber(y, "F1") + ", Z=" + FormatNumber(z, "F1") +
           "]";
}

std::string VectorD3::ToString(std::string_view format) const
{
    return "[VectorD3: X=" + FormatNumber(x, format) + ", Y=" + FormatNumber(y, format) +
           ", Z=" + FormatNumber(z, format) + "]";
}

std::int32_t VectorD3::GetHashCode() const
{
    // Unsigned, because overflow wraps there but is undefined for signed integers.
    const auto hash = 821659u + 22207u * static_cast<std::uint32_t>(DoubleHash(x)) +
                      419u * static_cast<std::uint32_t>(DoubleHash(y)) + static_cast<std::uint32_t>(DoubleHash(z));
    return static_cast<std::int32_t>(hash);
}

} // namespace Corvane::Platform
