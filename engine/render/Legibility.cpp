#include "engine/render/Legibility.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace Ruvadi::Engine
{
namespace
{

constexpr std::size_t kMaxLineBytes = 1024 * 1024;
constexpr int kMaxNesting = 8; // a dump line nests two deep
constexpr double kTouchTargetDp = 48.0;
constexpr double kPixelsPerDpAt1080 = 2.75;
constexpr float kLargeTextPixels = 24.0f;

using Json = nlohmann::json;

// The deepest nesting of arrays and objects in a line, outside strings.
int Nesting(std::string_view line)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < line.size(); ++i)
    {
        const char c = line[i];
        if (inString)
        {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
            deepest = std::max(deepest, ++depth);
        else if (c == ']' || c == '}')
            --depth;
    }
    return deepest;
}

std::optional<int> WholeNumber(const Json& value)
{
    if (value.is_number_integer())
    {
        const auto n = value.get<std::int64_t>();
        if (n >= -(1 << 24) && n <= (1 << 24))
            return static_cast<int>(n);
        return std::nullopt;
    }
    if (value.is_number_float())
    {
        const double d = value.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) <= (1 << 24))
            return static_cast<int>(d);
    }
    return std::nullopt;
}

// Reads one entry; the reason names the key.
std::optional<std::string> ReadEntry(const Json& line, UiDumpEntry& entry)
{
    if (!line.is_object())
        return "is not a JSON object";
    const auto string = [&line](const char* key, std::string& out) -> std::optional<std::string>
    {
        const auto it = line.find(key);
        if (it == line.end())
            return std::string("has no '") + key + "'";
        if (!it->is_string())
            return std::string("'") + key + "' needs a string";
        out = it->get<std::string>();
        return std::nullopt;
    };
    const auto rect = [&line](const char* key, UiDumpRect& out) -> std::optional<std::string>
    {
        const auto it = line.find(key);
        if (it == line.end())
            return std::string("has no '") + key + "'";
        const std::string bad =
            std::string("'") + key + "' needs four whole numbers [x, y, w, h], w and h not negative";
        if (!it->is_array() || it->size() != 4)
            return bad;
        int v[4] = {};
        for (std::size_t i = 0; i < 4; ++i)
        {
            const auto n = WholeNumber((*it)[i]);
            if (!n)
                return bad;
            v[i] = *n;
        }
        if (v[2] < 0 || v[3] < 0)
            return bad;
        out = {v[0], v[1], v[2], v[3]};
        return std::nullopt;
    };
    const auto colour = [&line](const char* key, Color32& out) -> std::optional<std::string>
    {
        const auto it = line.find(key);
        if (it == line.end())
            return std::string("has no '") + key + "'";
        const std::string bad = std::string("'") + key + "' needs four whole numbers from 0 to 255 [r, g, b, a]";
        if (!it->is_array() || it->size() != 4)
            return bad;
        std::uint8_t v[4] = {};
        for (std::size_t i = 0; i < 4; ++i)
        {
            const auto n = WholeNumber((*it)[i]);
            if (!n || *n < 0 || *n > 255)
                return bad;
            v[i] = static_cast<std::uint8_t>(*n);
        }
        out = {v[0], v[1], v[2], v[3]};
        return std::nullopt;
    };
    const auto flag = [&line](const char* key, bool& out) -> std::optional<std::string>
    {
        const auto it = line.find(key);
        if (it == line.end())
            return std::nullopt;
        if (!it->is_boolean())
            return std::string("'") + key + "' needs true or false";
        out = it->get<bool>();
        return std::nullopt;
    };
    if (auto bad = string("path", entry.Path))
        return bad;
    if (auto bad = string("kind", entry.Kind))
        return bad;
    if (entry.Kind != "text" && entry.Kind != "image" && entry.Kind != "raw_image" && entry.Kind != "graphic")
        return "'kind' needs \"text\", \"image\", \"raw_image\" or \"graphic\"";
    if (auto bad = rect("rect", entry.Rect))
        return bad;
    if (auto bad = colour("color", entry.Color))
        return bad;
    if (auto bad = flag("button", entry.Button))
        return bad;
    if (entry.Kind != "text")
        return std::nullopt;
    if (auto bad = string("text", entry.Text))
        return bad;
    const auto size = line.find("fontSize");
    if (size == line.end())
        return "has no 'fontSize'";
    if (!size->is_number() || !std::isfinite(size->get<double>()) || size->get<double>() < 0.0)
        return "'fontSize' needs a number, 0 or more";
    entry.FontSize = size->get<float>();
    if (auto bad = rect("glyphs", entry.Glyphs))
        return bad;
    if (line.contains("background"))
    {
        Color32 under;
        if (auto bad = colour("background", under))
            return bad;
        entry.Background = under;
    }
    return flag("overflowed", entry.Overflowed);
}

bool Overlaps(const UiDumpRect& a, const UiDumpRect& b)
{
    return !a.Empty() && !b.Empty() && a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height &&
           b.Y < a.Y + a.Height;
}

