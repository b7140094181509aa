#include "protocol/runtime/Utf8.h"

#include <array>
#include <cstdint>
#include <cstring>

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

// Validation as a finite automaton over byte classes (after Bjoern Hoehrmann's decoder): one table step per byte
// and no data-dependent branches, so mixed scripts cost little more than ASCII. States are multiples of 12.
constexpr std::uint8_t kAccept = 0;
constexpr std::uint8_t kReject = 12;

constexpr std::uint8_t kByteClass[256] = {
    0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 00..7f
    1,  1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,                                                 // 80..8f
    9,  9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9,                                                 // 90..9f
    7,  7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,                                                 // a0..af
    7,  7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,                                                 // b0..bf
    8,  8, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,                                                 // c0..cf
    2,  2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,                                                 // d0..df
    10, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 3, 3,                                                 // e0..ef
    11, 6, 6, 6, 5, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8,                                                 // f0..ff
};

constexpr std::uint8_t kTransition[108] = {
    0,  12, 24, 36, 60, 96, 84, 12, 12, 12, 48, 72, // accept
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, // reject
    12, 0,  12, 12, 12, 12, 12, 0,  12, 0,  12, 12, // one continuation byte to go
    12, 24, 12, 12, 12, 12, 12, 24, 12, 24, 12, 12, // two to go
    12, 12, 12, 12, 12, 12, 12, 24, 12, 12, 12, 12, // after e0: a0..bf
    12, 24, 12, 12, 12, 12, 12, 12, 12, 24, 12, 12, // after ed: 80..9f
    12, 12, 12, 12, 12, 12, 12, 36, 12, 36, 12, 12, // after f0: 90..bf
    12, 36, 12, 12, 12, 12, 12, 36, 12, 36, 12, 12, // after f1..f3
    12, 36, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, // after f4: 80..8f
};

// The same automaton with each byte's transitions packed into one word (a "shift automaton"): a state is the bit
// position of its six-bit field, and the next state is the byte's word shifted right by the current one. The only
// work that waits on the previous byte is one shift, where a table step waits on a load.
constexpr unsigned kShiftBits = 6;
constexpr std::uint8_t kStates = sizeof(kTransition) / 12;

constexpr std::array<std::uint64_t, 256> MakeShiftRows() noexcept
{
    std::array<std::uint64_t, 256> rows{};
    for (std::size_t byte = 0; byte < 256; ++byte)
    {
        std::uint64_t row = 0;
        for (std::uint8_t state = 0; state < kStates; ++state)
        {
            const std::uint64_t next = kTransition[state * 12 + kByteClass[byte]] / 12;
            row |= (next * kShiftBits) << (state * kShiftBits);
        }
        rows[byte] = row;
    }
    return rows;
}

constexpr std::array<std::uint64_t, 256> kShiftRows = MakeShiftRows();
constexpr std::uint64_t kShiftAccept = (kAccept / 12) * kShiftBits;
constexpr std::uint64_t kShiftReject = (kReject / 12) * kShiftBits;
static_assert(kStates * kShiftBits <= 64);

} // namespace

bool IsValidUtf8(std::string_view text) noexcept
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto* const end = p + text.size();
    std::uint64_t state = kShiftAccept;
    while (p < end)
    {
        // Eight ASCII bytes at a time between characters: most text in templates is ASCII.
        if ((state & 63) == kShiftAccept && end - p >= 8)
        {
            std::uint64_t block = 0;
            std::memcpy(&block, p, 8);
            if ((block & 0x8080808080808080ull) == 0)
            {
                p += 8;
                continue;
            }
        }
        const std::uint8_t* const stop = end - p > 16 ? p + 16 : end;
        while (p < stop)
        {
            // The fields above the state's own are left in place: the shift reads only the low six bits.
            state = kShiftRows[*p++] >> (state & 63);
        }
        if ((state & 63) == kShiftReject)
        {
            return false;
        }
    }
    return (state & 63) == kShiftAccept;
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
