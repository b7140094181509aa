/*
 * Turns a picture key into one character and draws a framed panel with that character out of plain
 * quads. Initial and Draw share no state; the link between them is the character, where 0 means no
 * letter. Draw adds the fill to the mesh first, then the four frame bars, then the lit cells of
 * the glyph, so that the ink comes after the fill it lies on.
 */
#include "engine/ui/PicturePlaceholder.h"

#include "engine/ui/VertexHelper.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

constexpr int kGlyphColumns = 5;
constexpr int kGlyphRows = 7;
using Glyph = std::array<std::uint8_t, kGlyphRows>; // top row first, bit 4 the leftmost column

// A to Z, then 0 to 9.
constexpr std::array<Glyph, 36> kGlyphs{{
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}, {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E},
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}, {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}, {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C},
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}, {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}, {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}, {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}, {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04},
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}, {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11},
    {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F},
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
}};

// The words the content's picture keys are built from around the name of what they show (prefixes such as
// "UI_Icon_", "UI_Portrait_", "vs_ui_icon_CST_"), compared without case.
constexpr std::array<std::string_view, 15> kNamingWords{"ui",  "vs",        "icon",  "portrait", "preview",
                                                        "eqp", "vaultitem", "vault", "shot",     "header",
                                                        "img", "cst",       "ccopc", "campaign", "sprite"};

// Letters take indexes 0 to 25 and digits 26 to 35, so '3' gives 26 + 3 = 29; the order of kGlyphs
// must match. Lower case letters and other characters give null, which Draw takes as no letter.
const Glyph* GlyphOf(char letter)
{
    if (letter >= 'A' && letter <= 'Z')
        return &kGlyphs[static_cast<std::size_t>(letter - 'A')];
    if (letter >= '0' && letter <= '9')
        return &kGlyphs[static_cast<std::size_t>(26 + letter - '0')];
    return nullptr;
}

// Only the argument is lowered, so an entry of kNamingWords has to be lower case to match. The
// whole word must be equal: "Icon" is a naming word, "Icons" is not.
bool IsNamingWord(std::string_view word)
{
    std::string lower(word);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(kNamingWords.begin(), kNamingWords.end(), lower) != kNamingWords.end();
}

// Skips leading characters that are not ASCII letters or digits, so "(gems" gives 'G'. The test
// against 0x80 keeps bytes of multi-byte UTF-8 characters from being judged by the locale. Initial
// uses the result 0 to discard a word.
char FirstAlphanumeric(std::string_view word)
{
    for (const char c : word)
        if (const auto u = static_cast<unsigned char>(c); u < 0x80 && std::isalnum(u) != 0)
            return static_cast<char>(std::toupper(u));
    return 0;
}

// Adds one quad in the order lower left, upper left, upper right, lower right; keep positions and
// texture coordinates in step when changing it.
void AddRect(VertexHelper& mesh, float x0, float y0, float x1, float y1, Color32 color)
{
    mesh.AddQuad({UIVertex{{x0, y0, 0.0f}, color, {0.0f, 0.0f}}, UIVertex{{x0, y1, 0.0f}, color, {0.0f, 1.0f}},
                  UIVertex{{x1, y1, 0.0f}, color, {1.0f, 1.0f}}, UIVertex{{x1, y0, 0.0f}, color, {1.0f, 0.0f}}});
}

// Scales only the alpha. The clamp keeps the result within a byte, and an alpha that is not finite
// counts as 1; 255 at 0.5 is 127.5, rounded to 128.
Color32 Faded(Color32 color, float alpha)
{
    const float a = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 1.0f;
    color.a = static_cast<std::uint8_t>(std::lround(static_cast<float>(color.a) * a));
    return color;
}

} // namespace

