#pragma once
// What the legibility check knows of the game's text tables: their names ("Vault" for Vault-text.json), every key
// they hold and every text they show, read from a content folder's NAME-text.json files (and its cinematics/
// folder's). A text on screen that is a key, or that starts with a table's name and a dot, is a key shown raw. Any
// thread.
//
//     TextTableKeys tables;
//     if (auto refused = tables.Load(folder)) ...;   // the reason names the file
//     tables.KeyIn("Vault.Credits.Name");           // "Vault", the table it names

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>

namespace Ruvadi::Engine
{

class TextTableKeys
{
public:
    // Reads every table of the folder; a table that is not one (not JSON, no "ValueTable" of "Key" and "Value"
    // strings, larger than 64 MiB) is the error, and what was read before it stays.
    [[nodiscard]] std::optional<std::string> Load(const std::filesystem::path& folder);
    // One table's JSON text, under its name: for tests and for tables that do not come from files.
    [[nodiscard]] std::optional<std::string> Add(std::string_view table, std::string_view json);

    // Why the text is a key of the tables, or nothing: "a key of the Vault table", "the Vault table's name and a
    // key". A key whose own table's text is that very text is a text, not a key.
    [[nodiscard]] std::optional<std::string> KeyIn(std::string_view text) const;

    // Whether some entry of the tables shows that very text.
    [[nodiscard]] bool Shows(std::string_view text) const { return m_values.contains(std::string(text)); }
    [[nodiscard]] const std::set<std::string, std::less<>>& Tables() const { return m_tables; }
    [[nodiscard]] std::size_t KeyCount() const { return m_keys.size(); }

private:
    std::set<std::string, std::less<>> m_tables;
    std::unordered_set<std::string> m_keys;
    std::unordered_set<std::string> m_values;
};

} // namespace Ruvadi::Engine
