/*
 * Maps each preference key to one file in a single data folder and reads, writes or deletes that
 * file. The key operations go through FileOf, which checks the key and takes the folder from
 * PersistentDataPath, so the first accepted key also creates the folder. A refused key ends as
 * false, the default value or InvalidInput, without touching the disk. DeleteAll lists the folder
 * instead of using keys, and spares the engine's file by the same name test that IsValidKey
 * applies.
 */
#include "core/DevicePrefs.h"

#include "core/Format.h"
#include "core/LogGroup.h"
#include "engine/FileStore.h"
#include "engine/PlayerPrefs.h"

namespace Ruvadi::Core
{

namespace
{
const LogGroup& Log()
{
    static const LogGroup& s_log = LogGroup::Create("core.device_prefs", LogLevel::Warning);
    return s_log;
}

Result<void> IoError(std::string_view what, const std::filesystem::path& file, const std::error_code& error)
{
    // Only the file name goes into the message, not the folder path.
    return Result<void>::Fail(ErrorCode::Io, Format("{0} {1}: {2}", what, file.filename().string(), error.message()));
}
} // namespace

bool DevicePrefs::IsValidKey(std::string_view key)
{
    // The suffix is appended before the last test because the engine's file is recognised by its
    // full name. Without that test SetString or DeleteKey could overwrite or remove the engine's
    // own preferences.
    return !key.empty() && key.find('/') == std::string_view::npos && key.find('\\') == std::string_view::npos &&
           key.find("..") == std::string_view::npos && key.find('\0') == std::string_view::npos &&
           !IsEnginePrefsFile(std::string(key) + std::string(SUFFIX));
}

bool DevicePrefs::IsEnginePrefsFile(std::string_view fileName)
{
    // The engine's player preferences share the data folder and the suffix: never a device key, never deleted here.
    return fileName == Engine::PlayerPrefs::kFileName;
}

std::filesystem::path DevicePrefs::GetPersistentDataPath() const
{
    // A folder that cannot be made shows up as the file error of the next write.
    if (const auto made = Engine::FileStore::CreatePrivateFolder(m_folder); !made.Ok())
        Log().Warning("{0}", made.Message);
    return m_folder;
}

const std::filesystem::path& DevicePrefs::PersistentDataPath()
{
    // The path is cached even when creating the folder failed, so creation is attempted once per
    // object on this route.
    if (!_persistentDataPath)
        _persistentDataPath = GetPersistentDataPath();
    return *_persistentDataPath;
}

std::optional<std::filesystem::path> DevicePrefs::FileOf(std::string_view key)
{
    if (!IsValidKey(key))
    {
        // Logs the length alone, so the refused bytes stay out of the log.
        Log().Warning("refused a device preference key of {0} bytes", key.size());
        return std::nullopt;
    }
    return PersistentDataPath() / (std::string(key) + std::string(SUFFIX));
}

bool DevicePrefs::HasKey(std::string_view key)
{
    const auto file = FileOf(key);
    std::error_code error;
    // symlink_status examines the entry itself, so a link to a plain file does not count. A failed
    // lookup also gives false.
    return file && std::filesystem::is_regular_file(std::filesystem::symlink_status(*file, error));
}

std::string DevicePrefs::GetString(std::string_view key, std::string_view defaultValue)
{
    const auto file = FileOf(key);
    if (!file)
        return std::string(defaultValue);
    auto read = Engine::FileStore::Read(*file);
    if (read.Result.Ok())
        return std::move(read.Bytes);
    // A missing file is the normal unset case and stays silent.
    if (read.Result.Status != Engine::FileStatus::Missing)
        Log().Warning("device preference read as its default: {0}", read.Result.Message);
    return std::string(defaultValue);
}

Result<void> DevicePrefs::SetString(std::string_view key, std::string_view val)
{
    const auto file = FileOf(key);
    if (!file)
        return Result<void>::Fail(ErrorCode::InvalidInput, "invalid device preference key");
    if (auto written = Engine::FileStore::Write(*file, val); !written.Ok())
        return Result<void>::Fail(ErrorCode::Io, std::move(written.Message));
    return Result<void>::Ok();
}

Result<void> DevicePrefs::DeleteKey(std::string_view key)
{
    const auto file = FileOf(key);
    if (!file)
        return Result<void>::Fail(ErrorCode::InvalidInput, "invalid device preference key");
    std::error_code error;
    // remove reports a missing file without setting error, so deleting an absent key succeeds.
    std::filesystem::remove(*file, error);
    if (error)
        return IoError("cannot delete", *file, error);
    return Result<void>::Ok();
}

Result<void> DevicePrefs::DeleteAll()
{
    std::error_code error;
    std::filesystem::directory_iterator it(PersistentDataPath(), error);
    if (error)
        return IoError("cannot list", PersistentDataPath(), error);
    for (const auto& entry : it)
    {
        if (!entry.is_regular_file(error) || entry.path().extension() != SUFFIX ||
            IsEnginePrefsFile(entry.path().filename().string()))
            continue;
        // The first failure ends the walk; files removed before it stay removed.
        std::filesystem::remove(entry.path(), error);
        if (error)
            return IoError("cannot delete", entry.path(), error);
    }
    return Result<void>::Ok();
}

} // namespace Ruvadi::Core