std::string Said(const UiDumpRect& r)
{
    return std::string("[") + std::to_string(r.X) + ", " + std::to_string(r.Y) + ", " + std::to_string(r.Width) + ", " +
           std::to_string(r.Height) + "]";
}

std::string Fixed(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    std::string text = std::to_string(rounded);
    return text.substr(0, text.find('.') + static_cast<std::size_t>(decimals) + 1);
}

bool Visible(const UiDumpEntry& entry)
{
    return entry.Color.a > 0 && !entry.Rect.Empty();
}

bool Contains(const UiDumpRect& outer, const UiDumpRect& inner)
{
    return !inner.Empty() && outer.X <= inner.X && outer.Y <= inner.Y &&
           static_cast<std::int64_t>(inner.X) + inner.Width <= static_cast<std::int64_t>(outer.X) + outer.Width &&
           static_cast<std::int64_t>(inner.Y) + inner.Height <= static_cast<std::int64_t>(outer.Y) + outer.Height;
}

// Whether an opaque image drawn after the text hides all of its glyphs: a modal panel over a screen whose title
// lies under it. A text nobody can see overlaps nothing; a panel that leaves any of the glyphs showing hides none.
bool CoveredLater(const std::vector<UiDumpEntry>& entries, std::size_t text)
{
    const UiDumpRect& glyphs = entries[text].Glyphs;
    return std::any_of(entries.begin() + static_cast<std::ptrdiff_t>(text) + 1, entries.end(),
                       [&glyphs](const UiDumpEntry& later)
                       { return later.Kind == "image" && later.Color.a == 255 && Contains(later.Rect, glyphs); });
}

// A modal's veil: an image over the whole screen that dims what lies under it by at least half. The texts drawn
// before it are the screen behind the modal, which the player is not meant to read while the modal shows; they are
// not held against the modal's own texts.
bool IsModalVeil(const UiDumpEntry& entry, ScreenSize screen)
{
    return entry.Kind == "image" && entry.Color.a >= 128 && Contains(entry.Rect, {0, 0, screen.Width, screen.Height});
}

// The text's colour over what lies under it, as straight alpha blends it.
Color32 Over(Color32 top, Color32 under)
{
    const auto mix = [&top](std::uint8_t t, std::uint8_t u)
    {
        return static_cast<std::uint8_t>(std::lround((t * top.a + u * (255 - top.a)) / 255.0));
    };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 255};
}

} // namespace

std::size_t LegibilityReport::Count(LegibilityRule rule) const
{
    return static_cast<std::size_t>(
        std::count_if(Problems.begin(), Problems.end(), [rule](const LegibilityProblem& p) { return p.Rule == rule; }));
}

ParsedUiDump Legibility::Parse(std::string_view text)
{
    ParsedUiDump parsed;
    std::size_t number = 0;
    while (!text.empty())
    {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos)
            continue;
        const auto fail = [&](const std::string& reason)
        {
            parsed.Error = "line " + std::to_string(number) + ": " + reason;
            return parsed;
        };
        if (line.size() > kMaxLineBytes)
            return fail("is longer than " + std::to_string(kMaxLineBytes) + " bytes");
        if (Nesting(line) > kMaxNesting)
            return fail("nests deeper than " + std::to_string(kMaxNesting));
        const Json json = Json::parse(line, nullptr, false);
        if (json.is_discarded())
            return fail("is not JSON (cut short?)");
        UiDumpEntry entry;
        if (auto bad = ReadEntry(json, entry))
            return fail(*bad);
        parsed.Dump.Entries.push_back(std::move(entry));
    }
    return parsed;
}

std::span<const LegibilityException> Legibility::Exceptions()
{
    // A row: {"Login/Choice/*/Logo", LegibilityRule::Contrast, "the provider's own colours"}.
    return {};
}

LegibilityReport Legibility::Check(const UiDump& dump, ScreenSize screen)
{
    return Check(dump, screen, Exceptions());
}

