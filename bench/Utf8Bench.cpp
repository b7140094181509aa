// The string fields' UTF-8 check: the sixteen-byte block path (what IsValidUtf8 runs on this machine) against the
// byte-by-byte automaton, taking turns on the same texts, each a slice of one buffer as a string field is of the wire:
// "mixed", texts like the seeded wire corpus's (0 to 24 pieces of 1 to 4 bytes, one piece in three not ASCII);
// "short", the same cut to under 16 bytes; "ascii_ids", template ids and keys; "long", localised descriptions of
// 100 to 400 bytes. Times are per text; a ratio below 1 means the blocks are faster.

#include "bench/TakingTurns.h"
#include "bench/XorShift.h"
#include "protocol/runtime/Utf8.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

using Ruvadi::Protocol::IsValidUtf8;
using Ruvadi::Protocol::Detail::IsValidUtf8Automaton;

using Random = Ruvadi::Bench::XorShift;

constexpr std::size_t kTexts = 4096;

// The texts one after another in one buffer, and the slices of them.
struct Corpus
{
    std::string Buffer;
    std::vector<std::pair<std::size_t, std::size_t>> Slices;
    std::vector<std::string_view> Views;
};

Corpus MakeCorpus(int kind)
{
    static constexpr const char* kPieces[] = {
        "a", "b", "z", "Q", "0", " ", "_", "\xC3\xA9", "\xE6\xBC\xA2", "\xF0\x9F\x98\x80", "-", "\xD0\x96"};
    static constexpr const char* kIdParts[] = {"template", "_",  "item",   "hero",  "0",     "7",     "42",     ".",
                                               "fx",       "ui", "button", "close", "quest", "daily", "reward", "v2"};
    Random random(0x5EED0000u + static_cast<std::uint64_t>(kind));
    Corpus corpus;
    for (std::size_t i = 0; i < kTexts; ++i)
    {
        std::string text;
        if (kind == 2)
        {
            const std::uint64_t parts = 2 + random.Below(8);
            for (std::uint64_t k = 0; k < parts; ++k)
            {
                text += kIdParts[random.Below(std::size(kIdParts))];
            }
        }
        else
        {
            const std::uint64_t pieces = kind == 3 ? 60 + random.Below(200) : random.Below(25);
            for (std::uint64_t k = 0; k < pieces; ++k)
            {
                text += kPieces[random.Below(std::size(kPieces))];
            }
            if (kind == 1)
            {
                // Cut at a character's start, so the text stays valid.
                while (text.size() >= 16)
                {
                    text.pop_back();
                    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
                    {
                        text.pop_back();
                    }
                    if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0)
                    {
                        text.pop_back();
                    }
                }
            }
        }
        corpus.Slices.emplace_back(corpus.Buffer.size(), text.size());
        corpus.Buffer += text;
    }
    for (const auto& [at, size] : corpus.Slices)
    {
        corpus.Views.emplace_back(corpus.Buffer.data() + at, size);
    }
    return corpus;
}

template <bool (*Check)(std::string_view) noexcept> std::size_t CountValid(const Corpus& corpus)
{
    std::size_t valid = 0;
    for (const std::string_view text : corpus.Views)
    {
        valid += Check(text) ? 1 : 0;
    }
    return valid;
}

void Utf8CheckPaired(benchmark::State& state, int kind)
{
    const Corpus corpus = MakeCorpus(kind);
    if (CountValid<IsValidUtf8>(corpus) != kTexts || CountValid<IsValidUtf8Automaton>(corpus) != kTexts)
    {
        state.SkipWithError("a text of the corpus is not valid UTF-8");
        return;
    }
    Ruvadi::Bench::TakeTurns(
        state, "blocks_ns", [&corpus] { benchmark::DoNotOptimize(CountValid<IsValidUtf8>(corpus)); }, "automaton_ns",
        [&corpus] { benchmark::DoNotOptimize(CountValid<IsValidUtf8Automaton>(corpus)); },
        {.Chunk = 4, .UnitsPerSecond = 1e9 / static_cast<double>(kTexts)});
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * 4 *
                            static_cast<std::int64_t>(corpus.Buffer.size()));
}
BENCHMARK_CAPTURE(Utf8CheckPaired, mixed, 0);
BENCHMARK_CAPTURE(Utf8CheckPaired, short, 1);
BENCHMARK_CAPTURE(Utf8CheckPaired, ascii_ids, 2);
BENCHMARK_CAPTURE(Utf8CheckPaired, long, 3);

} // namespace

BENCHMARK_MAIN();
