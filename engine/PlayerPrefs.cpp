/*
 * Keeps typed values in a sorted map and turns them into a text file and back. Save writes a
 * header, one escaped line per entry and an end line computed over the bytes before it; Parse
 * reads the same layout line by line, sorting lines into good values and bad ones. Load decides
 * what a flawed result means: the good values are held, the file is moved aside, and the store is
 * marked dirty, or falls back to memory only if the move fails. Load also resets the dirty and
 * memory-only flags, which Save reads or clears, so a Load discards unsaved changes.
 */
#include "engine/PlayerPrefs.h"

#include "engine/EngineLog.h"
#include "engine/FileStore.h"
#include "engine/SystemClock.h"

#include <array>
#include <charconv>
#include <optional>
#include <sstream>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

// Format 2 is format 1 with an end line ("end", the entry count and a checksum of everything before it). Format 1
// files, written by earlier versions, have no end line and still load.
constexpr std::string_view kHeader = "ruvadi-prefs 2";
constexpr std::string_view kHeaderWithoutEnd = "ruvadi-prefs 1";
// An entry line has its first tab at index 1, so a line that starts with this tag can never be a
// valid entry.
constexpr std::string_view kEndTag = "end\t";
// A damaged file can hold thousands of bad lines; the first few tell what happened.
constexpr std::size_t kMaxLoggedBadLines = 5;
// Counted in bytes of the raw key, before LogSafe expands them; a key of 64 unprintable bytes
// still logs as 256 characters.
constexpr std::size_t kMaxLoggedKeyBytes = 64;

// Tabs separate the fields and newlines end the lines, so neither may appear raw in a key or
// value. The backslash is escaped as well, or a text holding a backslash followed by "t" would
// come back as a tab.
std::string Escape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
    {
        switch (c)
        {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The inverse of Escape. It fails on a lone backslash at the end and on any escape that Escape
// does not write; out then holds only the part decoded so far and must not be used.
bool Unescape(std::string_view text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '\\')
        {
            out += text[i];
            continue;
        }
        // Steps onto the character after the backslash; the loop's own increment then moves past
        // the pair.
        if (++i == text.size())
            return false;
        switch (text[i])
        {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return false;
        }
    }
    return true;
}

// The whole text must be the number: "42x" stops at the x and fails, as do an empty text, a
// leading space or plus sign, and a value out of N's range.
template <typename N> bool ParseNumber(std::string_view text, N& value)
{
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc{} && ptr == text.data() + text.size();
}

