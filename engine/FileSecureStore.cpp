#include "engine/FileSecureStore.h"

#include "engine/EngineLog.h"
#include "engine/FileStore.h"
#include "engine/SystemClock.h"

#include <cerrno>
#include <system_error>
#include <unistd.h>

namespace Ruvadi::Engine
{

namespace
{
// One entry per line: key length, ':', key, value length, ':', value. Lengths keep any byte safe in keys and values.
void AppendField(std::string& out, std::string_view field)
{
    out += std::to_string(field.size());
    out += ':';
    out += field;
}

bool ReadField(std::string_view& in, std::string& out)
{
    const auto colon = in.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 10)
        return false;
    std::size_t length = 0;
    for (std::size_t i = 0; i < colon; ++i)
    {
        if (in[i] < '0' || in[i] > '9')
            return false;
        length = length * 10 + static_cast<std::size_t>(in[i] - '0');
    }
    in.remove_prefix(colon + 1);
    if (length > in.size())
        return false;
    out.assign(in.substr(0, length));
    in.remove_prefix(length);
    return true;
}
} // namespace

FileSecureStore::FileSecureStore(std::filesystem::path file, std::shared_ptr<const IClock> clock, Warn warn)
    : m_file(std::move(file))
{
    if (!warn)
        warn = [](const std::string& line)
        {
            EngineLog::Write(LogType::Warning, line);
        };
    Load(clock.get(), warn);
}

void FileSecureStore::Load(const IClock* clock, const Warn& warn)
{
    const FileContent read = FileStore::Read(m_file);
    if (read.Result.Status == FileStatus::Missing)
        return;
    // The store never writes an empty file (no entries is no file), so one of 0 bytes was cut or emptied by
    // someone else: the credentials it held are gone, which for a guest means a new account.
    if (read.Result.Ok() && read.Bytes.empty())
        warn("secure store " + m_file.string() +
             " is empty (0 bytes): taken as holding no credentials, so the next login starts without them (a guest "
             "gets a new account)");
    std::string_view in = read.Bytes;
    // A thing that cannot be read (a folder, FIFO or link, no permission, too large) holds no entry we can use.
    const bool unusable = !read.Result.Ok();
    std::string fault = read.Result.Message;
    while (fault.empty() && !in.empty())
    {
        std::string key;
        std::string value;
        if (!ReadField(in, key) || !ReadField(in, value) || in.empty() || in.front() != '\n')
        {
            fault = "entry " + std::to_string(m_values.size() + 1) + " is damaged";
            break;
        }
        in.remove_prefix(1);
        m_values[key] = value;
    }
    if (fault.empty())
        return;
    // Length fields cannot be trusted past the first bad one, so only the entries before it are kept. The file
    // goes aside before any write could replace it; what could not be read is kept there as it was, never written
    // over nor through.
    const MovedFile moved = FileStore::MoveAside(m_file, clock ? clock->UnixMillis() : SystemClock().UnixMillis());
    const std::string what = unusable ? "secure store cannot be read (" + fault + ")"
                                      : "secure store " + m_file.string() + " is damaged (" + fault + ")";
    const std::string kept = unusable ? "" : "; kept " + std::to_string(m_values.size()) + " entries before it";
    if (!moved.Result.Ok())
    {
        m_memoryOnly = true;
        warn(what + " and " + moved.Result.Message + kept +
             "; the file is left alone and this run keeps its secrets in memory only");
        return;
    }
    m_damagedCopy = moved.To;
    if (unusable)
        warn(what + "; what was there is now " + moved.To.filename().string() +
             ", and a new store is made: the login starts without what it held");
    else
        warn(what + kept + ", the file as it was is now " + moved.To.filename().string());
}

std::optional<std::string> FileSecureStore::GetString(std::string_view key) const
{
    const auto found = m_values.find(key);
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}

bool FileSecureStore::SetString(std::string_view key, std::string_view value)
{
    auto values = m_values;
    values[std::string(key)] = std::string(value);
    if (!Write(values))
        return false;
    m_values = std::move(values);
    return true;
}

bool FileSecureStore::DeleteKey(std::string_view key)
{
    auto values = m_values;
    const auto found = values.find(key);
    if (found == values.end())
        return true;
    values.erase(found);
    if (!Write(values))
        return false;
    m_values = std::move(values);
    return true;
}

bool FileSecureStore::Write(const std::map<std::string, std::string, std::less<>>& values) const
{
    // Said once at load: the entries live in memory this run, and the file there is left alone.
    if (m_memoryOnly)
        return true;
    if (values.empty())
    {
        // No entries is no file, so that an empty file can only be damage.
        // unlink removes a link itself, never what it leads to, and never a folder.
        const int error = ::unlink(m_file.c_str()) == 0 ? 0 : errno;
        if (error != 0 && error != ENOENT)
        {
            EngineLog::Write(LogType::Error, "secure store not saved: cannot remove " + m_file.string() + ": " +
                                                 std::generic_category().message(error));
            return false;
        }
        return true;
    }
    std::string content;
    for (const auto& [key, value] : values)
    {
        AppendField(content, key);
        AppendField(content, value);
        content += '\n';
    }
    if (const FileResult written = FileStore::Write(m_file, content); !written.Ok())
    {
        EngineLog::Write(LogType::Error, "secure store not saved: " + written.Message);
        return false;
    }
    return true;
}

} // namespace Ruvadi::Engine
