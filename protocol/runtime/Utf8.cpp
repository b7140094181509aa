#include "protocol/runtime/Utf8.h"

namespace Ruvadi::Protocol
{
namespace
{

constexpr char kReplacement[] = "\xEF\xBF\xBD";

// Length of the valid sequence at p (1..4), or 0 when the bytes at p start no valid sequence; in that case
// invalidLength is the length of the maximal subpart to replace by one U+FFFD (at least 1).
std::size_t SequenceAt(const std::uint8_t* p, const std::uint8_t* end, std::size_t& invalidLength) noexcept
{
    const std::uint8_t lead = p[0];
    if (lead < 0x80)
    {
        return 1;
    }
    std::size_t need = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        need = 1;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        need = 2;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        need = 3;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    else
    {
        invalidLength = 1;
        return 0;
    }
    std::size_t i = 1;
    for (; i <= need; ++i)
    {
        if (p + i >= end)
        {
            invalidLength = i;
            return 0;
        }
        const std::uint8_t byte = p[i];
        const std::uint8_t lo = i == 1 ? low : 0x80;
        const std::uint8_t hi = i == 1 ? high : 0xBF;
        if (byte < lo || byte > hi)
        {
            invalidLength = i;
            return 0;
        }
    }
    return need + 1;
}

} // namespace

bool IsValidUtf8(std::string_view text) noexcept
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto* end = p + text.size();
    while (p < end)
    {
        // Eight ASCII bytes at a time: most text in templates is ASCII.
        while (end - p >= 8)
        {
            std::uint64_t block = 0;
            for (int i = 0; i < 8; ++i)
            {
                block |= static_cast<std::uint64_t>(p[i]) << (8 * i);
            }
            if ((block & 0x8080808080808080ull) != 0)
            {
                break;
            }
            p += 8;
        }
        if (p == end)
        {
            break;
        }
        std::size_t invalid = 0;
        const std::size_t length = SequenceAt(p, end, invalid);
        if (length == 0)
        {
            return false;
        }
        p += length;
    }
    return true;
}

void AssignUtf8(std::string& out, const std::uint8_t* data, std::size_t size)
{
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    if (IsValidUtf8(raw))
    {
        out.assign(raw);
        return;
    }
    out.clear();
    out.reserve(size + 8);
    const std::uint8_t* p = data;
    const std::uint8_t* end = data + size;
    while (p < end)
    {
        std::size_t invalid = 0;
        const std::size_t length = SequenceAt(p, end, invalid);
        if (length == 0)
        {
            out.append(kReplacement, 3);
            p += invalid;
        }
        else
        {
            out.append(reinterpret_cast<const char*>(p), length);
            p += length;
        }
    }
}

} // namespace Ruvadi::Protocol
