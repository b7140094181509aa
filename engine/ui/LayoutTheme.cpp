/*
 * Turns the JSON text of a theme into lookup maps, or into one error text and no theme. Parse
 * checks the size, then the syntax and nesting, then the top-level names, and then has ThemeReader
 * go through the three sections, with a lambda for each that checks a value and stores it.
 * ThemeReader carries what these steps share: the error and the colour table. The first failure
 * ends the read.
 */
#include "engine/ui/LayoutTheme.h"

#include "engine/JsonFields.h"
#include "engine/ui/LayoutJson.h"

#include <utility>

namespace Ruvadi::Engine
{

namespace
{
using Json = nlohmann::json;

// The theme is three flat maps and a style object each: four brackets deep, with room for a style list.
constexpr int kMaxNesting = 4;
// A colour of "table:Gold" names the entry "Gold" of the colour table.
constexpr std::string_view kTablePrefix = "table:";

bool GoodName(std::string_view name)
{
    if (name.empty() || name.size() > LayoutTheme::kMaxNameBytes)
        return false;
    // The ranges are spelled out, so the answer does not depend on the locale. Spaces, dots and
    // bytes beyond ASCII are refused.
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

class ThemeReader
{
public:
    // The file source is held by reference, so it has to outlive the reader; within Parse it does.
    ThemeReader(std::string file, const LayoutTheme::FileSource& files) : m_file(std::move(file)), m_files(files) {}

    // Each entry of the section checked by its name and handed to `read`, which says what is wrong with its value.
    template <typename ReadFn> bool Section(const Json& root, const char* section, ReadFn read)
    {
        const auto found = root.find(section);
        // A missing section is no error and leaves its map empty, so "{}" reads as a theme without
        // entries.
        if (found == root.end())
            return true;
        if (!found->is_object())
            return Fail(section, "expected an object from names to values");
        if (found->size() > LayoutTheme::kMaxEntries)
            return Fail(section, "more than " + std::to_string(LayoutTheme::kMaxEntries) + " entries");
        for (const auto& [name, value] : found->items())
        {
            // The name is cut to the longest allowed length before it goes into a message, so an
            // overlong one cannot swell the error.
            const std::string where = std::string(section) + "." + name.substr(0, LayoutTheme::kMaxNameBytes);
            if (!GoodName(name))
                return Fail(where, "a name is 1 to " + std::to_string(LayoutTheme::kMaxNameBytes) +
                                       " letters, digits, '_' or '-'");
            // An empty optional means success here; a text is the reason for failure.
            if (const auto wrong = read(name, value))
                return Fail(where, *wrong);
        }
        return true;
    }

    // The colour table's text read once, at its first use.
    std::optional<std::string> TableColour(const Json& root, std::string_view name, Color& out)
    {
        if (!m_table)
        {
            // The key is looked at on the first "table:" colour, so a theme without one causes no
            // file read.
            const auto key = root.find("colorTable");
            if (key == root.end())
                return "no colorTable is named";
            if (!key->is_string() || key->get_ref<const std::string&>().empty())
                return "colorTable: expected a file of the folder";
            std::string error;
            // An empty file source counts as a failed read and leaves the error empty, which the
            // message below turns into "no files here".
            const auto text = m_files ? m_files(key->get_ref<const std::string&>(), error) : std::nullopt;
            if (!text)
                return "the colour table " + key->get<std::string>() + " cannot be read (" +
                       (error.empty() ? std::string("no files here") : error) + ")";
            auto table = JsonFields::ParseObject(*text, kMaxNesting);
            if (!table.Error.empty())
                return "the colour table " + key->get<std::string>() + " is " + table.Error;
            // Kept only once it has parsed, so later "table:" colours skip the reading and go
            // straight to the lookup.
            m_table = std::move(table.Value);
        }
        const auto entry = m_table->find(std::string(name));
        if (entry == m_table->end())
            return "the colour table has no " + std::string(name);
        // The entry goes straight to the colour reader, so a "table:" text inside the table gets
        // no second lookup.
        const auto colour = LayoutJson::Colour(*entry);
        if (!colour)
            return "the colour table's " + std::string(name) + " is not a colour";
        out = *colour;
        return std::nullopt;
    }

    // Returns false so that a caller can record the error and fail in one statement. An empty
    // `where` leaves out the entry part: "theme theme.json: larger than 65536 bytes".
    bool Fail(const std::string& where, const std::string& what)
    {
        m_error = "theme " + m_file + ": " + (where.empty() ? std::string() : where + ": ") + what;
        return false;
    }

    [[nodiscard]] const std::string& Error() const { return m_error; }

private:
    std::string m_file;
    const LayoutTheme::FileSource& m_files;
    std::optional<Json> m_table;
    std::string m_error;
};

// Gives nothing on success, else the reason. Fields that the object leaves out stay unset in the
// style, which keeps "not given" apart from a given zero.
std::optional<std::string> ReadTextStyle(const Json& value, LayoutTheme::TextStyle& style)
{
    if (!value.is_object())
        return "expected an object of fontSize, style, lineSpacing and font";
    for (const auto& [key, field] : value.items())
    {
        if (key == "fontSize" || key == "lineSpacing")
        {
            const auto number = LayoutJson::Number(field);
            // A font size of 0 or below is refused, while a line spacing may be zero or negative
            // as long as it is finite.
            if (!number || (key == "fontSize" && *number <= 0.0f))
                return key + ": expected a " + (key == "fontSize" ? "positive" : "finite") + " number";
            (key == "fontSize" ? style.FontSize : style.LineSpacing) = *number;
        }
        else if (key == "style")
        {
            // ["Bold", "Italic"] gives the bits 1 | 2 = 3. An empty list is a set value with no
            // bits, not an unset field.
            style.Styles = LayoutJson::Styles(field);
            if (!style.Styles)
                return std::string("style: ") + LayoutJson::kStylesExpected;
        }
        else if (key == "font")
        {
            // The length limit for a face is 64 * 4 = 256 bytes, and the name's characters are not
            // checked; whether such a face exists is not asked here.
            if (!field.is_string() || field.get_ref<const std::string&>().empty() ||
                field.get_ref<const std::string&>().size() > LayoutTheme::kMaxNameBytes * 4)
                return "font: expected a face name";
            style.Font = field.get<std::string>();
        }
        else
            return "field '" + key.substr(0, 64) + "' is unknown";
    }
    return std::nullopt;
}

} // namespace

LayoutTheme::Read LayoutTheme::Parse(std::string_view text, std::string file, const FileSource& files)
{
    // The reader takes a copy of the name, because `file` itself is moved into the theme further
    // down.
    ThemeReader reader(file, files);
    // Checked before parsing, so an oversized text costs no parse.
    if (text.size() > kMaxThemeBytes)
    {
        (void)reader.Fail("", "larger than " + std::to_string(kMaxThemeBytes) + " bytes");
        return {nullptr, reader.Error()};
    }
    auto read = JsonFields::ParseObject(text, kMaxNesting);
    if (!read.Error.empty())
    {
        (void)reader.Fail("", read.Error == "nested too deeply"
                                  ? "nested deeper than " + std::to_string(kMaxNesting) + " brackets"
                                  : read.Error);
        return {nullptr, reader.Error()};
    }
    const Json& root = read.Value;
    // Unknown fields are refused before a section is read, so a misspelt "colours" is reported
    // rather than ignored.
    for (const auto& [key, value] : root.items())
        if (key != "colorTable" && key != "colors" && key != "textStyles" && key != "spacings")
        {
            (void)reader.Fail("", "field '" + key.substr(0, 64) + "' is unknown");
            return {nullptr, reader.Error()};
        }

    auto theme = std::make_shared<LayoutTheme>();
    theme->m_file = std::move(file);
    // The && chain stops at the first section that fails, so the error kept in the reader is the
    // first one met.
    const bool ok =
        reader.Section(root, "colors",
                       [&](const std::string& name, const Json& value) -> std::optional<std::string>
                       {
                           Color colour;
                           if (value.is_string() && value.get_ref<const std::string&>().starts_with(kTablePrefix))
                           {
                               // The view points into the JSON string, which stays alive in `read`
                               // for the whole call.
                               const std::string_view entry =
                                   std::string_view(value.get_ref<const std::string&>()).substr(kTablePrefix.size());
                               if (auto wrong = reader.TableColour(root, entry, colour))
                                   return wrong;
                           }
                           else if (const auto parsed = LayoutJson::Colour(value))
                               colour = *parsed;
                           else
                               return std::string(LayoutJson::kColourExpected) + " or \"table:NAME\"";
                           theme->m_colors.emplace(name, colour);
                           return std::nullopt;
                       }) &&
        reader.Section(root, "textStyles",
                       [&](const std::string& name, const Json& value) -> std::optional<std::string>
                       {
                           TextStyle style;
                           if (auto wrong = ReadTextStyle(value, style))
                               return wrong;
                           theme->m_textStyles.emplace(name, std::move(style));
                           return std::nullopt;
                       }) &&
        reader.Section(root, "spacings",
                       [&](const std::string& name, const Json& value) -> std::optional<std::string>
                       {
                           const auto number = LayoutJson::Number(value);
                           if (!number)
                               return "expected a finite number";
                           theme->m_spacings.emplace(name, *number);
                           return std::nullopt;
                       });
    // A partly filled theme is dropped here, so callers get either a complete one or null.
    if (!ok)
        return {nullptr, reader.Error()};
    return {std::move(theme), {}};
}

// The pointer leads into the map and is good only while the theme lives. The maps compare with
// std::less<>, so the lookup needs no temporary string.
const Color* LayoutTheme::FindColor(std::string_view name) const
{
    const auto found = m_colors.find(name);
    return found != m_colors.end() ? &found->second : nullptr;
}

const LayoutTheme::TextStyle* LayoutTheme::FindTextStyle(std::string_view name) const
{
    const auto found = m_textStyles.find(name);
    return found != m_textStyles.end() ? &found->second : nullptr;
}

const float* LayoutTheme::FindSpacing(std::string_view name) const
{
    const auto found = m_spacings.find(name);
    return found != m_spacings.end() ? &found->second : nullptr;
}

} // namespace Ruvadi::Engine
