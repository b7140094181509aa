#pragma once
// The secure store of this headless engine: a file of its own, separate from the player preferences, created
// readable and writable by the owner only (mode 0600) and replaced atomically on every change. It stands in for the
// device keystore, which this machine lacks; it keeps credentials out of the plain preference file but does not
// encrypt them. Main thread only.

#include "engine/ISecureStore.h"

#include <filesystem>
#include <map>

namespace Ruvadi::Engine
{

class FileSecureStore final : public ISecureStore
{
public:
    // Loads the file when it exists; an unreadable or corrupt file starts the store empty.
    explicit FileSecureStore(std::filesystem::path file);

    [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const override;
    [[nodiscard]] bool SetString(std::string_view key, std::string_view value) override;
    [[nodiscard]] bool DeleteKey(std::string_view key) override;

private:
    [[nodiscard]] bool Write(const std::map<std::string, std::string, std::less<>>& values) const;

    std::filesystem::path m_file;
    std::map<std::string, std::string, std::less<>> m_values;
};

} // namespace Ruvadi::Engine
