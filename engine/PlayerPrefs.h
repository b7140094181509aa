#pragma once
// The engine's player preferences: a small key-value store of strings, integers and floats kept in one file.
// Save replaces the file atomically with an owner-only one (FileStore), so a crash mid-save leaves the old file whole,
// and ends it with a line holding the entry count and a checksum, so a file cut short later reads as damaged.
// Load keeps every good entry of a damaged file and moves the file aside as "<name>.damaged-<UTC time>" before
// anything can write over it; a file that cannot be read at all (no permission, not a plain file) is left alone and
// the store runs in memory only. Both are logged as warnings, naming keys and line numbers but never values.
// Main thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace Ruvadi::Engine
{

class IClock;

class PlayerPrefs
{
public:
    // The name of the engine's preference file in the app's data folder.
    static constexpr const char* kFileName = "player.prefs";

    // An empty path keeps the preferences in memory only. The clock dates moved-aside files; the system clock
    // when none is given.
    explicit PlayerPrefs(std::filesystem::path file = {}, std::shared_ptr<const IClock> clock = nullptr);

    // Reads the file, replacing what is held. True when the file was whole or is missing (an empty store). False
    // when it was damaged (its good entries are held and the file was moved aside, or, when it could not be moved,
    // the store runs in memory only) or could not be read (an empty store in memory only).
    bool Load();
    // Writes all values atomically; false when the file could not be written (the old one is left as it was).
    // In memory-only mode nothing is written, as with an empty path.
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
    // Whether the last Load left the file alone because it could not be read or moved aside.
    [[nodiscard]] bool IsMemoryOnly() const { return m_memoryOnly; }
    // Where the last Load moved a damaged file; empty when it moved none.
    [[nodiscard]] const std::filesystem::path& DamagedCopy() const { return m_damagedCopy; }

    using Value = std::variant<std::string, std::int32_t, float>;
    using Values = std::map<std::string, Value, std::less<>>;

private:
    [[nodiscard]] std::int64_t NowMillis() const;

    std::filesystem::path m_file;
    std::shared_ptr<const IClock> m_clock;
    std::filesystem::path m_damagedCopy;
    Values m_values;
    bool m_dirty = false;
    bool m_memoryOnly = false;
};

} // namespace Ruvadi::Engine