// FNV-1a, 64 bits: enough to tell a damaged file from a whole one (this guards against accidents, not attacks).
std::uint64_t Checksum(std::string_view bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes)
    {
        // The cast keeps a byte of 0x80 or more from being sign-extended where char is signed,
        // which would flip the upper bits of the hash and make the checksum differ between
        // platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Pads to 16 digits, so 42 becomes fourteen zeros and "2a". The fixed width matters because
// EndLineMatches compares text, not numbers.
std::string Hex(std::uint64_t value)
{
    std::array<char, 16> text{};
    const auto [ptr, ec] = std::to_chars(text.data(), text.data() + text.size(), value, 16);
    return std::string(16 - static_cast<std::size_t>(ptr - text.data()), '0') + std::string(text.data(), ptr);
}

// Save appends this line and Parse rebuilds it to compare, so any change to its layout makes
// existing files with the current header read as damaged.
std::string EndLine(std::size_t entries, std::string_view before)
{
    return std::string(kEndTag) + std::to_string(entries) + '\t' + Hex(Checksum(before)) + '\n';
}

// A key as it may appear in a log line: printable ASCII only, so a key cannot forge a line, and short.
std::string LogSafe(std::string_view text)
{
    std::string out;
    for (const char c : text.substr(0, kMaxLoggedKeyBytes))
    {
        // Compared as unsigned, so bytes from 0x80 up are escaped on every platform; a newline
        // becomes the four characters \x0a. A backslash is doubled to keep it apart from these
        // escapes.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '\\')
        {
            out += c;
            continue;
        }
        static constexpr char kDigits[] = "0123456789abcdef";
        out += c == '\\' ? std::string("\\\\") : std::string{'\\', 'x', kDigits[byte >> 4], kDigits[byte & 15]};
    }
    if (text.size() > kMaxLoggedKeyBytes)
        out += "...";
    return out;
}

// RawKey is a view into the bytes given to Parse, so those bytes must outlive the record; Load
// holds them until it returns.
struct BadLine
{
    std::size_t Number = 0;
    std::string_view RawKey; // as written in the file, for the log
    const char* Reason = "";
};

struct EntryLine
{
    std::string_view RawKey;
    std::string Key;
    std::optional<PlayerPrefs::Value> Value; // empty when the line is bad
    const char* Reason = "";
};

// Splits "i, tab, volume, tab, 42" at the fixed tab at index 1 and the next tab, found here at
// index 8, giving the key "volume" and the text "42". Each early return leaves Value empty, which
// is how Parse tells a bad line, and sets the reason to log.
EntryLine ParseEntry(std::string_view line)
{
    EntryLine entry;
    if (line.size() < 2 || line[1] != '\t')
    {
        entry.Reason = "is not an entry";
        return entry;
    }
    const auto secondTab = line.find('\t', 2);
    // Set before the checks below, so that a line without a value or with a bad escape can still
    // be named in the log.
    entry.RawKey = line.substr(2, secondTab == std::string_view::npos ? std::string_view::npos : secondTab - 2);
    if (secondTab == std::string_view::npos)
    {
        entry.Reason = "has no value";
        return entry;
    }
    std::string text;
    if (!Unescape(entry.RawKey, entry.Key))
    {
        entry.Reason = "has a bad escape in its key";
        return entry;
    }
    if (!Unescape(line.substr(secondTab + 1), text))
    {
        entry.Reason = "has a bad escape in its value";
        return entry;
    }
    // The kind letters are those Save writes for the three alternatives of Value; a new
    // alternative needs a case here and a branch there.
    switch (line[0])
    {
    case 's':
        entry.Value = std::move(text);
        break;
    case 'i':
        if (std::int32_t number = 0; ParseNumber(text, number))
            entry.Value = number;
        else
            entry.Reason = "has a value that is no 32-bit integer";
        break;
    case 'f':
        if (float number = 0; ParseNumber(text, number))
            entry.Value = number;
        else
            entry.Reason = "has a value that is no number";
        break;
    default:
        entry.Reason = "has an unknown kind";
    }
    return entry;
}

// Values can hold entries even when Fault is set, because a wrong end line does not discard the
// lines read before it.
struct ParsedFile
{
    PlayerPrefs::Values Values;
    std::vector<BadLine> BadLines; // the first few, for the log
    std::size_t BadLineCount = 0;
    std::string Fault; // what is wrong with the file as a whole; empty when nothing is

    void AddBadLine(BadLine bad)
    {
        // The count goes on past the limit, so LogBadLines can say how many lines it does not
        // list.
        if (++BadLineCount <= kMaxLoggedBadLines)
            BadLines.push_back(bad);
    }
};

// The line comes without its newline, which is put back before the comparison. Count and checksum
// must match to the character.
bool EndLineMatches(std::string_view line, std::size_t entries, std::string_view before)
{
    return std::string(line) + '\n' == EndLine(entries, before);
}

// Every good entry of the file, and what is wrong with the rest. A last line without its newline was cut and is
// never trusted: "42" cut to "4" would read as a good value.
ParsedFile Parse(std::string_view bytes)
{
    ParsedFile parsed;
    const auto headerEnd = bytes.find('\n');
    if (headerEnd == std::string_view::npos)
    {
        parsed.Fault = bytes.empty() ? "the file is empty" : "the header line is cut short";
        return parsed;
    }
    const std::string_view header = bytes.substr(0, headerEnd);
    if (header != kHeader && header != kHeaderWithoutEnd)
    {
        parsed.Fault = "the file does not start with a preferences header";
        return parsed;
    }
    // Only the newer header demands an end line; under the older one a line starting with the end
    // tag is parsed as an entry and reported as bad.
    const bool needsEnd = header == kHeader;
    bool ended = false;
    std::size_t entries = 0;
    std::size_t number = 1;
    for (std::size_t pos = headerEnd + 1; pos < bytes.size();)
    {
        ++number;
        const auto lineEnd = bytes.find('\n', pos);
        const bool cut = lineEnd == std::string_view::npos;
        const std::string_view line = bytes.substr(pos, cut ? std::string_view::npos : lineEnd - pos);
        // Kept because pos moves on before the line is examined; the checksum covers the bytes
        // from the header up to this start.
        const std::size_t lineStart = pos;
        pos = cut ? bytes.size() : lineEnd + 1;
        // Anything after the end line, even an empty line, is a bad line and makes the file count
        // as damaged.
        if (ended)
        {
            parsed.AddBadLine({number, {}, "follows the end line"});
            continue;
        }
        if (needsEnd && line.starts_with(kEndTag))
        {
            ended = true;
            if (cut || !EndLineMatches(line, entries, bytes.substr(0, lineStart)))
                parsed.Fault = "the end line does not match the entries before it";
            continue;
        }
        // Counts bad lines too. Save writes one line per key, so in a whole file this equals the
        // number of stored values.
        ++entries;
        auto entry = ParseEntry(line);
        // Checked before the value, since a cut line may well parse. If a key appears twice, the
        // last good line wins.
        if (cut)
            parsed.AddBadLine({number, entry.RawKey, "is cut short"});
        else if (!entry.Value)
            parsed.AddBadLine({number, entry.RawKey, entry.Reason});
        else
            parsed.Values.insert_or_assign(std::move(entry.Key), std::move(*entry.Value));
    }
    if (needsEnd && !ended && parsed.Fault.empty())
        parsed.Fault = "the end line is missing, so the file was cut short";
    return parsed;
}

void LogBadLines(const std::filesystem::path& file, const ParsedFile& parsed)
{
    for (const auto& bad : parsed.BadLines)
    {
        const std::string key = bad.RawKey.empty() ? std::string() : " (key \"" + LogSafe(bad.RawKey) + "\")";
        EngineLog::Write(LogType::Warning, "player preferences " + file.string() + ": line " +
                                               std::to_string(bad.Number) + key + " " + bad.Reason + ", left out");
    }
    // With 12 bad lines, five are listed above and this reports 7 more.
    if (parsed.BadLineCount > parsed.BadLines.size())
        EngineLog::Write(LogType::Warning, "player preferences " + file.string() + ": " +
                                               std::to_string(parsed.BadLineCount - parsed.BadLines.size()) +
                                               " more bad lines left out");
}

} // namespace

