#include "protocol/runtime/Utf8.h"

#include "engine/Utf8Sequence.h"

#include <array>
#include <cstdint>
#include <cstring>

// Sixteen bytes a step where the processor shuffles bytes by a table: SSSE3 on x86-64, chosen when the program runs;
// NEON, always there on AArch64. Elsewhere the automaton alone.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define RUVADI_UTF8_BLOCKS 1
#define RUVADI_UTF8_BLOCKS_SSSE3 1
#define RUVADI_UTF8_BLOCK_TARGET __attribute__((target("ssse3")))
#include <tmmintrin.h>
#elif defined(__aarch64__) && defined(__ARM_NEON)
#define RUVADI_UTF8_BLOCKS 1
#define RUVADI_UTF8_BLOCKS_NEON 1
#define RUVADI_UTF8_BLOCK_TARGET
#include <arm_neon.h>
#endif

namespace Ruvadi::Protocol
{
namespace
{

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

#if defined(RUVADI_UTF8_BLOCKS)
// Sixteen bytes at a time by byte-class lookups (after Keiser and Lemire, "Validating UTF-8 in less than one
// instruction per byte"). Every rule of UTF-8 but one is a rule on two neighbouring bytes, and each such rule is a
// product of three sets: of the high half of the byte before, of its low half and of the high half of the byte itself.
// Each rule owns one bit; three sixteen-entry tables, indexed by those three halves, hold the bits of the rules whose
// set takes that half, so the AND of the three lookups holds the bits of the rules a pair of bytes breaks. The one
// rule that looks further is that a continuation byte after a continuation byte must be the third or fourth byte of a
// sequence: the byte two before is a lead of three or four bytes, or the one three before a lead of four.

// Nibble ranges as sets: bit n stands for the half-byte n.
constexpr std::uint16_t Halves(unsigned first, unsigned last) noexcept
{
    return static_cast<std::uint16_t>(((2u << last) - 1) & ~((1u << first) - 1));
}

struct PairRule
{
    std::uint16_t BeforeHigh; // high halves of the byte before
    std::uint16_t BeforeLow;  // its low halves
    std::uint16_t High;       // high halves of the byte
};

constexpr std::uint16_t kAnyHalf = Halves(0x0, 0xF);
constexpr std::uint16_t kAsciiHalves = Halves(0x0, 0x7);
constexpr std::uint16_t kContinuationHalves = Halves(0x8, 0xB);
constexpr std::uint16_t kLeadHalves = Halves(0xC, 0xF);

// The bit of the last rule, two continuation bytes in a row, is the one the look further back has to account for.
constexpr std::uint8_t kTwoContinuations = 0x80;
constexpr PairRule kPairRules[8] = {
    // A lead byte, valid or not, without a continuation byte after it.
    {kLeadHalves, kAnyHalf, static_cast<std::uint16_t>(kAsciiHalves | kLeadHalves)},
    // A continuation byte after an ASCII byte.
    {kAsciiHalves, kAnyHalf, kContinuationHalves},
    // C0 and C1: two bytes for a character of one.
    {Halves(0xC, 0xC), Halves(0x0, 0x1), kContinuationHalves},
    // E0 80..9F: three bytes for a character of two.
    {Halves(0xE, 0xE), Halves(0x0, 0x0), Halves(0x8, 0x9)},
    // ED A0..BF: a surrogate.
    {Halves(0xE, 0xE), Halves(0xD, 0xD), Halves(0xA, 0xB)},
    // F0 80..8F (four bytes for a character of three) and F5..FF 80..8F (no character).
    {Halves(0xF, 0xF), static_cast<std::uint16_t>(Halves(0x0, 0x0) | Halves(0x5, 0xF)), Halves(0x8, 0x8)},
    // F4 90..BF and F5..FF 90..BF: beyond U+10FFFF.
    {Halves(0xF, 0xF), Halves(0x4, 0xF), Halves(0x9, 0xB)},
    // Two continuation bytes in a row.
    {kContinuationHalves, kAnyHalf, kContinuationHalves},
};

using HalfTable = std::array<std::uint8_t, 16>;

constexpr HalfTable MakeHalfTable(std::uint16_t PairRule::*halves) noexcept
{
    HalfTable table{};
    for (unsigned half = 0; half < 16; ++half)
    {
        for (unsigned rule = 0; rule < std::size(kPairRules); ++rule)
        {
            if ((kPairRules[rule].*halves >> half) & 1u)
            {
                table[half] = static_cast<std::uint8_t>(table[half] | (1u << rule));
            }
        }
    }
    return table;
}

alignas(16) constexpr HalfTable kBeforeHighTable = MakeHalfTable(&PairRule::BeforeHigh);
alignas(16) constexpr HalfTable kBeforeLowTable = MakeHalfTable(&PairRule::BeforeLow);
alignas(16) constexpr HalfTable kHighTable = MakeHalfTable(&PairRule::High);
static_assert(kTwoContinuations == 1u << 7 && kPairRules[7].BeforeHigh == kContinuationHalves &&
              kPairRules[7].High == kContinuationHalves);

// Shuffle indices that move the last n bytes of a block to its front and zero the rest: the 16 from 16 - n on.
constexpr std::array<std::uint8_t, 32> MakeTailIndices() noexcept
{
    std::array<std::uint8_t, 32> indices{};
    for (std::size_t i = 0; i < indices.size(); ++i)
    {
        indices[i] = i < 16 ? static_cast<std::uint8_t>(i) : 0x80;
    }
    return indices;
}

alignas(16) constexpr std::array<std::uint8_t, 32> kTailIndices = MakeTailIndices();

#if defined(RUVADI_UTF8_BLOCKS_SSSE3)
using Block = __m128i;

RUVADI_UTF8_BLOCK_TARGET inline Block Load(const std::uint8_t* p) noexcept
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
RUVADI_UTF8_BLOCK_TARGET inline Block FromWords(std::uint64_t low, std::uint64_t high) noexcept
{
    return _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
}
RUVADI_UTF8_BLOCK_TARGET inline Block Zero() noexcept
{
    return _mm_setzero_si128();
}
RUVADI_UTF8_BLOCK_TARGET inline Block Splat(std::uint8_t value) noexcept
{
    return _mm_set1_epi8(static_cast<char>(value));
}
RUVADI_UTF8_BLOCK_TARGET inline Block And(Block a, Block b) noexcept
{
    return _mm_and_si128(a, b);
}
RUVADI_UTF8_BLOCK_TARGET inline Block Or(Block a, Block b) noexcept
{
    return _mm_or_si128(a, b);
}
RUVADI_UTF8_BLOCK_TARGET inline Block Xor(Block a, Block b) noexcept
{
    return _mm_xor_si128(a, b);
}
// Bytes of a above b, 0 where b is larger.
RUVADI_UTF8_BLOCK_TARGET inline Block SubtractOrZero(Block a, Block b) noexcept
{
    return _mm_subs_epu8(a, b);
}
// Byte i of the result is byte indices[i] of table, or 0 where the index has its top bit set.
RUVADI_UTF8_BLOCK_TARGET inline Block Shuffle(Block table, Block indices) noexcept
{
    return _mm_shuffle_epi8(table, indices);
}
RUVADI_UTF8_BLOCK_TARGET inline Block HighHalves(Block bytes) noexcept
{
    return _mm_and_si128(_mm_srli_epi16(bytes, 4), Splat(0x0F));
}
// The block shifted by N bytes toward its end, the last N bytes of before moving in at its front.
template <int N> RUVADI_UTF8_BLOCK_TARGET inline Block Behind(Block bytes, Block before) noexcept
{
    return _mm_alignr_epi8(bytes, before, 16 - N);
}
RUVADI_UTF8_BLOCK_TARGET inline bool AnyByteSet(Block bytes) noexcept
{
    return _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, Zero())) != 0xFFFF;
}
RUVADI_UTF8_BLOCK_TARGET inline bool AnyTopBitSet(Block bytes) noexcept
{
    return _mm_movemask_epi8(bytes) != 0;
}
#elif defined(RUVADI_UTF8_BLOCKS_NEON)
using Block = uint8x16_t;

