#pragma once
// The secure store of this headless engine: a file of its own, separate from the player preferences, created
// readable and writable by the owner only (mode 0600) and replaced atomically on every change (FileStore). It stands
// in for the device keystore, which this machine lacks; it keeps credentials out of the plain preference file but
// does not encrypt them. A damaged file is moved aside ("<name>.damaged-<UTC time>") with the entries before the
// damage kept; so is a thing at its name that cannot be read (a folder, FIFO or link, no permission), never written
// over or through, and a new store is made. One that cannot be moved aside is left alone, and the store keeps this
// run's entries in memory only. A store without entries has no file, so an empty file is damage: it reads as empty,
// with a warning. Each of these is said once, as a warning. Main thread only.

#include "engine/ISecureStore.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Ruvadi::Engine
{

class IClock;

class FileSecureStore final : public ISecureStore
{
public:
    // Where the store says what it found wrong with its file and did about it: one line each time.
    using Warn = std::function<void(const std::string& line)>;

    // Loads the file when it exists. The clock dates a moved-aside file; the system clock when none is given. The
    // warnings go to warn, or to the engine's log at Warning when none is given.
    explicit FileSecureStore(std::filesystem::path file, std::shared_ptr<const IClock> clock = nullptr, Warn warn = {});

    [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const override;
    [[nodiscard]] bool SetString(std::string_view key, std::string_view value) override;
    [[nodiscard]] bool DeleteKey(std::string_view key) override;

    // True when the file could not be read nor moved aside: it is left alone, and the entries live in memory.
    [[nodiscard]] bool IsMemoryOnly() const { return m_memoryOnly; }
    // Where the constructor moved a damaged file; empty when it moved none.
    [[nodiscard]] const std::filesystem::path& DamagedCopy() const { return m_damagedCopy; }

private:
    void Load(const IClock* clock, const Warn& warn);
    [[nodiscard]] bool Write(const std::map<std::string, std::string, std::less<>>& values) const;

    std::filesystem::path m_file;
    std::filesystem::path m_damagedCopy;
    bool m_memoryOnly = false;
    std::map<std::string, std::string, std::less<>> m_values;
};

} // namespace Ruvadi::Engine
