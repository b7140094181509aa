/*
 * Reads a dump of drawn graphics, one JSON object a line, and reports what a player could not read
 * or tap. Parse turns lines into entries through ReadEntry and stops at the first bad one. Check
 * relies on the entries being in drawing order, since a later one can cover an earlier one, and
 * goes over them in three passes: overlapping texts, limits of single entries, then faults that
 * matter only while uncovered. CheckPicture adds findings from the screen's pixels to the same
 * report. Problems from both go through Add, which applies the exceptions, and Summary counts
 * them.
 */
#include "engine/render/Legibility.h"

#include "engine/ui/Utf.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <unordered_map>

namespace Ruvadi::Engine
{
namespace
{

// Checked before parsing, so an overlong line costs no JSON tree.
constexpr std::size_t kMaxLineBytes = 1024 * 1024;
constexpr int kMaxNesting = 8; // a dump line nests four deep (a text's lines and their glyphs)
constexpr double kTouchTargetDp = 48.0;
// Together with the 48 dp target this gives 48 * 2.75 = 132 pixels on a screen 1080 wide.
constexpr double kPixelsPerDpAt1080 = 2.75;
constexpr float kLargeTextPixels = 24.0f;

using Json = nlohmann::json;

// The deepest nesting of arrays and objects in a line, outside strings.
int Nesting(std::string_view line)
{
    // Works on the raw text before it is parsed, so the line need not be valid JSON. For
    // {"a":[{}]} the depth climbs to 3.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < line.size(); ++i)
    {
        const char c = line[i];
        if (inString)
        {
            // Skips the character after a backslash, so an escaped quote does not end the string
            // and brackets after it are not counted.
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

// Accepts 12 and 12.0 but not 12.5, and nothing beyond 2^24 either way. That bound keeps the sum
// of a position and a size (at most 33554432) within an int, which Overlaps relies on.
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
        // The range is tested before the cast, since casting a double outside int's range is
        // undefined.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) <= (1 << 24))
            return static_cast<int>(d);
    }
    return std::nullopt;
}

// Reads [x, y, w, h]. A negative x or y is allowed, as a graphic may start left of or above the
// screen; a zero size is allowed and makes the rectangle empty.
std::optional<UiDumpRect> RectOf(const Json& value)
{
    if (!value.is_array() || value.size() != 4)
        return std::nullopt;
    int v[4] = {};
    for (std::size_t i = 0; i < 4; ++i)
    {
        const auto n = WholeNumber(value[i]);
        if (!n)
            return std::nullopt;
        v[i] = *n;
    }
    if (v[2] < 0 || v[3] < 0)
        return std::nullopt;
    return UiDumpRect{v[0], v[1], v[2], v[3]};
}

// One of a text's lines: {"text", "glyphs"}.
std::optional<std::string> ReadLine(const Json& value, UiDumpLine& line)
{
    // find is called on objects only. For other values both iterators are end(), and the test
    // below asks is_object first, before it looks at them.
    const auto text = value.is_object() ? value.find("text") : value.end();
    const auto glyphs = value.is_object() ? value.find("glyphs") : value.end();
    if (!value.is_object() || text == value.end() || !text->is_string() || glyphs == value.end())
        return std::string("needs objects with a 'text' string and 'glyphs'");
    const auto rect = RectOf(*glyphs);
    if (!rect)
        return std::string("needs 'glyphs' of four whole numbers [x, y, w, h], w and h not negative");
    line.Text = text->get<std::string>();
    line.Glyphs = *rect;
    return std::nullopt;
}

// Reads one entry; the reason names the key.
std::optional<std::string> ReadEntry(const Json& line, UiDumpEntry& entry)
{
    // Returns nothing on success, else the first fault found. The entry may be half filled by
    // then; Parse drops it.
    if (!line.is_object())
        return "is not a JSON object";
    // For required keys: absence is an error, here and in the rect and colour readers below.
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
        const auto read = RectOf(*it);
        if (!read)
            return std::string("'") + key + "' needs four whole numbers [x, y, w, h], w and h not negative";
        out = *read;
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
            // The range is checked before the narrowing cast, which would turn 256 into 0.
            if (!n || *n < 0 || *n > 255)
                return bad;
            v[i] = static_cast<std::uint8_t>(*n);
        }
        out = {v[0], v[1], v[2], v[3]};
        return std::nullopt;
    };
    // For optional keys: when absent, out keeps the value the entry started with.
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
    // A closed list, because the checks compare these strings: a misspelt "text" would otherwise
    // slip past the text rules without a word.
    if (entry.Kind != "text" && entry.Kind != "image" && entry.Kind != "raw_image" && entry.Kind != "graphic")
        return "'kind' needs \"text\", \"image\", \"raw_image\" or \"graphic\"";
    if (auto bad = rect("rect", entry.Rect))
        return bad;
    if (auto bad = colour("color", entry.Color))
        return bad;
    if (auto bad = flag("button", entry.Button))
        return bad;
    if (auto bad = flag("missing", entry.Missing))
        return bad;
    // Absent and empty are different here: LostPicture asks only whether a sprite was named.
    if (const auto sprite = line.find("sprite"); sprite != line.end())
    {
        if (!sprite->is_string())
            return std::string("'sprite' needs a string");
        entry.Sprite = sprite->get<std::string>();
    }
    if (const auto documents = line.find("documents"); documents != line.end())
    {
        const std::string bad = "'documents' needs an array of strings";
        if (!documents->is_array())
            return bad;
        for (const Json& key : *documents)
        {
            if (!key.is_string())
                return bad;
            entry.Documents.push_back(key.get<std::string>());
        }
    }
    if (const auto fade = line.find("fade"); fade != line.end())
    {
        // Written as a negated range test, so a value that compares false with everything is
        // refused too.
        if (!fade->is_number() || !(fade->get<double>() >= 0.0 && fade->get<double>() <= 1.0))
            return std::string("'fade' needs a number from 0 to 1");
        entry.Fade = fade->get<float>();
    }
    // The keys below belong to texts. On another kind they are not read, so even a malformed one
    // there is no error.
    if (entry.Kind != "text")
        return std::nullopt;
    if (const auto width = line.find("lineWidth"); width != line.end())
    {
        const auto n = WholeNumber(*width);
        if (!n || *n < 0)
            return std::string("'lineWidth' needs a whole number, 0 or more");
        // 0 stands for no stated width; Check then takes the widest shown line as the room.
        entry.LineWidth = *n;
    }
    if (const auto lines = line.find("lines"); lines != line.end())
    {
        if (!lines->is_array())
            return std::string("'lines' needs an array of {\"text\", \"glyphs\"}");
        for (const Json& shown : *lines)
        {
            UiDumpLine read;
            if (auto bad = ReadLine(shown, read))
                return "'lines' " + *bad;
            entry.Lines.push_back(std::move(read));
        }
    }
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
    // Without a background the entry keeps none: Check skips its contrast rule, and ShowsThrough
    // takes the text as showing.
    if (line.contains("background"))
    {
        Color32 under;
        if (auto bad = colour("background", under))
            return bad;
        entry.Background = under;
    }
    return flag("overflowed", entry.Overflowed);
}

// Edges that only touch do not overlap: [0, 0, 10, 10] and [10, 0, 5, 10] share x = 10 and give
// false. An empty rectangle overlaps nothing.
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

// Rounds first, because the text is then simply cut: 4.496 with 2 decimals becomes 4.5, "4.500000"
// and then "4.50". std::to_string writes six decimals, so decimals should be from 1 to 6.
std::string Fixed(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    std::string text = std::to_string(rounded);
    return text.substr(0, text.find('.') + static_cast<std::size_t>(decimals) + 1);
}

std::string Hex(Color32 colour)
{
    // Ten bytes: the '#', eight hex digits and the closing zero.
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", colour.r, colour.g, colour.b, colour.a);
    return text;
}

// Judges the entry's own colour and size only; whether something hides it is CoveredLater's
// question.
bool Visible(const UiDumpEntry& entry)
{
    return entry.Color.a > 0 && !entry.Rect.Empty();
}

// An image with a picture to show that draws it fully clear, though no fade (a tint or a canvas group below 1) is
// on its way: its own colour lost the picture. A tap control's clear target is a touch area, not a picture.
bool LostPicture(const UiDumpEntry& entry)
{
    return entry.Kind == "image" && entry.Sprite.has_value() && !entry.Button && entry.Color.a == 0 &&
           entry.Fade >= 1.0f && !entry.Rect.Empty();
}

// Equal rectangles count as contained, an empty inner one does not. The sums are 64-bit, so large
// coordinates cannot overflow.
bool Contains(const UiDumpRect& outer, const UiDumpRect& inner)
{
    return !inner.Empty() && outer.X <= inner.X && outer.Y <= inner.Y &&
           static_cast<std::int64_t>(inner.X) + inner.Width <= static_cast<std::int64_t>(outer.X) + outer.Width &&
           static_cast<std::int64_t>(inner.Y) + inner.Height <= static_cast<std::int64_t>(outer.Y) + outer.Height;
}

// Whether an opaque image drawn after the text hides all of its glyphs: a modal panel over a screen whose title
// lies under it. A text nobody can see overlaps nothing; a panel that leaves any of the glyphs showing hides none.
bool CoveredLater(const std::vector<UiDumpEntry>& entries, std::size_t shown)
{
    // A text is judged by its glyphs, since its rectangle may reach past a panel that hides all
    // the letters. A text without glyphs counts as uncovered, as Contains refuses an empty inner
    // rectangle.
    const UiDumpRect& area = entries[shown].Kind == "text" ? entries[shown].Glyphs : entries[shown].Rect;
    // One image must do it alone: two panels that each hide half do not count as cover.
    return std::any_of(entries.begin() + static_cast<std::ptrdiff_t>(shown) + 1, entries.end(),
                       [&area](const UiDumpEntry& later)
                       { return later.Kind == "image" && later.Color.a == 255 && Contains(later.Rect, area); });
}

// A modal's veil: an image over the whole screen that dims what lies under it by at least half. The texts drawn
// before it are the screen behind the modal, which the player is not meant to read while the modal shows; they are
// not held against the modal's own texts.
bool IsModalVeil(const UiDumpEntry& entry, ScreenSize screen)
{
    // 128 of 255 is the first alpha above one half.
    return entry.Kind == "image" && entry.Color.a >= 128 && Contains(entry.Rect, {0, 0, screen.Width, screen.Height});
}

// The text's colour over what lies under it, as straight alpha blends it.
Color32 Over(Color32 top, Color32 under)
{
    const auto mix = [&top](std::uint8_t t, std::uint8_t u)
    {
        // White at alpha 128 over black gives 255 * 128 / 255 = 128. The result is opaque, so it
        // can serve as the lower colour of the next layer.
        return static_cast<std::uint8_t>(std::lround((t * top.a + u * (255 - top.a)) / 255.0));
    };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 255};
}

