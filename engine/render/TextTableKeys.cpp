/*
 * Collects table names, keys and shown texts into three sets, then uses them to tell a raw key
 * from a real text. Load lists the files of a folder and its cinematics folder and passes each
 * one's bytes to Add, stopping at the first that fails. The sets pool all tables, so KeyIn cannot
 * say which table a bare key came from.
 */
#include "engine/render/TextTableKeys.h"

#include "engine/FileStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <system_error>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

constexpr std::size_t kMaxTableBytes = 64u * 1024u * 1024u;
constexpr std::string_view kSuffix = "-text.json";

// The tables of one folder, in name order.
std::vector<std::filesystem::path> TablesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> found;
    std::error_code error;
    // A folder that cannot be opened sets error and yields an empty list, which is why a content
    // folder without cinematics still loads.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        const std::string name = it->path().filename().string();
        // Strictly longer than the suffix, so a file called just "-text.json", which would give an
        // empty table name, is passed over.
        if (name.size() > kSuffix.size() && name.ends_with(kSuffix) && it->is_regular_file(error))
            found.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the first bad table reported the same on every
    // run.
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

std::optional<std::string> TextTableKeys::Load(const std::filesystem::path& folder)
{
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return "'" + folder.string() + "' is not a folder";
    std::vector<std::filesystem::path> files = TablesIn(folder);
    const std::vector<std::filesystem::path> cinematics = TablesIn(folder / "cinematics");
    files.insert(files.end(), cinematics.begin(), cinematics.end());
    for (const std::filesystem::path& file : files)
    {
        const auto read = FileStore::ReadContent(file.string(), kMaxTableBytes);
        if (!read.Result.Ok())
            return "'" + file.string() + "' cannot be read (" + read.Result.Message + ")";
        const std::string name = file.filename().string();
        // "Vault-text.json" has 15 characters and the suffix 10, which leaves "Vault". The
        // subtraction cannot wrap, since TablesIn lets through only longer names.
        if (auto bad = Add(std::string_view(name).substr(0, name.size() - kSuffix.size()), read.Bytes))
            return "'" + file.string() + "' " + *bad;
    }
    return std::nullopt;
}

std::optional<std::string> TextTableKeys::Add(std::string_view table, std::string_view json)
{
    const auto parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded())
        return std::string("is not JSON");
    const auto rows = parsed.is_object() ? parsed.find("ValueTable") : parsed.end();
    // The order of the tests matters: rows is dereferenced only once it is known to point at a
    // member.
    if (!parsed.is_object() || rows == parsed.end() || !rows->is_array())
        return std::string("has no \"ValueTable\" array");
    // Rows are gathered here first, so a bad row refuses the table without leaving part of it in
    // the sets.
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& row : *rows)
    {
        const auto key = row.is_object() ? row.find("Key") : row.end();
        const auto value = row.is_object() ? row.find("Value") : row.end();
        if (!row.is_object() || key == row.end() || !key->is_string() || value == row.end() ||
            (!value->is_string() && !value->is_null()))
            return std::string("has an entry without a \"Key\" string and a \"Value\"");
        // A null Value is kept as an empty text.
        entries.emplace_back(key->get<std::string>(), value->is_string() ? value->get<std::string>() : "");
    }
    m_tables.emplace(table);
    for (auto& [key, value] : entries)
    {
        m_keys.insert(std::move(key));
        m_values.insert(std::move(value));
    }
    return std::nullopt;
}

std::optional<std::string> TextTableKeys::KeyIn(std::string_view text) const
{
    // Shown texts are looked up before keys, so a word that is both a key and some entry's text is
    // accepted.
    if (text.empty() || m_values.contains(std::string(text)))
        return std::nullopt;
    if (m_keys.contains(std::string(text)))
        return std::string("a key of the text tables");
    const std::size_t dot = text.find('.');
    // "Vault.Credits.Name" splits at index 5 and matches the table "Vault"; "Vault." has nothing
    // after the dot and passes as text.
    if (dot != std::string_view::npos && dot + 1 < text.size() && m_tables.contains(text.substr(0, dot)))
        return "the " + std::string(text.substr(0, dot)) + " table's name and a key";
    return std::nullopt;
}

} // namespace Ruvadi::Engine
