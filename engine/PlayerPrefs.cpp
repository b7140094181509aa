#include "engine/PlayerPrefs.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace Ruvadi::Engine
{
namespace
{

constexpr std::string_view kHeader = "ruvadi-prefs 1";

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

template <typename N> bool ParseNumber(std::string_view text, N& value)
{
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc{} && ptr == text.data() + text.size();
}

} // namespace

PlayerPrefs::PlayerPrefs(std::filesystem::path file) : m_file(std::move(file)) {}

bool PlayerPrefs::Load()
{
    m_values.clear();
    m_dirty = false;
    if (m_file.empty())
        return true;
    std::error_code error;
    if (!std::filesystem::exists(m_file, error))
        return !error;
    std::ifstream in(m_file, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    if (!std::getline(in, line) || line != kHeader)
        return false;
    std::map<std::string, Value, std::less<>> values;
    while (std::getline(in, line))
    {
        const auto firstTab = line.find('\t');
        const auto secondTab = firstTab == std::string::npos ? firstTab : line.find('\t', firstTab + 1);
        if (secondTab == std::string::npos || firstTab != 1)
            return false;
        std::string key;
        std::string text;
        if (!Unescape(std::string_view(line).substr(2, secondTab - 2), key) ||
            !Unescape(std::string_view(line).substr(secondTab + 1), text))
            return false;
        switch (line[0])
        {
        case 's':
            values[key] = text;
            break;
        case 'i':
        {
            std::int32_t number = 0;
            if (!ParseNumber(text, number))
                return false;
            values[key] = number;
            break;
        }
        case 'f':
        {
            float number = 0;
            if (!ParseNumber(text, number))
                return false;
            values[key] = number;
            break;
        }
        default:
            return false;
        }
    }
    if (in.bad())
        return false;
    m_values = std::move(values);
    return true;
}

bool PlayerPrefs::Save()
{
    if (m_file.empty())
    {
        m_dirty = false;
        return true;
    }
    std::ostringstream text;
    text << kHeader << '\n';
    for (const auto& [key, value] : m_values)
    {
        if (const auto* s = std::get_if<std::string>(&value))
            text << "s\t" << Escape(key) << '\t' << Escape(*s) << '\n';
        else if (const auto* i = std::get_if<std::int32_t>(&value))
            text << "i\t" << Escape(key) << '\t' << *i << '\n';
        else
        {
            std::array<char, 32> buffer{};
            const auto [ptr, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::get<float>(value));
            text << "f\t" << Escape(key) << '\t' << std::string_view(buffer.data(), ptr - buffer.data()) << '\n';
        }
    }
    const std::string bytes = text.str();

    std::error_code error;
    if (m_file.has_parent_path())
        std::filesystem::create_directories(m_file.parent_path(), error);
    const std::filesystem::path temporary = m_file.string() + ".tmp";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (out == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0 &&
                         ::fsync(::fileno(out)) == 0;
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed)
    {
        std::filesystem::remove(temporary, error);
        return false;
    }
    std::filesystem::rename(temporary, m_file, error);
    if (error)
    {
        std::filesystem::remove(temporary, error);
        return false;
    }
    m_dirty = false;
    return true;
}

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
    const auto found = m_values.find(key);
    if (found != m_values.end())
        if (const auto* s = std::get_if<std::string>(&found->second))
            return *s;
    return std::string(fallback);
}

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

bool PlayerPrefs::HasKey(std::string_view key) const
{
    return m_values.find(key) != m_values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key)
{
    const auto found = m_values.find(key);
    if (found == m_values.end())
        return;
    m_values.erase(found);
    m_dirty = true;
}

void PlayerPrefs::DeleteAll()
{
    if (m_values.empty())
        return;
    m_values.clear();
    m_dirty = true;
}

} // namespace Ruvadi::Engine
