/*
 * Turns the recorded entries into JSON lines and writes them to a file the user named. Write
 * builds the text, asks CheckPath whether the target may be replaced, then hands both to
 * FileStore. The form of the lines and the path check depend on each other, since an earlier dump
 * is recognised by how its first line starts.
 */
#include "engine/render/UiDump.h"

#include "engine/FileStore.h"
#include "engine/render/UserFileTarget.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string_view>

namespace Ruvadi::Engine
{
namespace
{

// Every dump line starts so; an empty file is an earlier dump of a screen that drew nothing.
constexpr std::string_view kLineStart = "{\"path\":";

const UserFileKind& Dump()
{
    static const UserFileKind kind{"dump", kLineStart.size(),
                                   [](std::string_view start) { return start.empty() || start == kLineStart; },
                                   "is a file that is not a dump of the screen (only an earlier dump is replaced)"};
    return kind;
}

nlohmann::ordered_json RectJson(const UiDumpRect& r)
{
    return nlohmann::ordered_json::array({r.X, r.Y, r.Width, r.Height});
}

nlohmann::ordered_json ColorJson(Color32 c)
{
    return nlohmann::ordered_json::array({c.r, c.g, c.b, c.a});
}

} // namespace

bool UiDump::IsMissingSprite(std::string_view spriteName)
{
    // The prefix must be the whole name or be followed by '/': "ui_missing_sprite_indicator/V"
    // counts, "ui_missing_sprite_indicator2" does not. The size test comes first, so the index
    // stays inside the name.
    return spriteName.starts_with(kMissingSpriteName) &&
           (spriteName.size() == kMissingSpriteName.size() || spriteName[kMissingSpriteName.size()] == '/');
}

std::string UiDump::ToJsonLines() const
{
    std::string out;
    for (const UiDumpEntry& entry : Entries)
    {
        nlohmann::ordered_json line;
        // Has to be the first member set: ordered_json keeps insertion order, and CheckPath
        // accepts a file only if it is empty or starts with {"path":.
        line["path"] = entry.Path;
        line["kind"] = entry.Kind;
        line["rect"] = RectJson(entry.Rect);
        line["color"] = ColorJson(entry.Color);
        // Rounded to three decimals, so 0.12345 is written as 0.123. A fade of 0.9996 comes out as
        // 1.0, yet the member's presence still says the graphic was below full alpha.
        if (entry.Fade < 1.0f)
            line["fade"] = std::round(static_cast<double>(entry.Fade) * 1000.0) / 1000.0;
        // Tests that a name is held, not that it is non-empty, so an image without a sprite
        // differs from one whose sprite has an empty name.
        if (entry.Sprite)
            line["sprite"] = *entry.Sprite;
        if (entry.Kind == "text")
        {
            line["text"] = entry.Text;
            line["fontSize"] = entry.FontSize;
            line["glyphs"] = RectJson(entry.Glyphs);
            if (entry.Background)
                line["background"] = ColorJson(*entry.Background);
            if (entry.Overflowed)
                line["overflowed"] = true;
            if (entry.LineWidth > 0)
                line["lineWidth"] = entry.LineWidth;
            if (!entry.Lines.empty())
            {
                auto lines = nlohmann::ordered_json::array();
                for (const UiDumpLine& shown : entry.Lines)
                    lines.push_back({{"text", shown.Text}, {"glyphs", RectJson(shown.Glyphs)}});
                line["lines"] = std::move(lines);
            }
        }
        if (entry.Missing)
            line["missing"] = true;
        if (entry.Button)
            line["button"] = true;
        if (!entry.Documents.empty())
            line["documents"] = entry.Documents;
        // Strings the toolkit holds may carry bytes that are not UTF-8: they are written replaced, never refused.
        out += line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        // The compact form escapes line breaks inside strings, so this is the only newline an
        // entry produces.
        out += '\n';
    }
    return out;
}

std::optional<std::string> UiDump::CheckPath(const std::string& path)
{
    return UserFileRefusal(path, Dump());
}

std::optional<std::string> UiDump::Write(const std::string& path, const UiDump& dump)
{
    // Built before the check, so little time passes between checking the path and writing. A dump
    // without entries gives an empty file, which a later CheckPath accepts as an earlier dump.
    const std::string lines = dump.ToJsonLines();
    if (auto refused = CheckPath(path))
        return refused;
    const auto written = FileStore::WriteUserFile(path, lines);
    if (!written.Ok())
        return std::string("could not be written (") + written.Message + ")";
    return std::nullopt;
}

} // namespace Ruvadi::Engine