// Whether a text still shows through the images drawn over all of its glyphs after it: its colour and its
// background, each seen through those layers, keep a contrast of at least kShowsThroughContrast. A text with no
// background recorded is taken to show.
bool ShowsThrough(const std::vector<UiDumpEntry>& entries, std::size_t text)
{
    const UiDumpEntry& shown = entries[text];
    if (!shown.Background)
        return true;
    // Both colours go through the same layers in drawing order. Black text on white under black at
    // alpha 230: the white drops to 25, the text stays 0, and their contrast falls from 21 to
    // about 1.2.
    Color32 under = *shown.Background;
    Color32 glyphs = Over(shown.Color, under);
    for (std::size_t j = text + 1; j < entries.size(); ++j)
        if (const UiDumpEntry& later = entries[j];
            later.Kind != "text" && later.Color.a > 0 && Contains(later.Rect, shown.Glyphs))
        {
            glyphs = Over(later.Color, glyphs);
            under = Over(later.Color, under);
        }
    return Legibility::ContrastRatio(glyphs, under) >= Legibility::kShowsThroughContrast;
}

// Letters, digits and underscores, not starting with a digit, so "1" in "1.2" is no identifier.
// The casts to unsigned char matter: the character functions are undefined for other negative
// values, which UTF-8 bytes can be.
bool Identifier(std::string_view part)
{
    if (part.empty() || std::isdigit(static_cast<unsigned char>(part[0])) != 0)
        return false;
    return std::all_of(part.begin(), part.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; });
}

