#pragma once
// The engine's player preferences: a small key-value store of strings, integers and floats kept in one file.
// Save writes a new file beside the old one and renames it over, so a crash mid-save leaves the old file whole.
// A file that cannot be read is reported and the store starts empty. Main thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Ruvadi::Engine
{

class PlayerPrefs
{
public:
    // An empty path keeps the preferences in memory only.
    explicit PlayerPrefs(std::filesystem::path file = {});

    // Reads the file, replacing what is held; false (and an empty store) when it is unreadable or corrupt.
    // A missing file is an empty store, not a failure.
    bool Load();
    // Writes all values atomically; false when the file could not be written (the old one is left as it was).
    bool Save();

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    // The stored value, or the fallback when the key is missing or holds another kind of value.
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float fallback = 0) const;
    [[nodiscard]] bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    [[nodiscard]] const std::filesystem::path& File() const { return m_file; }
    [[nodiscard]] bool IsDirty() const { return m_dirty; }

private:
    using Value = std::variant<std::string, std::int32_t, float>;
    std::filesystem::path m_file;
    std::map<std::string, Value, std::less<>> m_values;
    bool m_dirty = false;
};

} // namespace Ruvadi::Engine
