#pragma once
// Text values kept as one file per key, "{key}.prefs", in the app's persistent data folder; the file holds the
// value's text and nothing else. Keys become file names, so a key that could leave the folder or name no plain
// file (empty, holding "/", "\", "..", or NUL) is refused. Files are read and written through the engine's
// FileStore: only plain files up to its cap are read, writes replace the file atomically with mode 0600, and the
// folder is created with mode 0700. Main thread only.

#include "core/Result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Core
{

class DevicePrefs
{
public:
    static constexpr std::string_view SUFFIX = ".prefs";

    // folder is the app's persistent data folder (AppInfo::PersistentDataPath).
    explicit DevicePrefs(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    // The folder, created when missing and cached from then on.
    [[nodiscard]] const std::filesystem::path& PersistentDataPath();
    // The same folder, created when missing, without caching.
    [[nodiscard]] std::filesystem::path GetPersistentDataPath() const;

    [[nodiscard]] static bool IsValidKey(std::string_view key);
    // Whether a file of the data folder is the engine's own preference file (the key "player" would be it).
    [[nodiscard]] static bool IsEnginePrefsFile(std::string_view fileName);

    // Whether the key's file exists as a plain file (a link or FIFO of that name is not read, so it is no value).
    [[nodiscard]] bool HasKey(std::string_view key);
    // The whole text of the key's file, or defaultValue when it does not exist, is no plain file or is larger than
    // the read cap (those two are logged), or the key is refused.
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = {});
    // Writes val as the whole content of the key's file (replaced atomically).
    [[nodiscard]] Result<void> SetString(std::string_view key, std::string_view val);
    [[nodiscard]] Result<void> DeleteKey(std::string_view key);
    // Deletes every "*.prefs" file directly in the folder; other files and subfolders stay.
    [[nodiscard]] Result<void> DeleteAll();
    // Every write is already on disk.
    void Save() {}

private:
    [[nodiscard]] std::optional<std::filesystem::path> FileOf(std::string_view key);

    std::filesystem::path m_folder;
    std::optional<std::filesystem::path> _persistentDataPath;
};

} // namespace Ruvadi::Core