// Whether the code point belongs to a word of a script that puts spaces between words (Latin, Greek, Cyrillic):
// a break between two of them is inside a word. Scripts without spaces (Thai) break between any two letters.
bool WordCodePoint(char32_t c)
{
    // The apostrophe counts as part of a word, so a break inside "don't" is found on either side
    // of it.
    if (c < 0x80)
        return std::isalnum(static_cast<int>(c)) != 0 || c == '_' || c == '\'';
    // 0xD7 and 0xF7 are the multiplication and division signs, which lie among the Latin letters.
    // The second range joins the Greek and Cyrillic blocks.
    return (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x370 && c <= 0x4FF);
}

bool Space(char32_t c)
{
    // The last two are the no-break space and the wide ideographic space.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0 || c == 0x3000;
}

// The word pieces either side of a break between two lines, or nothing when the break is not inside a word: the
// last run of the first line without spaces, the first run of the second.
std::optional<std::pair<std::u32string, std::u32string>> BrokenWord(const std::u32string& first,
                                                                    const std::u32string& second)
{
    // A line that ends in a space, a hyphen or other punctuation was broken at a fair place, so
    // only two word characters at the break go on.
    if (first.empty() || second.empty() || !WordCodePoint(first.back()) || !WordCodePoint(second.front()))
        return std::nullopt;
    // "The sett" and "ings menu" give "sett" and "ings": the first walk goes back to the last
    // space, the second forward to the next one.
    std::size_t tail = first.size();
    while (tail > 0 && !Space(first[tail - 1]))
        --tail;
    std::size_t head = 0;
    while (head < second.size() && !Space(second[head]))
        ++head;
    return std::pair{first.substr(tail), second.substr(0, head)};
}

