/*
 * Reads the kept id and returns it when it is well formed; otherwise it makes a new one, writes it
 * and returns that. The read status decides the path: a missing file leads straight to a new id, a
 * malformed or oversized one is first moved aside, and other read failures end the call. The
 * random source is passed in, so the digits depend only on what it returns.
 */
#include "app/DeviceIdentifier.h"

#include "core/Format.h"
#include "core/LogGroup.h"
#include "engine/FileStore.h"

#include <algorithm>
#include <random>

namespace Ruvadi::App
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("app.device", Core::LogLevel::Info);
    return s_log;
}

// The id and its newline: anything longer is not ours.
constexpr std::size_t kMaxFileBytes = 64;

// Spends each 32-bit draw four bits at a time, lowest first, so 32 digits take four draws. A draw
// of 0x1234abcd adds "dcba4321".
std::string NewId(const DeviceIdentifier::RandomSource& random)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(DeviceIdentifier::kDigits);
    while (id.size() < DeviceIdentifier::kDigits)
    {
        std::uint32_t bits = random();
        for (int nibble = 0; nibble < 8 && id.size() < DeviceIdentifier::kDigits; ++nibble, bits >>= 4)
            id += kHex[bits & 0x0f];
    }
    return id;
}

} // namespace

DeviceIdentifier::RandomSource DeviceIdentifier::SystemRandom()
{
    return []
    {
        return static_cast<std::uint32_t>(std::random_device()());
    };
}

bool DeviceIdentifier::IsWellFormed(std::string_view text)
{
    return text.size() == kDigits &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

Core::Result<std::string> DeviceIdentifier::LoadOrCreate(const std::filesystem::path& folder,
                                                         const RandomSource& random, std::int64_t unixMillis)
{
    using Engine::FileStatus;
    using Engine::FileStore;
    const auto file = folder / kFileName;
    const auto read = FileStore::Read(file, kMaxFileBytes);
    if (read.Result.Ok())
    {
        // One trailing newline is dropped, since the write below adds one. An id followed by
        // "\r\n" keeps its '\r' and counts as damaged.
        std::string_view text = read.Bytes;
        if (text.ends_with('\n'))
            text.remove_suffix(1);
        if (IsWellFormed(text))
            return std::string(text);
    }
    if (!read.Result.Ok() && read.Result.Status != FileStatus::Missing && read.Result.Status != FileStatus::TooLarge)
        return Core::Result<std::string>::Fail(
            Core::ErrorCode::Io,
            Core::Format("the device id cannot be read ({0}); the guest account is bound to it, so no new one is made",
                         read.Result.Message));
    // Reached with a file that was read but holds no valid id, or one that is too large.
    if (read.Result.Status != FileStatus::Missing)
    {
        // Damaged: kept aside for whoever looks into it; the player starts as a new device.
        const auto moved = FileStore::MoveAside(file, unixMillis);
        // Stopping here keeps the write below from replacing the damaged file before a copy of it
        // exists.
        if (!moved.Result.Ok())
            return Core::Result<std::string>::Fail(
                Core::ErrorCode::Io, "the damaged device id cannot be moved aside: " + moved.Result.Message);
        Log().Warning("the device id file was damaged; it was moved to {0} and a new id made",
                      moved.To.filename().string());
    }
    const std::string id = NewId(random);
    // The id is handed out only once it is on disk; otherwise the next start would make a
    // different one.
    if (const auto written = FileStore::Write(file, id + "\n"); !written.Ok())
        return Core::Result<std::string>::Fail(Core::ErrorCode::Io,
                                               "the new device id cannot be kept: " + written.Message);
    Log().Info("a new device id was made for this installation");
    return id;
}

} // namespace Ruvadi::App