char PicturePlaceholder::Initial(std::string_view key)
{
    // The key's last path segment without its extension.
    if (const auto slash = key.find_last_of('/'); slash != std::string_view::npos)
        key.remove_prefix(slash + 1);
    // Only the last dot starts the extension: "Gems.v2.png" becomes "Gems.v2". A dot in first
    // place is kept, since cutting there would leave an empty key.
    if (const auto dot = key.find_last_of('.'); dot != std::string_view::npos && dot > 0)
        key = key.substr(0, dot);
    std::vector<std::string_view> words;
    while (!key.empty())
    {
        const auto end = key.find_first_of("_- ");
        // Pieces without a usable character, such as the empty one between two underscores, are
        // dropped here. That is why the fallback to words.back() below cannot give 0.
        if (const auto word = key.substr(0, end); FirstAlphanumeric(word) != 0)
            words.push_back(word);
        if (end == std::string_view::npos)
            break;
        // Steps over the separator as well; a key ending in one becomes empty here and the loop
        // stops.
        key.remove_prefix(end + 1);
    }
    // "icons/UI_Icon_Gems.png" is split into UI, Icon and Gems; the first two are naming words, so
    // the result is 'G'.
    for (const auto word : words)
        if (!IsNamingWord(word))
            return FirstAlphanumeric(word);
    return words.empty() ? 0 : FirstAlphanumeric(words.back());
}

void PicturePlaceholder::Draw(VertexHelper& mesh, Vector4 area, char initial, float alpha)
{
    const float width = area.z - area.x;
    const float height = area.w - area.y;
    // The negated comparisons reject NaN along with empty and inverted areas, so nothing is added
    // to the mesh for them.
    if (!(width > 0.0f) || !(height > 0.0f) || !std::isfinite(width) || !std::isfinite(height))
        return;
    const Color32 fill = Faded(kFill, alpha);
    const Color32 ink = Faded(kInk, alpha);
    AddRect(mesh, area.x, area.y, area.z, area.w, fill);
    // The frame: a twentieth of the shorter side, at least one unit, never more than a quarter of it.
    const float side = std::min(width, height);
    // A side of 100 gives a frame of 5, a side of 10 gives 1 (the minimum), and a side of 2 gives
    // 0.5 (the quarter).
    const float frame = std::min(side * 0.25f, std::max(1.0f, side * 0.05f));
    // The lower and upper bars span the full width and the side bars fit between them. No corner
    // is covered twice, which would show as a darker or denser spot when the ink is translucent.
    AddRect(mesh, area.x, area.y, area.z, area.y + frame, ink);
    AddRect(mesh, area.x, area.w - frame, area.z, area.w, ink);
    AddRect(mesh, area.x, area.y + frame, area.x + frame, area.w - frame, ink);
    AddRect(mesh, area.z - frame, area.y + frame, area.z, area.w - frame, ink);
    const Glyph* glyph = GlyphOf(initial);
    if (glyph == nullptr)
        return;
    // The letter is half the shorter side high, centred; y grows upwards, so the top row is drawn highest.
    const float cell = side * 0.5f / static_cast<float>(kGlyphRows);
    const float left = (area.x + area.z) * 0.5f - cell * static_cast<float>(kGlyphColumns) * 0.5f;
    const float top = (area.y + area.w) * 0.5f + cell * static_cast<float>(kGlyphRows) * 0.5f;
    for (int row = 0; row < kGlyphRows; ++row)
    {
        const std::uint8_t bits = (*glyph)[static_cast<std::size_t>(row)];
        // Runs of lit cells in a row make one quad each.
        for (int column = 0; column < kGlyphColumns;)
        {
            // Shifting 0x10 right by the column tests bit 4 for column 0 and bit 0 for column 4.
            // The for statement has no step of its own, so both paths through the body must
            // advance column.
            if ((bits & (0x10 >> column)) == 0)
            {
                ++column;
                continue;
            }
            const int start = column;
            // Stops one past the last lit cell, so start and column are the run's two edges: bits
            // 10111 give one quad over columns 0 to 1 and another over 2 to 5.
            while (column < kGlyphColumns && (bits & (0x10 >> column)) != 0)
                ++column;
            const float y1 = top - cell * static_cast<float>(row);
            AddRect(mesh, left + cell * static_cast<float>(start), y1 - cell, left + cell * static_cast<float>(column),
                    y1, ink);
        }
    }
}

} // namespace Ruvadi::Engine
