// Feeds arbitrary bytes as the player-preferences file: never a crash; whatever the store keeps of the file (all of
// it, or the good entries of a damaged one, which is moved aside) saves to a canonical file that loads again whole
// and saves to the same bytes.

#include "engine/EngineLog.h"
#include "engine/PlayerPrefs.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace
{

std::filesystem::path Folder()
{
    return Ruvadi::Fuzz::ScratchFolder("ruvadi_prefs_fuzz");
}

void RemoveFolder()
{
    Ruvadi::Fuzz::RemoveScratchFolder(Folder());
}

std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// The run's scratch folder goes when the fuzzer exits; the warnings about damaged inputs are not printed.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::atexit(RemoveFolder);
    (void)Ruvadi::Engine::EngineLog::SetConsoleWriter([](Ruvadi::Engine::LogType, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path folder = Folder();
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "input.prefs";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    Ruvadi::Engine::PlayerPrefs prefs(file);
    (void)prefs.Load();
    // A plain file in a folder of our own can always be read or moved aside.
    if (prefs.IsMemoryOnly() || !prefs.Save())
    {
        std::abort();
    }
    const std::string first = ReadAll(file);
    Ruvadi::Engine::PlayerPrefs reread(file);
    if (!reread.Load() || !reread.Save() || ReadAll(file) != first)
    {
        std::abort();
    }
    return 0;
}