LegibilityReport Legibility::Check(const UiDump& dump, ScreenSize screen,
                                   std::span<const LegibilityException> exceptions)
{
    LegibilityReport report;
    const auto add = [&](LegibilityRule rule, std::vector<std::string> paths, std::string message)
    {
        for (const LegibilityException& row : exceptions)
            if (row.Rule == rule &&
                std::any_of(paths.begin(), paths.end(),
                            [&row](const std::string& path) { return PathMatches(row.PathPattern, path); }))
            {
                ++report.Exempted;
                return;
            }
        report.Problems.push_back({rule, std::move(paths), std::string(RuleName(rule)) + ": " + message});
    };
    const std::vector<UiDumpEntry>& entries = dump.Entries;
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        const UiDumpEntry& a = entries[i];
        if (!Visible(a) || a.Kind != "text" || CoveredLater(entries, i))
            continue;
        bool behindVeil = false;
        for (std::size_t j = i + 1; j < entries.size() && !behindVeil; ++j)
        {
            const UiDumpEntry& b = entries[j];
            behindVeil = IsModalVeil(b, screen);
            if (Visible(b) && b.Kind == "text" && Overlaps(a.Glyphs, b.Glyphs))
                add(LegibilityRule::Overlap, {a.Path, b.Path},
                    a.Path + " and " + b.Path + ": glyphs " + Said(a.Glyphs) + " and " + Said(b.Glyphs) + " overlap");
        }
    }
    const int minimumTarget = MinimumTouchTarget(screen.Width);
    for (const UiDumpEntry& entry : entries)
    {
        if (Visible(entry))
        {
            const UiDumpRect& r = entry.Rect;
            if (r.X < 0 || r.Y < 0 || static_cast<std::int64_t>(r.X) + r.Width > screen.Width ||
                static_cast<std::int64_t>(r.Y) + r.Height > screen.Height)
                add(LegibilityRule::OffScreen, {entry.Path},
                    entry.Path + ": " + Said(r) + " reaches outside the " + std::to_string(screen.Width) + "x" +
                        std::to_string(screen.Height) + " screen");
        }
        if (entry.Kind == "text" && Visible(entry))
        {
            if (entry.Overflowed)
                add(LegibilityRule::CutText, {entry.Path},
                    entry.Path + ": \"" + entry.Text + "\" is cut at its rectangle without an ellipsis");
            if (entry.Background && !entry.Glyphs.Empty())
            {
                const double ratio = ContrastRatio(Over(entry.Color, *entry.Background), *entry.Background);
                const double wanted = MinimumContrast(entry.FontSize);
                if (ratio < wanted)
                    add(LegibilityRule::Contrast, {entry.Path},
                        entry.Path + ": " + Fixed(ratio, 2) + ":1 against what lies under it, below " +
                            Fixed(wanted, 1) + ":1 for " + Fixed(entry.FontSize, 1) + " px");
            }
        }
        if (entry.Button && entry.Rect.Height < minimumTarget)
            add(LegibilityRule::TouchTarget, {entry.Path},
                entry.Path + ": " + std::to_string(entry.Rect.Height) + " px high, below the " +
                    std::to_string(minimumTarget) + " px of a touch target at " + std::to_string(screen.Width) +
                    " px wide");
    }
    return report;
}

PictureColour Legibility::MostCommonColour(std::span<const Color32> pixels)
{
    std::unordered_map<std::uint32_t, std::size_t> counts;
    PictureColour most;
    std::size_t best = 0;
    for (const Color32 pixel : pixels)
    {
        const std::uint32_t key = (std::uint32_t{pixel.r} << 24U) | (std::uint32_t{pixel.g} << 16U) |
                                  (std::uint32_t{pixel.b} << 8U) | std::uint32_t{pixel.a};
        if (const std::size_t count = ++counts[key]; count > best)
        {
            best = count;
            most.Colour = pixel;
        }
    }
    most.Share = pixels.empty() ? 0.0 : static_cast<double>(best) / static_cast<double>(pixels.size());
    return most;
}

std::string Legibility::Summary(const LegibilityReport& report, std::size_t graphics)
{
    return std::to_string(graphics) + " graphics, " + std::to_string(report.Problems.size()) + " problems (overlaps " +
           std::to_string(report.Count(LegibilityRule::Overlap)) + ", off-screen " +
           std::to_string(report.Count(LegibilityRule::OffScreen)) + ", cut texts " +
           std::to_string(report.Count(LegibilityRule::CutText)) + ", contrast " +
           std::to_string(report.Count(LegibilityRule::Contrast)) + ", small buttons " +
           std::to_string(report.Count(LegibilityRule::TouchTarget)) + "), " + std::to_string(report.Exempted) +
           " exempted";
}

double Legibility::RelativeLuminance(Color32 colour)
{
    const auto linear = [](std::uint8_t byte)
    {
        const double c = byte / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

double Legibility::ContrastRatio(Color32 a, Color32 b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double Legibility::MinimumContrast(float fontSize)
{
    return fontSize >= kLargeTextPixels ? 3.0 : 4.5;
}

int Legibility::MinimumTouchTarget(int screenWidth)
{
    return static_cast<int>(std::ceil(kTouchTargetDp * kPixelsPerDpAt1080 * screenWidth / 1080.0 - 1e-9));
}

bool Legibility::PathMatches(std::string_view pattern, std::string_view path)
{
    // '*' matches any run of characters: the classic backtracking match, linear in practice.
    std::size_t p = 0;
    std::size_t s = 0;
    std::size_t star = std::string_view::npos;
    std::size_t resume = 0;
    while (s < path.size())
    {
        if (p < pattern.size() && pattern[p] == '*')
        {
            star = p++;
            resume = s;
        }
        else if (p < pattern.size() && pattern[p] == path[s])
        {
            ++p;
            ++s;
        }
        else if (star != std::string_view::npos)
        {
            p = star + 1;
            s = ++resume;
        }
        else
            return false;
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::string_view Legibility::RuleName(LegibilityRule rule)
{
    switch (rule)
    {
    case LegibilityRule::Overlap:
        return "overlap";
    case LegibilityRule::OffScreen:
        return "off-screen";
    case LegibilityRule::CutText:
        return "cut text";
    case LegibilityRule::Contrast:
        return "contrast";
    case LegibilityRule::TouchTarget:
        return "small button";
    }
    return "unknown";
}

} // namespace Ruvadi::Engine
