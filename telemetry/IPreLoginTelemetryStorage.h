#pragma once
// The folder of pre-login batches not yet sent: one file per batch, "{prefix}-{UTC ms}-{sequence}.dat", holding the
// encoded message and nothing else. Used by the pre-login queues from pool threads; an implementation serialises
// its own file operations.

#include "core/TypeName.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvane::Platform::Analytics::Telemetry
{

// One stored file as read back: its name in the folder and its whole content.
struct StoredTelemetryFile
{
    std::string Name;
    std::string Bytes;
};

class IPreLoginTelemetryStorage
{
public:
    virtual ~IPreLoginTelemetryStorage() = default;

    // Stores the bytes as a new file of the prefix; its name, or none when it could not be written (logged).
    [[nodiscard]] virtual std::optional<std::string> WriteToDisk(std::string_view bytes,
                                                                 std::string_view filePrefix) = 0;
    // Deletes the file of that name in the folder; true when a file was deleted.
    virtual bool Delete(std::string_view name) = 0;
    // Every file of the prefix, oldest first (by the time and sequence in its name). Files are left in place; one
    // that cannot be read is discarded (set aside as "<name>.damaged-<time>", logged) and not returned.
    [[nodiscard]] virtual std::vector<StoredTelemetryFile> ReadFromDisk(std::string_view filePrefix) = 0;

    // The files of the prefix parsed as T, with their names; a file that does not parse is discarded (set aside,
    // "Failed to load saved telemetry: " + name + " " + why). The others stay until the caller deletes them.
    template <typename T>
    [[nodiscard]] std::vector<std::pair<std::string, T>> LoadTelemetryFromDisk(std::string_view filePrefix)
    {
        std::vector<std::pair<std::string, T>> loaded;
        for (auto& file : ReadFromDisk(filePrefix))
        {
            auto parsed = T::ParseFrom(std::string_view(file.Bytes));
            if (!parsed)
            {
                Discard(file.Name, "the content is not a " + std::string(Ruvadi::Core::TypeName<T>()));
                continue;
            }
            loaded.emplace_back(std::move(file.Name), std::move(*parsed));
        }
        return loaded;
    }
    // Parses and deletes every file of the prefix (a file that does not parse is deleted as well).
    template <typename T> [[nodiscard]] std::vector<T> PopTelemetryFromDisk(std::string_view filePrefix)
    {
        std::vector<T> popped;
        for (auto& [name, message] : LoadTelemetryFromDisk<T>(filePrefix))
        {
            Delete(name);
            popped.push_back(std::move(message));
        }
        return popped;
    }

protected:
    // Sets aside a file that cannot be used, with the warning of a failed load.
    virtual void Discard(std::string_view name, std::string_view why) = 0;
};

} // namespace Corvane::Platform::Analytics::Telemetry
