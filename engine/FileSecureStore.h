#pragma once
// The secure store of this headless engine: a file of its own, separate from the player preferences, created
// readable and writable by the owner only (mode 0600) and replaced atomically on every change (FileStore). It stands
// in for the device keystore, which this machine lacks; it keeps credentials out of the plain preference file but
// does not encrypt them. A damaged file is moved aside ("<name>.damaged-<UTC time>") with the entries before the
// damage kept; a file that cannot be read (no permission, not a plain file) is left alone and every write is
// refused. A store without entries has no file, so an empty file is damage: it reads as empty, with a warning.
// Main thread only.

#include "engine/ISecureStore.h"

#include <filesystem>
#include <map>
#include <memory>

namespace Ruvadi::Engine
{

class IClock;

class FileSecureStore final : public ISecureStore
{
public:
    // Loads the file when it exists. The clock dates a moved-aside file; the system clock when none is given.
    explicit FileSecureStore(std::filesystem::path file, std::shared_ptr<const IClock> clock = nullptr);

    [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const override;
    [[nodiscard]] bool SetString(std::string_view key, std::string_view value) override;
    [[nodiscard]] bool DeleteKey(std::string_view key) override;

    // False when the file could not be read or moved aside: it is left alone and writes are refused.
    [[nodiscard]] bool IsWritable() const { return m_writable; }
    // Where the constructor moved a damaged file; empty when it moved none.
    [[nodiscard]] const std::filesystem::path& DamagedCopy() const { return m_damagedCopy; }

private:
    void Load(const IClock* clock);
    [[nodiscard]] bool Write(const std::map<std::string, std::string, std::less<>>& values) const;

    std::filesystem::path m_file;
    std::filesystem::path m_damagedCopy;
    bool m_writable = true;
    std::map<std::string, std::string, std::less<>> m_values;
};

} // namespace Ruvadi::Engine