PlayerPrefs::PlayerPrefs(std::filesystem::path file, std::shared_ptr<const IClock> clock)
    : m_file(std::move(file)), m_clock(std::move(clock))
{
}

// The injected clock is used for naming moved files; a null one falls back to a temporary system
// clock.
std::int64_t PlayerPrefs::NowMillis() const
{
    return m_clock ? m_clock->UnixMillis() : SystemClock().UnixMillis();
}

// The returned flag tells whether the stored state was intact, not whether values are held: a
// damaged file gives false with its good entries loaded.
bool PlayerPrefs::Load()
{
    m_values.clear();
    m_dirty = false;
    m_memoryOnly = false;
    m_damagedCopy.clear();
    // An empty path does not set the memory-only flag; Save checks the path itself.
    if (m_file.empty())
        return true;
    const FileContent read = FileStore::Read(m_file);
    const std::string where = "player preferences " + m_file.string();
    if (read.Result.Status == FileStatus::Missing)
        return true;
    // Nothing is known of the content here, so the flag keeps Save from replacing a file that may
    // be whole.
    if (read.Result.Status == FileStatus::NotRegular || read.Result.Status == FileStatus::Unreadable)
    {
        m_memoryOnly = true;
        EngineLog::Write(LogType::Warning, "player preferences cannot be read (" + read.Result.Message +
                                               "); they are kept in memory only this run and the file is left alone");
        return false;
    }
    // Any other failed read counts as damage with no values, and goes through the same moving
    // aside as a file with bad lines.
    ParsedFile parsed;
    if (read.Result.Ok())
        parsed = Parse(read.Bytes);
    else
        parsed.Fault = read.Result.Message;
    // A whole file in the older format passes here and stays clean; it gets the newer header only
    // when Save next writes it.
    if (parsed.Fault.empty() && parsed.BadLineCount == 0)
    {
        m_values = std::move(parsed.Values);
        return true;
    }

    LogBadLines(m_file, parsed);
    const std::string what = parsed.Fault.empty() ? std::to_string(parsed.BadLineCount) + " bad lines" : parsed.Fault;
    // Built before the values are moved out on the next line, after which their size could no
    // longer be relied on.
    const std::string kept = std::to_string(parsed.Values.size()) + " good entries";
    m_values = std::move(parsed.Values);
    // The damaged file goes aside before anything can be saved over it.
    const MovedFile moved = FileStore::MoveAside(m_file, NowMillis());
    if (!moved.Result.Ok())
    {
        // The damaged file is still at its path, so Save must not write there; the good entries
        // stay usable in memory.
        m_memoryOnly = true;
        EngineLog::Write(LogType::Warning, where + " are damaged (" + what + ") and " + moved.Result.Message + "; " +
                                               kept + " are kept in memory only this run and the file is left alone");
        return false;
    }
    m_damagedCopy = moved.To;
    // The good entries are written back whole at the next save.
    m_dirty = true;
    EngineLog::Write(LogType::Warning, where + " are damaged (" + what + "); kept " + kept +
                                           ", the file as it was is now " + moved.To.filename().string());
    return false;
}