inline Block Load(const std::uint8_t* p) noexcept
{
    return vld1q_u8(p);
}
inline Block FromWords(std::uint64_t low, std::uint64_t high) noexcept
{
    return vcombine_u8(vcreate_u8(low), vcreate_u8(high));
}
inline Block Zero() noexcept
{
    return vdupq_n_u8(0);
}
inline Block Splat(std::uint8_t value) noexcept
{
    return vdupq_n_u8(value);
}
inline Block And(Block a, Block b) noexcept
{
    return vandq_u8(a, b);
}
inline Block Or(Block a, Block b) noexcept
{
    return vorrq_u8(a, b);
}
inline Block Xor(Block a, Block b) noexcept
{
    return veorq_u8(a, b);
}
inline Block SubtractOrZero(Block a, Block b) noexcept
{
    return vqsubq_u8(a, b);
}
inline Block Shuffle(Block table, Block indices) noexcept
{
    return vqtbl1q_u8(table, indices);
}
inline Block HighHalves(Block bytes) noexcept
{
    return vshrq_n_u8(bytes, 4);
}
template <int N> inline Block Behind(Block bytes, Block before) noexcept
{
    return vextq_u8(before, bytes, 16 - N);
}
inline bool AnyByteSet(Block bytes) noexcept
{
    return vmaxvq_u8(bytes) != 0;
}
inline bool AnyTopBitSet(Block bytes) noexcept
{
    return vmaxvq_u8(bytes) >= 0x80;
}
#endif