// The pixels one code point of the line takes, on average over its code points that are not spaces.
double PerCodePoint(const std::u32string& line, const UiDumpRect& glyphs)
{
    // The width of the spaces is shared out among the letters: "ab cd" at 80 px gives 20 each. A
    // line of spaces gives 0 instead of a division by zero.
    const auto shown = std::count_if(line.begin(), line.end(), [](char32_t c) { return !Space(c); });
    return shown > 0 ? static_cast<double>(glyphs.Width) / static_cast<double>(shown) : 0.0;
}

} // namespace

std::size_t LegibilityReport::Count(LegibilityRule rule) const
{
    // Exempted findings are not among the problems, so they do not count here.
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
        // A last line without a line feed is taken whole and leaves nothing, which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Blank lines are counted before they are skipped, so the number in an error matches the
        // line in a text editor.
        ++number;
        // Drops the carriage return of a file with Windows line ends.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos)
            continue;
        // Returns a copy of the result so far: the entries read before the bad line stay in it
        // beside the error.
        const auto fail = [&](const std::string& reason)
        {
            parsed.Error = "line " + std::to_string(number) + ": " + reason;
            return parsed;
        };
        if (line.size() > kMaxLineBytes)
            return fail("is longer than " + std::to_string(kMaxLineBytes) + " bytes");
        if (Nesting(line) > kMaxNesting)
            return fail("nests deeper than " + std::to_string(kMaxNesting));
        // With exceptions turned off, bad JSON comes back as a discarded value, which becomes an
        // ordinary error below.
        const Json json = Json::parse(line, nullptr, false);
        if (json.is_discarded())
            return fail("is not JSON (cut short?)");
        UiDumpEntry entry;
        if (auto bad = ReadEntry(json, entry))
            return fail(*bad);
        parsed.Dump.Entries.push_back(std::move(entry));
    }
    // Text without entries, even empty text, gives an empty dump and no error.
    return parsed;
}

std::span<const LegibilityException> Legibility::Exceptions()
{
    // Static, because the returned span points at the rows. The leading '*' lets the node sit
    // under any parent path.
    static constexpr LegibilityException kRows[] = {
        {"*/Showcase/Underlay", LegibilityRule::ClearPicture,
         "the home showcase's cross-fade underlay: its sequence keeps it clear between changes and fades its own "
         "colour in under the next picture"},
    };
    return kRows;
}

LegibilityReport Legibility::Check(const UiDump& dump, ScreenSize screen)
{
    return Check(dump, screen, Exceptions());
}

namespace
{

// Adds a problem unless a row of the exceptions table lets one of its nodes off the rule.
void Add(LegibilityReport& report, std::span<const LegibilityException> exceptions, LegibilityRule rule,
         std::vector<std::string> paths, const std::string& message)
{
    // One matching path is enough, so an exception for either text of an overlapping pair drops
    // the pair. A finding is counted as exempted once, however many rows match.
    for (const LegibilityException& row : exceptions)
        if (row.Rule == rule &&
            std::any_of(paths.begin(), paths.end(),
                        [&row](const std::string& path) { return Legibility::PathMatches(row.PathPattern, path); }))
        {
            ++report.Exempted;
            return;
        }
    report.Problems.push_back({rule, std::move(paths), std::string(Legibility::RuleName(rule)) + ": " + message});
}

std::string Quoted(const std::u32string& text)
{
    return "\"" + EncodeUtf8(text) + "\"";
}

} // namespace

