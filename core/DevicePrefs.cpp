#include "core/DevicePrefs.h"

#include "core/Format.h"
#include "core/LogGroup.h"

#include <fstream>
#include <sstream>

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
    return Result<void>::Fail(ErrorCode::Io, Format("{0} {1}: {2}", what, file.filename().string(), error.message()));
}
} // namespace

bool DevicePrefs::IsValidKey(std::string_view key)
{
    return !key.empty() && key.find('/') == std::string_view::npos && key.find('\\') == std::string_view::npos &&
           key.find("..") == std::string_view::npos && key.find('\0') == std::string_view::npos;
}

std::filesystem::path DevicePrefs::GetPersistentDataPath() const
{
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    return m_folder;
}

const std::filesystem::path& DevicePrefs::PersistentDataPath()
{
    if (!_persistentDataPath)
        _persistentDataPath = GetPersistentDataPath();
    return *_persistentDataPath;
}

std::optional<std::filesystem::path> DevicePrefs::FileOf(std::string_view key)
{
    if (!IsValidKey(key))
    {
        Log().Warning("refused a device preference key of {0} bytes", key.size());
        return std::nullopt;
    }
    return PersistentDataPath() / (std::string(key) + std::string(SUFFIX));
}

bool DevicePrefs::HasKey(std::string_view key)
{
    const auto file = FileOf(key);
    std::error_code error;
    return file && std::filesystem::is_regular_file(*file, error);
}

std::string DevicePrefs::GetString(std::string_view key, std::string_view defaultValue)
{
    const auto file = FileOf(key);
    if (!file)
        return std::string(defaultValue);
    std::ifstream input(*file, std::ios::binary);
    if (!input)
        return std::string(defaultValue);
    std::ostringstream content;
    content << input.rdbuf();
    return content.str();
}

Result<void> DevicePrefs::SetString(std::string_view key, std::string_view val)
{
    const auto file = FileOf(key);
    if (!file)
        return Result<void>::Fail(ErrorCode::InvalidInput, "invalid device preference key");
    const std::filesystem::path temporary = file->string() + ".tmp";
    {
        std::ofstream output(temporary, std::ios::binary | std::ios::trunc);
        output.write(val.data(), static_cast<std::streamsize>(val.size()));
        output.flush();
        if (!output)
        {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return Result<void>::Fail(ErrorCode::Io, Format("cannot write {0}", file->filename().string()));
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, *file, error);
    if (error)
    {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return IoError("cannot replace", *file, error);
    }
    return Result<void>::Ok();
}

Result<void> DevicePrefs::DeleteKey(std::string_view key)
{
    const auto file = FileOf(key);
    if (!file)
        return Result<void>::Fail(ErrorCode::InvalidInput, "invalid device preference key");
    std::error_code error;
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
        if (!entry.is_regular_file(error) || entry.path().extension() != SUFFIX)
            continue;
        std::filesystem::remove(entry.path(), error);
        if (error)
            return IoError("cannot delete", entry.path(), error);
    }
    return Result<void>::Ok();
}

} // namespace Ruvadi::Core