RUVADI_UTF8_BLOCK_TARGET inline Block LoadTable(const HalfTable& table) noexcept
{
    return Load(table.data());
}

// Non-zero bytes where the block breaks a rule, given the block before it (zeros before the text's start, which
// read as ASCII).
RUVADI_UTF8_BLOCK_TARGET inline Block BlockErrors(Block bytes, Block before) noexcept
{
    const Block before1 = Behind<1>(bytes, before);
    const Block broken = And(And(Shuffle(LoadTable(kBeforeHighTable), HighHalves(before1)),
                                 Shuffle(LoadTable(kBeforeLowTable), And(before1, Splat(0x0F)))),
                             Shuffle(LoadTable(kHighTable), HighHalves(bytes)));
    // Top bit set where the byte two before is E0 or above, or the one three before F0 or above.
    const Block third = Or(SubtractOrZero(Behind<2>(bytes, before), Splat(0xE0 - 0x80)),
                           SubtractOrZero(Behind<3>(bytes, before), Splat(0xF0 - 0x80)));
    return Xor(broken, And(third, Splat(kTwoContinuations)));
}

// Checks the n bytes at p (1..15) as one block with zeros after them, read without touching a byte past p + n: the
// end is read as the last word of its size, shifted down past the bytes already read. ASCII needs no block.
RUVADI_UTF8_BLOCK_TARGET inline bool ShortValid(const std::uint8_t* p, std::size_t n) noexcept
{
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    if (n >= 8)
    {
        std::memcpy(&low, p, 8);
        std::memcpy(&high, p + n - 8, 8);
        // Two shifts, so that n == 8 (a shift by 64) empties the word.
        high = (high >> ((15 - n) * 8)) >> 8;
    }
    else if (n >= 4)
    {
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        std::memcpy(&first, p, 4);
        std::memcpy(&last, p + n - 4, 4);
        low = first | ((std::uint64_t{last} >> ((8 - n) * 8)) << 32);
    }
    else
    {
        low =
            std::uint64_t{p[0]} | (std::uint64_t{p[n / 2]} << (n / 2 * 8)) | (std::uint64_t{p[n - 1]} << ((n - 1) * 8));
    }
    if (((low | high) & 0x8080808080808080ull) == 0)
    {
        return true;
    }
    return !AnyByteSet(BlockErrors(FromWords(low, high), Zero()));
}