// Returns why the text looks like a raw key, or nothing. With tables given, the whole trimmed text
// is looked up first; if it is no key but the tables show it, the guesses by word shape are not
// tried. Otherwise each word is looked up and then judged by its shape.
std::optional<std::string> Legibility::KeyLike(std::string_view text, const TextTableKeys* tables)
{
    const std::size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos)
        return std::nullopt;
    // Both ends are trimmed; the second search must succeed, as begin has already found a
    // character that is not a space.
    text = text.substr(begin, text.find_last_not_of(" \t\r\n") + 1 - begin);
    if (tables != nullptr)
    {
        if (auto key = tables->KeyIn(text))
            return "\"" + std::string(text) + "\" is " + *key;
        if (tables->Shows(text))
            return std::nullopt;
    }
    constexpr std::string_view kSpaces = " \t\r\n";
    constexpr std::string_view kAround = "()[]{}\"':;,!?.";
    while (!text.empty())
    {
        const std::size_t start = text.find_first_not_of(kSpaces);
        if (start == std::string_view::npos)
            break;
        text.remove_prefix(start);
        // Without a further space find_first_of gives npos, and substr then takes the rest as the
        // last word.
        std::string_view word = text.substr(0, text.find_first_of(kSpaces));
        text.remove_prefix(word.size());
        // Takes quotes, brackets and sentence marks off both ends: "(Vault.Title)," is judged as
        // "Vault.Title", and the full stop of "done." does not make it dotted.
        while (!word.empty() && kAround.find(word.front()) != std::string_view::npos)
            word.remove_prefix(1);
        while (!word.empty() && kAround.find(word.back()) != std::string_view::npos)
            word.remove_suffix(1);
        if (word.empty())
            continue;
        if (tables != nullptr)
            if (auto key = tables->KeyIn(word))
                return "\"" + std::string(word) + "\" is " + *key;
        const bool hasLetter =
            std::any_of(word.begin(), word.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
        // Needed for the dotted form only: an all-lowercase "example.com" is not taken for a key.
        const bool marked =
            std::any_of(word.begin(), word.end(),
                        [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0 || c == '_'; });
        // Dotted identifiers: two or more, one of them with a capital or an underscore ("Vault.Credits.Name").
        if (word.find('.') != std::string_view::npos && marked)
        {
            bool allParts = true;
            // Walks the parts between the dots and stops at the first that is no identifier.
            // "Vault.2" fails at "2", and "Vault..Name" at the empty part.
            for (std::string_view rest = word; allParts;)
            {
                const std::size_t dot = rest.find('.');
                allParts = Identifier(rest.substr(0, dot));
                if (dot == std::string_view::npos)
                    break;
                rest.remove_prefix(dot + 1);
            }
            if (allParts)
                return "\"" + std::string(word) + "\" looks like a key (dotted identifiers)";
        }
        // snake_case: an underscore between two letters, all of one case ("store_title", "LOCS_ID_X"); a name such
        // as "Kiddo_7" or "Kiddo_Seven" is no key.
        const bool lower = std::none_of(word.begin(), word.end(),
                                        [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; });
        const bool upper = std::none_of(word.begin(), word.end(),
                                        [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; });
        // A word with no letters is both lower and upper, hence hasLetter. The bounds keep both
        // neighbours of the underscore inside the word. "store_title" is a key; "level_2" is not,
        // as a digit follows the underscore.
        if (hasLetter && Identifier(word) && (lower || upper))
            for (std::size_t i = 1; i + 1 < word.size(); ++i)
                if (word[i] == '_' && std::isalpha(static_cast<unsigned char>(word[i - 1])) != 0 &&
                    std::isalpha(static_cast<unsigned char>(word[i + 1])) != 0)
                    return "\"" + std::string(word) + "\" looks like a key (snake_case)";
    }
    return std::nullopt;
}

