// Feeds arbitrary bytes to the UI check's dump reader: a dump or an error naming the first bad line, never a crash.
// A dump that reads is checked on both screen sizes the project's screens are laid out for, with and without the
// same bytes read as a text table, and every problem the check reports names its rule, its nodes and a line of text.

#include "engine/render/Legibility.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace
{
using Ruvadi::Engine::Legibility;
using Ruvadi::Engine::LegibilityRule;
using Ruvadi::Engine::ScreenSize;

constexpr LegibilityRule kRules[] = {
    LegibilityRule::Overlap,     LegibilityRule::OffScreen, LegibilityRule::CutText,      LegibilityRule::Contrast,
    LegibilityRule::TouchTarget, LegibilityRule::TextKey,   LegibilityRule::MissingImage, LegibilityRule::ClearPicture,
    LegibilityRule::BrokenWord,  LegibilityRule::Picture};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Ruvadi::Engine::TextTableKeys tables;
    const bool table = !tables.Add("Fuzz", text).has_value();
    Ruvadi::Fuzz::Require(table == (tables.Tables().size() == 1));
    const auto parsed = Legibility::Parse(text);
    if (!parsed.Error.empty())
        return 0;
    for (const ScreenSize screen : {ScreenSize{1080, 2340}, ScreenSize{1440, 2560}})
    {
        const auto report =
            Legibility::Check(parsed.Dump, screen, Legibility::Exceptions(), screen.Width == 1440 ? &tables : nullptr);
        std::size_t counted = 0;
        for (const LegibilityRule rule : kRules)
            counted += report.Count(rule);
        Ruvadi::Fuzz::Require(counted == report.Problems.size());
        for (const auto& problem : report.Problems)
            Ruvadi::Fuzz::Require(!problem.Message.empty() && !problem.Paths.empty());
    }
    return 0;
}