RUVADI_UTF8_BLOCK_TARGET bool BlocksValid(const std::uint8_t* p, std::size_t n) noexcept
{
    if (n < 16)
    {
        // A zero always follows the text inside its block, so a sequence left open at its end is caught as one
        // that a non-continuation byte cuts short.
        return n == 0 || ShortValid(p, n);
    }
    const std::uint8_t* const last = p + n - 16;
    // Ids and keys are ASCII: one pass to see whether all of the text is, before the pass that checks it, once the
    // first block is.
    if (!AnyTopBitSet(Load(p)))
    {
        Block any = Load(last);
        for (const std::uint8_t* at = p + 16; at < last; at += 16)
        {
            any = Or(any, Load(at));
        }
        if (!AnyTopBitSet(any))
        {
            return true;
        }
    }
    Block before = Zero();
    Block errors = Zero();
    for (; p <= last; p += 16)
    {
        const Block bytes = Load(p);
        errors = Or(errors, BlockErrors(bytes, before));
        before = bytes;
    }
    // The rest (0..15 bytes) from the text's last sixteen, moved to the front of a block of zeros, which again close
    // any sequence left open.
    const Block rest = Shuffle(Load(last), Load(kTailIndices.data() + 16 - n % 16));
    errors = Or(errors, BlockErrors(rest, before));
    return !AnyByteSet(errors);
}

#if defined(RUVADI_UTF8_BLOCKS_SSSE3)
// A static object's constructor that runs before this initialiser finds it false (zero-initialised) and takes the
// automaton, which gives the same answers.
const bool s_hasBlocks = []
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") != 0;
}();
#else
constexpr bool s_hasBlocks = true;
#endif
#endif

} // namespace

namespace Detail
{

bool IsValidUtf8Automaton(std::string_view text) noexcept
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

bool HasUtf8Blocks() noexcept
{
#if defined(RUVADI_UTF8_BLOCKS)
    return s_hasBlocks;
#else
    return false;
#endif
}

bool IsValidUtf8Blocks(std::string_view text) noexcept
{
#if defined(RUVADI_UTF8_BLOCKS)
    if (s_hasBlocks)
    {
        return BlocksValid(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }
#endif
    return IsValidUtf8Automaton(text);
}

void RepairUtf8(std::string& out, const std::uint8_t* data, std::size_t size)
{
    out.clear();
    out.reserve(size + 8);
    Engine::AppendSanitizedUtf8(out, std::string_view(reinterpret_cast<const char*>(data), size));
}

} // namespace Detail

bool IsValidUtf8(std::string_view text) noexcept
{
    return Detail::IsValidUtf8Blocks(text);
}

#if defined(RUVADI_UTF8_BLOCKS)
namespace
{

// AssignUtf8 where the processor has the block path: the check and the copy in one function, a call fewer for each
// text read than through IsValidUtf8.
RUVADI_UTF8_BLOCK_TARGET void AssignUtf8Blocks(std::string& out, const std::uint8_t* data, std::size_t size)
{
    if (BlocksValid(data, size))
    {
        out.assign(reinterpret_cast<const char*>(data), size);
        return;
    }
    Detail::RepairUtf8(out, data, size);
}

} // namespace
#endif

namespace
{

[[gnu::noinline]] void AssignUtf8Automaton(std::string& out, const std::uint8_t* data, std::size_t size)
{
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    if (Detail::IsValidUtf8Automaton(raw))
    {
        out.assign(raw);
        return;
    }
    Detail::RepairUtf8(out, data, size);
}

} // namespace

void AssignUtf8(std::string& out, const std::uint8_t* data, std::size_t size)
{
#if defined(RUVADI_UTF8_BLOCKS)
    if (s_hasBlocks) [[likely]]
    {
        AssignUtf8Blocks(out, data, size);
        return;
    }
#endif
    AssignUtf8Automaton(out, data, size);
}

} // namespace Ruvadi::Protocol