// Problems come out pass by pass, not entry by entry, so one entry's findings may lie apart in the
// report. An unset tables pointer leaves KeyLike with word shapes alone.
LegibilityReport Legibility::Check(const UiDump& dump, ScreenSize screen,
                                   std::span<const LegibilityException> exceptions, const TextTableKeys* tables)
{
    LegibilityReport report;
    const auto add = [&](LegibilityRule rule, std::vector<std::string> paths, const std::string& message)
    {
        Add(report, exceptions, rule, std::move(paths), message);
    };
    const std::vector<UiDumpEntry>& entries = dump.Entries;
    // The first pass compares each text with the later ones only, so a pair is reported once.
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        const UiDumpEntry& a = entries[i];
        // A text hidden by a later opaque image cannot clash with anything, so its whole row of
        // comparisons is skipped.
        if (!Visible(a) || a.Kind != "text" || CoveredLater(entries, i))
            continue;
        // Runs in drawing order, so reaching a modal's veil ends the search: what follows belongs
        // to the modal, while texts drawn before the veil have been compared already.
        for (std::size_t j = i + 1; j < entries.size(); ++j)
        {
            const UiDumpEntry& b = entries[j];
            // A veil that has faded in puts the text behind the modal; one still fading in, only once the text no
            // longer shows through it.
            if (IsModalVeil(b, screen) && (b.Fade >= 1.0f || !ShowsThrough(entries, i)))
                break;
            if (Visible(b) && b.Kind == "text" && Overlaps(a.Glyphs, b.Glyphs))
                add(LegibilityRule::Overlap, {a.Path, b.Path},
                    a.Path + " and " + b.Path + ": glyphs " + Said(a.Glyphs) + " and " + Said(b.Glyphs) + " overlap");
        }
    }
    // Taken from the width alone, so the target grows with the screen's width whatever its height.
    const int minimumTarget = MinimumTouchTarget(screen.Width);
    for (const UiDumpEntry& entry : entries)
    {
        if (Visible(entry))
        {
            const UiDumpRect& r = entry.Rect;
            // An edge that meets the screen's edge is inside: on a 1080 wide screen, x = 1000 with
            // width 80 passes and width 81 does not. The sums are 64-bit.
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
                // The text's own alpha is blended in first, so a faint white text counts as the
                // grey it appears as. #777777 on white comes to about 4.48, just short of the 4.5
                // for small text.
                const double ratio = ContrastRatio(Over(entry.Color, *entry.Background), *entry.Background);
                const double wanted = MinimumContrast(entry.FontSize);
                if (ratio < wanted)
                    add(LegibilityRule::Contrast, {entry.Path},
                        entry.Path + ": " + Fixed(ratio, 2) + ":1 against what lies under it, below " +
                            Fixed(wanted, 1) + ":1 for " + Fixed(entry.FontSize, 1) + " px");
            }
        }
        // Stands outside the Visible test on purpose: a fully clear button still takes taps. Only
        // the height is held to the limit.
        if (entry.Button && entry.Rect.Height < minimumTarget)
            add(LegibilityRule::TouchTarget, {entry.Path},
                entry.Path + ": " + std::to_string(entry.Rect.Height) + " px high, below the " +
                    std::to_string(minimumTarget) + " px of a touch target at " + std::to_string(screen.Width) +
                    " px wide");
    }
    // The third pass: these faults count only while no later opaque image hides the entry.
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        const UiDumpEntry& entry = entries[i];
        // Comes before the Visible test, which turns away alpha 0, the very thing LostPicture
        // looks for.
        if (LostPicture(entry) && !CoveredLater(entries, i))
            add(LegibilityRule::ClearPicture, {entry.Path},
                entry.Path + ": " + Said(entry.Rect) + " draws its picture \"" + *entry.Sprite +
                    "\" at alpha 0 while nothing fades it");
        if (!Visible(entry) || CoveredLater(entries, i))
            continue;
        if (entry.Missing)
            add(LegibilityRule::MissingImage, {entry.Path},
                entry.Path + ": " + Said(entry.Rect) + " is drawn from a missing sprite");
        // Only texts with glyphs go on to the key and broken-word rules.
        if (entry.Kind != "text" || entry.Glyphs.Empty())
            continue;
        if (const auto key = KeyLike(entry.Text, tables))
            add(LegibilityRule::TextKey, {entry.Path}, entry.Path + ": shows a text-table key: " + *key);
        int widest = 0;
        for (const UiDumpLine& line : entry.Lines)
            widest = std::max(widest, line.Glyphs.Width);
        // Without a stated width the widest line shown is the best evidence of how much fits.
        const int room = entry.LineWidth > 0 ? entry.LineWidth : widest;
        // Written as k + 1 < size, since size() - 1 would wrap around for an entry with no lines.
        for (std::size_t k = 0; k + 1 < entry.Lines.size(); ++k)
        {
            // Decoded so that letters are counted as code points: an accented letter takes two
            // bytes or more in UTF-8 and would skew the average width.
            const std::u32string first = DecodeUtf8(entry.Lines[k].Text);
            const std::u32string second = DecodeUtf8(entry.Lines[k + 1].Text);
            const auto pieces = BrokenWord(first, second);
            if (!pieces)
                continue;
            // The word's width: each piece by its line's pixels per code point.
            const double width =
                static_cast<double>(pieces->first.size()) * PerCodePoint(first, entry.Lines[k].Glyphs) +
                static_cast<double>(pieces->second.size()) * PerCodePoint(second, entry.Lines[k + 1].Glyphs);
            // Only a word that would have fitted is a fault; a longer one has to be broken
            // somewhere. Four letters at 20 px and four at 18 px make 152 px, which fits a 300 px
            // line and is reported.
            if (width <= room)
                add(LegibilityRule::BrokenWord, {entry.Path},
                    entry.Path + ": " + Quoted(pieces->first + pieces->second) + " is broken in two, " +
                        Quoted(pieces->first) + " / " + Quoted(pieces->second) + " (lines " + std::to_string(k + 1) +
                        " and " + std::to_string(k + 2) + "), though the word (about " +
                        std::to_string(static_cast<int>(std::lround(width))) + " px) fits the " + std::to_string(room) +
                        " px line");
        }
    }
    return report;
}

