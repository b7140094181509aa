// Feeds arbitrary bytes as spool files (the input split at each 0xFF byte, one file a piece, with one valid envelope
// among them): never a crash; every file that parses into records is popped once, every other one (no parse, or no
// records) is set aside, and the valid envelope always comes back.
//
// Edges (scripts/fuzz-coverage --functions, 60 s corpus): PopTelemetryFromDisk 25/76 and SetAsideLocked 13/39; of the
// message readers, those of the batch, its records and their common filters (57/219) (236/1969 in all). A spool file
// is a batch whose records hold their events as bytes, which the spool never decodes: the file's other readers
// (ClientEnvironmentProto, the pre-age-gate and pre-login events and their metadata) are of messages the client only
// writes, and nothing in it decodes them; the rest of TelemetryFileManager.cpp is the writing side. A function whose every line runs shows well under all its
// edges: UBSan's checks each add a branch to a handler.

#include "engine/ManualClock.h"
#include "fuzz/FuzzSupport.h"
#include "protocol/telemetry/ClientTelemetryPlatform.msg.h"
#include "telemetry/TelemetryFileManager.h"
#include "telemetry/TimeUtil.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace
{

namespace Telemetry = Corvane::Platform::Analytics::Telemetry;

std::filesystem::path Folder()
{
    return Ruvadi::Fuzz::ScratchFolder("ruvadi_spool_fuzz");
}

void RemoveFolder()
{
    Ruvadi::Fuzz::RemoveScratchFolder(Folder());
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RemoveFolder();
    const std::filesystem::path folder = Folder();
    std::filesystem::create_directories(folder);

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t files = 0;
    std::size_t parseable = 0;
    for (std::size_t begin = 0; begin <= input.size() && files < 16; ++files)
    {
        const auto end = std::min(input.find('\xff', begin), input.size());
        const auto piece = input.substr(begin, end - begin);
        const auto parsed = Telemetry::ClientTelemetryBatchProto::ParseFrom(piece);
        parseable += parsed.HasValue() && !parsed->Events.empty() ? 1 : 0;
        WriteFile(folder / ("_1_" + std::to_string(files) + ".dat"), piece);
        begin = end + 1;
    }
    Telemetry::ClientTelemetryBatchProto valid;
    valid.MessageVersion = "valid";
    valid.Events.emplace_back().RecordId = "valid-1";
    WriteFile(folder / "_2_1.dat", valid.ToByteArray());

    Ruvadi::Engine::ManualClock clock;
    const Telemetry::Utils::TimeUtil time(clock);
    Telemetry::TelemetryFileManager manager({folder.string(), folder.string()}, time, nullptr);
    const auto popped = manager.PopTelemetryFromDisk("");
    bool sawValid = false;
    for (const auto& spooled : popped)
        sawValid = sawValid || spooled.FileName == "_2_1.dat";
    if (!sawValid || popped.size() != parseable + 1 ||
        static_cast<std::size_t>(manager.SetAside()) != files - parseable || !manager.PopTelemetryFromDisk("").empty())
    {
        std::abort();
    }
    return 0;
}
