// Feeds arbitrary bytes as the approved-list file to both of its readings (events and attributes): a table or an
// error, never a crash; a table holds no piece with an underscore and no more text than the file has.

#include "fuzz/FuzzSupport.h"
#include "telemetry/LogService.h"
#include "telemetry/PlexoFileLoader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{

namespace Telemetry = Corvane::Platform::Analytics::Telemetry;

std::filesystem::path Folder()
{
    return Ruvadi::Fuzz::ScratchFolder("ruvadi_plexo_fuzz");
}

void RemoveFolder()
{
    Ruvadi::Fuzz::RemoveScratchFolder(Folder());
}

using Ruvadi::Fuzz::Require;

void Check(const Telemetry::PropertyPathResult& result, std::size_t size)
{
    if (!result)
    {
        Require(!result.Error().Message.empty());
        return;
    }
    Require(result->has_value()); // the file exists, so there is a table
    std::size_t text = 0;
    for (const auto& [event, paths] : **result)
    {
        Require(event.find('_') == std::string::npos);
        text += event.size();
        Require(!paths.empty());
        for (const auto& path : paths)
            for (const auto& piece : path)
            {
                Require(piece.find('_') == std::string::npos);
                text += piece.size();
            }
    }
    Require(text <= size);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::filesystem::create_directories(Folder());
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The reader logs through the service; a service with no handler keeps the run quiet.
    static Telemetry::Logging::LogService logService;
    static const Telemetry::PlexoFileLoader loader(&logService);
    static const std::string path = (Folder() / "approved.xml").string();
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Check(loader.LoadPlexoApprovedEvents(path), size);
    Check(loader.LoadPlexoApprovedAttributes(path), size);
    return 0;
}
