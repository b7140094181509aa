#include "engine/FileSecureStore.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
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

FileSecureStore::FileSecureStore(std::filesystem::path file) : m_file(std::move(file))
{
    std::ifstream input(m_file, std::ios::binary);
    if (!input)
        return;
    std::ostringstream buffer;
    buffer << input.rdbuf();
    const std::string content = buffer.str();
    std::string_view in = content;
    std::map<std::string, std::string, std::less<>> values;
    while (!in.empty())
    {
        std::string key;
        std::string value;
        if (!ReadField(in, key) || !ReadField(in, value) || in.empty() || in.front() != '\n')
            return; // corrupt: start empty rather than trust part of it
        in.remove_prefix(1);
        values[key] = value;
    }
    m_values = std::move(values);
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
    std::string content;
    for (const auto& [key, value] : values)
    {
        AppendField(content, key);
        AppendField(content, value);
        content += '\n';
    }
    std::error_code error;
    if (m_file.has_parent_path())
        std::filesystem::create_directories(m_file.parent_path(), error);
    const std::filesystem::path temporary = m_file.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::size_t written = 0;
    while (written < content.size())
    {
        const auto n = ::write(fd, content.data() + written, content.size() - written);
        if (n <= 0)
        {
            ::close(fd);
            std::filesystem::remove(temporary, error);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || std::rename(temporary.c_str(), m_file.c_str()) != 0)
    {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace Ruvadi::Engine