// Judges a screen's pixels and adds to a report that may already hold Check's findings. The
// picture's name stands in for a node path, so exceptions can match it. The description goes to
// said whether or not a problem was found.
void Legibility::CheckPicture(std::span<const Color32> pixels, int width, int height, const UiDump& dump,
                              ScreenSize screen, std::string_view name, LegibilityReport& report, std::string* said,
                              std::span<const LegibilityException> exceptions)
{
    const std::string path(name);
    const PictureColour most = MostCommonColour(pixels);
    // Rounded to the nearest whole percent: a share of 0.666 is said as 67.
    const int percent = static_cast<int>(most.Share * 100.0 + 0.5);
    std::string found = Hex(most.Colour) + " covers " + std::to_string(percent) + "%";
    // A wrong size is reported but does not end the checks; the pixel counts use the span, not
    // width and height.
    if (width != screen.Width || height != screen.Height)
        Add(report, exceptions, LegibilityRule::Picture, {path},
            path + " is " + std::to_string(width) + "x" + std::to_string(height) + ", not the screen's " +
                std::to_string(screen.Width) + "x" + std::to_string(screen.Height));
    // Alpha is left out of the comparison, so the colour counts however opaque the pixel is.
    const auto missing = static_cast<std::size_t>(std::count_if(
        pixels.begin(), pixels.end(),
        [](Color32 p)
        { return p.r == kMissingImageColour.r && p.g == kMissingImageColour.g && p.b == kMissingImageColour.b; }));
    if (missing > 0)
    {
        // A match was found, so pixels is not empty and the divisor is not zero.
        const double share = 100.0 * static_cast<double>(missing) / static_cast<double>(pixels.size());
        found += ", the missing-image colour " + Fixed(share, 2) + "%";
        Add(report, exceptions, LegibilityRule::MissingImage, {path},
            path + ": " + std::to_string(missing) + " pixels (" + Fixed(share, 2) + "% of the picture) in the " +
                "missing-image colour " + Hex(kMissingImageColour));
    }
    if (most.Share > kMaxFlatShare)
    {
        // A plain screen is flat but shows something on its backdrop; a flat picture with nothing but backdrops
        // (graphics over the whole screen) on it shows nothing: a black delay.
        const UiDumpRect whole{0, 0, screen.Width, screen.Height};
        std::size_t texts = 0;
        std::size_t graphics = 0;
        // Counts what is drawn at least partly on the screen, texts by their glyphs. A graphic
        // that covers the whole screen is a backdrop and is left out, so a screen of backdrops
        // alone comes to zero.
        for (const UiDumpEntry& e : dump.Entries)
            if (Visible(e) && Overlaps(e.Kind == "text" ? e.Glyphs : e.Rect, whole))
            {
                if (e.Kind == "text")
                    ++texts;
                else if (!Contains(e.Rect, whole))
                    ++graphics;
            }
        const auto counted = [](std::size_t n, const char* one)
        {
            return std::to_string(n) + " " + one + (n == 1 ? "" : "s");
        };
        // Flat and empty is a problem; flat with something on it is only mentioned in the
        // description.
        if (texts + graphics == 0)
            Add(report, exceptions, LegibilityRule::Picture, {path},
                path + " is nearly flat: " + Hex(most.Colour) + " covers " + std::to_string(percent) +
                    "% of it (at most two thirds) and nothing but a backdrop shows on it");
        else
            found += ", plain with " + counted(texts, "text") + " and " + counted(graphics, "graphic") + " on it";
    }
    if (said != nullptr)
        *said = std::move(found);
}