bool PlayerPrefs::Save()
{
    // Reports success and clears the dirty flag, so a caller that saves whenever the store is
    // dirty does not keep trying.
    if (m_file.empty() || m_memoryOnly)
    {
        m_dirty = false;
        return true;
    }
    std::ostringstream text;
    text << kHeader << '\n';
    // The map is sorted by key, so the same values give the same order of lines.
    for (const auto& [key, value] : m_values)
    {
        if (const auto* s = std::get_if<std::string>(&value))
            text << "s\t" << Escape(key) << '\t' << Escape(*s) << '\n';
        else if (const auto* i = std::get_if<std::int32_t>(&value))
            text << "i\t" << Escape(key) << '\t' << *i << '\n';
        else
        {
            // Without a precision, to_chars gives the shortest text that reads back as the same
            // float, such as 0.1, and ignores the locale.
            std::array<char, 32> buffer{};
            const auto [ptr, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::get<float>(value));
            text << "f\t" << Escape(key) << '\t' << std::string_view(buffer.data(), ptr - buffer.data()) << '\n';
        }
    }
    std::string bytes = text.str();
    // The checksum is taken before the end line is appended, over the same bytes that Parse passes
    // to EndLineMatches. An empty store still gets a header and an end line with count 0.
    bytes += EndLine(m_values.size(), bytes);

    if (const FileResult written = FileStore::Write(m_file, bytes); !written.Ok())
    {
        // The store stays dirty after a failed write, so a later save can try again.
        EngineLog::Write(LogType::Error, "player preferences not saved: " + written.Message);
        return false;
    }
    m_dirty = false;
    return true;
}

// Replaces whatever the key held, including a value of another kind, and marks the store dirty
// even if the value is the same.
void PlayerPrefs::SetString(std::string_view key, std::string_view value)
{
    m_values.insert_or_assign(std::string(key), Value(std::string(value)));
    m_dirty = true;
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value)
{
    m_values.insert_or_assign(std::string(key), Value(value));
    m_dirty = true;
}

void PlayerPrefs::SetFloat(std::string_view key, float value)
{
    m_values.insert_or_assign(std::string(key), Value(value));
    m_dirty = true;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) const
{
    // The map's transparent comparator lets a string_view be looked up without building a
    // std::string.
    const auto found = m_values.find(key);
    if (found != m_values.end())
        if (const auto* s = std::get_if<std::string>(&found->second))
            return *s;
    return std::string(fallback);
}

// There is no conversion between kinds: after SetFloat on a key, GetInt on it returns the
// fallback.
std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t fallback) const
{
    const auto found = m_values.find(key);
    if (found != m_values.end())
        if (const auto* i = std::get_if<std::int32_t>(&found->second))
            return *i;
    return fallback;
}

float PlayerPrefs::GetFloat(std::string_view key, float fallback) const
{
    const auto found = m_values.find(key);
    if (found != m_values.end())
        if (const auto* f = std::get_if<float>(&found->second))
            return *f;
    return fallback;
}

// True for a value of any kind, so a getter can still return its fallback for a key that is
// present.
bool PlayerPrefs::HasKey(std::string_view key) const
{
    return m_values.find(key) != m_values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key)
{
    const auto found = m_values.find(key);
    // Deleting a missing key leaves the dirty flag as it was, so it causes no needless save.
    if (found == m_values.end())
        return;
    m_values.erase(found);
    m_dirty = true;
}

// Changes memory only; the file keeps its entries until Save writes the empty store.
void PlayerPrefs::DeleteAll()
{
    if (m_values.empty())
        return;
    m_values.clear();
    m_dirty = true;
}

} // namespace Ruvadi::Engine
