#pragma once
// The device's unique identifier for this installation: 32 random hexadecimal digits made on the first start and
// kept in the data folder ("device.id"), so every later start reports the same id (the guest account is bound to
// it). A damaged file is moved aside and a new id made; a file that cannot be read stops the start, since a new
// id would silently part the player from their guest account. Main thread, before the engine starts.
//
//     auto id = DeviceIdentifier::LoadOrCreate(dataDir, DeviceIdentifier::SystemRandom());
//     if (id) device.UniqueIdentifier = *id;

#include "core/Result.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Ruvadi::App
{

class DeviceIdentifier
{
public:
    static constexpr const char* kFileName = "device.id";
    static constexpr std::size_t kDigits = 32;

    // 32 random bits a call.
    using RandomSource = std::function<std::uint32_t()>;
    // The operating system's random source.
    [[nodiscard]] static RandomSource SystemRandom();

    // The id kept in the folder, or a new one written there. unixMillis names the copy of a damaged file.
    [[nodiscard]] static Core::Result<std::string> LoadOrCreate(const std::filesystem::path& folder,
                                                                const RandomSource& random, std::int64_t unixMillis);
    // Whether the text is an id this class makes.
    [[nodiscard]] static bool IsWellFormed(std::string_view text);
};

} // namespace Ruvadi::App