// Counts exact colours, alpha included, so a gradient splits into many small counts. On a tie the
// colour that reached the count first stays, because a later one must exceed it.
PictureColour Legibility::MostCommonColour(std::span<const Color32> pixels)
{
    std::unordered_map<std::uint32_t, std::size_t> counts;
    PictureColour most;
    std::size_t best = 0;
    for (const Color32 pixel : pixels)
    {
        // One byte per channel, so different colours cannot share a key: (1, 2, 3, 255) becomes
        // 0x010203FF.
        const std::uint32_t key = (std::uint32_t{pixel.r} << 24U) | (std::uint32_t{pixel.g} << 16U) |
                                  (std::uint32_t{pixel.b} << 8U) | std::uint32_t{pixel.a};
        if (const std::size_t count = ++counts[key]; count > best)
        {
            best = count;
            most.Colour = pixel;
        }
    }
    // An empty picture has a share of 0 and keeps the default colour.
    most.Share = pixels.empty() ? 0.0 : static_cast<double>(best) / static_cast<double>(pixels.size());
    return most;
}

// The number of graphics is the caller's, as the report does not hold it. Problems and exempted
// findings are separate totals; a new rule needs its own count here, or the parts no longer add up
// to the total.
std::string Legibility::Summary(const LegibilityReport& report, std::size_t graphics)
{
    return std::to_string(graphics) + " graphics, " + std::to_string(report.Problems.size()) + " problems (overlaps " +
           std::to_string(report.Count(LegibilityRule::Overlap)) + ", off-screen " +
           std::to_string(report.Count(LegibilityRule::OffScreen)) + ", cut texts " +
           std::to_string(report.Count(LegibilityRule::CutText)) + ", contrast " +
           std::to_string(report.Count(LegibilityRule::Contrast)) + ", small buttons " +
           std::to_string(report.Count(LegibilityRule::TouchTarget)) + ", keys " +
           std::to_string(report.Count(LegibilityRule::TextKey)) + ", missing images " +
           std::to_string(report.Count(LegibilityRule::MissingImage)) + ", clear pictures " +
           std::to_string(report.Count(LegibilityRule::ClearPicture)) + ", broken words " +
           std::to_string(report.Count(LegibilityRule::BrokenWord)) + ", pictures " +
           std::to_string(report.Count(LegibilityRule::Picture)) + "), " + std::to_string(report.Exempted) +
           " exempted";
}

double Legibility::RelativeLuminance(Color32 colour)
{
    // Undoes the sRGB curve, as the weights below apply to linear light: a straight line near
    // black, a power above it.
    const auto linear = [](std::uint8_t byte)
    {
        const double c = byte / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black gives 0 and white 1. Alpha is ignored, so a see-through
    // colour must go through Over first.
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

double Legibility::ContrastRatio(Color32 a, Color32 b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The result
    // runs from 1 for equal colours to 1.05 / 0.05 = 21 for black and white; the 0.05 also keeps
    // the divisor above zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double Legibility::MinimumContrast(float fontSize)
{
    // Large text is readable with less contrast: 24 px needs 3.0, 23.9 px still 4.5.
    return fontSize >= kLargeTextPixels ? 3.0 : 4.5;
}

int Legibility::MinimumTouchTarget(int screenWidth)
{
    // Scales with the width: 132 px at 1080, 88 at 720, 176 at 1440. Fractions round up, and the
    // tiny subtraction keeps rounding noise in an exact result from adding a pixel.
    return static_cast<int>(std::ceil(kTouchTargetDp * kPixelsPerDpAt1080 * screenWidth / 1080.0 - 1e-9));
}

// The pattern must match the whole path, and upper and lower case differ. star remembers the last
// '*' seen, resume how far into the path that star reaches.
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
            // The star first stands for nothing; it grows only when what follows fails to match.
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
    // The path is used up, so stars left in the pattern match nothing; any other leftover means no
    // match.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// These names open the problem messages that Add writes, so changing one changes the report's
// text.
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
    case LegibilityRule::TextKey:
        return "text key";
    case LegibilityRule::MissingImage:
        return "missing image";
    case LegibilityRule::ClearPicture:
        return "clear picture";
    case LegibilityRule::BrokenWord:
        return "broken word";
    case LegibilityRule::Picture:
        return "picture";
    }
    // Reached only by a value that is none of the enumerators above.
    return "unknown";
}

} // namespace Ruvadi::Engine
